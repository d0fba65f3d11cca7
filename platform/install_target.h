// Writing an install under its destination folder and nowhere else, and taking back exactly what
// was written: each system implements this header in its own folder (install_target.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Names are given as parts (launch/install_entries.h has checked them): no part is empty, ".",
// ".." or holds a separator. Nothing is written through a link: a part that is a link, where a
// folder is wanted, fails; a file is made only where nothing is (never truncating or replacing).
// Every failure returns false with the system's words in `reason`.
class InstallTarget
{
public:
    virtual ~InstallTarget() = default;

    // A folder below the destination, with the folders above it; one that is already there is used.
    virtual bool MakeFolder(const std::vector<std::string>& parts, unsigned mode, std::string& reason) = 0;

    // A new file, left open for Write until EndFile. Its folders are made as by MakeFolder.
    virtual bool BeginFile(const std::vector<std::string>& parts, unsigned mode, std::string& reason) = 0;
    virtual bool Write(const void* data, std::size_t size, std::string& reason) = 0;
    virtual bool EndFile(std::string& reason) = 0; // closes it, so a late write error is seen

    // A symbolic link (its target already checked); false where the system makes none.
    virtual bool MakeSymbolicLink(const std::vector<std::string>& parts, const std::string& target,
                                  std::string& reason) = 0;
    // A second name for a file this install wrote.
    virtual bool MakeHardLink(const std::vector<std::string>& parts, const std::vector<std::string>& existing,
                              std::string& reason) = 0;

    // Removes, newest first, what this target made (a file left open is closed first): each file or
    // link that is still the one it made, each folder it made that is empty again. What others put
    // there, and the folders that were there before, stay.
    virtual void RemoveWritten() = 0;

    // Whether the destination folder had anything in it when the target was opened.
    virtual bool HadEntries() const = 0;
};

// Opens (making it, and the folders above it, when missing) the destination folder `folder`.
std::unique_ptr<InstallTarget> OpenInstallTarget(const std::string& folder, std::string& reason);

// Whether `folder` is missing or an empty folder: what may be installed into without asking.
bool FolderIsEmptyOrMissing(const std::string& folder);

// Bytes free for this user on the file system that holds `folder` (or its nearest existing
// ancestor); false when it cannot be told.
bool FreeBytesAt(const std::string& folder, std::uint64_t& freeBytes);
