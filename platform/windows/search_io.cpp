// The data search's places and file-system access on Windows: not there yet. The search knows
// Linux's game stores and folders only, and "Find..." is hidden on Windows (system/features.h), so
// these report nothing to search.
#include "launch/search_places.h"
#include "platform/lutris_db.h"
#include "platform/search_io.h"

SearchHome SearchHomeFromEnvironment()
{
    return SearchHome{};
}

std::vector<SearchRoot> FindSearchRoots(const SearchHome&, const std::atomic<bool>&)
{
    return {};
}

std::vector<SearchRoot> FindSearchRoots(const SearchHome&)
{
    return {};
}

FileSystemClass ClassifyFileSystemType(const std::string&)
{
    return FileSystemClass::Ordinary;
}

MountTable::MountTable(const std::string&) {}

MountTable MountTable::OfThisProcess()
{
    return MountTable();
}

FileSystemClass MountTable::ClassOfMountPoint(const std::string&) const
{
    return FileSystemClass::Ordinary;
}

bool MountTable::ClassOfDevice(std::uint64_t, FileSystemClass&) const
{
    return false;
}

FolderReadResult ReadFolder(const std::string&, std::uint64_t, bool, const MountTable&, FolderListing&,
                            const std::atomic<bool>&)
{
    return FolderReadResult::Unreadable;
}

bool FolderKeyOf(const std::string&, FolderKey&)
{
    return false;
}

bool ReadSmallFile(const std::string&, std::size_t, std::string&, const std::atomic<bool>&)
{
    return false;
}

bool IsRegularFileUpTo(const std::string&, std::uint64_t)
{
    return false;
}

bool ReadLutrisGameFolders(const std::string&, std::vector<std::string>&, const std::atomic<bool>&)
{
    return false;
}

std::string ReadOnlySqliteUri(const std::string& path, bool immutable)
{
    return "file:" + path + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

bool ReadLinkText(const std::string&, std::string&)
{
    return false;
}
