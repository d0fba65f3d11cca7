// Source files on Windows: ReadFile at an offset on a handle opened for shared reading, in the
// settings' code-page paths.
#include "platform/source_file.h"

#include <windows.h>

namespace
{
// The system's text for the current GetLastError, e.g. "Access is denied.\r\n" becomes "Access is
// denied"; it is empty if FormatMessageA writes nothing, since the buffer starts zeroed.
std::string LastErrorWords()
{
    char text[256] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0,
                   text, sizeof text, nullptr);
    std::string words = text;
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == '.'))
        words.pop_back();
    return words;
}

// Owns the handle: the destructor closes it, and copying is deleted so that it is closed only
// once.
class WindowsSourceFile : public SourceFile
{
public:
    WindowsSourceFile(HANDLE file, std::uint64_t size) : file_(file), size_(size) {}
    ~WindowsSourceFile() override { CloseHandle(file_); }
    WindowsSourceFile(const WindowsSourceFile&) = delete;
    WindowsSourceFile& operator=(const WindowsSourceFile&) = delete;

    std::uint64_t Size() const override { return size_; }

    bool ReadAt(std::uint64_t offset, void* data, std::size_t size, std::size_t& got,
                std::string& reason) override
    {
        // The 64-bit offset is split into halves, e.g. 0x100000010 gives OffsetHigh 1 and Offset
        // 0x10.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD read = 0;
        // A read at or past the end that fails with ERROR_HANDLE_EOF counts as success, with got =
        // 0.
        if (!ReadFile(file_, data, static_cast<DWORD>(size), &read, &at) &&
            GetLastError() != ERROR_HANDLE_EOF)
        {
            reason = LastErrorWords();
            return false;
        }
        got = read;
        return true;
    }

private:
    HANDLE file_;
    std::uint64_t size_;
};
} // namespace

std::unique_ptr<SourceFile> OpenSourceFile(const std::string& path, std::string& reason)
{
    // A file another process has open for writing can still be opened here.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
    {
        reason = LastErrorWords();
        return nullptr;
    }
    LARGE_INTEGER size{};
    // Handles that are not disk files are refused, and the size is read only once, here.
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size))
    {
        reason = LastErrorWords();
        // No WindowsSourceFile owns the handle yet, so it is closed here.
        CloseHandle(file);
        return nullptr;
    }
    return std::make_unique<WindowsSourceFile>(file, static_cast<std::uint64_t>(size.QuadPart));
}
