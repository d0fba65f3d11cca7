// Reading an install's source file at any offset: a regular file only, opened without blocking on a
// FIFO or device. Each system implements it in its folder (source_file.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class SourceFile
{
public:
    virtual ~SourceFile() = default;
    virtual std::uint64_t Size() const = 0;
    // Up to `size` bytes at `offset`; `got` is 0 at the end. False on a read error.
    virtual bool ReadAt(std::uint64_t offset, void* data, std::size_t size, std::size_t& got,
                        std::string& reason) = 0;
};

// Nothing when `path` is not a regular file that opens for reading; `reason` says why.
std::unique_ptr<SourceFile> OpenSourceFile(const std::string& path, std::string& reason);
