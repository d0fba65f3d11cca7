// The data search's file-system access on Windows: not there yet. The search knows Linux's game
// stores and folders only, and "Find..." is hidden on Windows (system/features.h), so these report
// nothing to search.
#include "platform/lutris_db.h"
#include "platform/search_io.h"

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

FolderReadResult ReadFolder(const std::string&, std::uint64_t, bool, const MountTable&, FolderListing&)
{
    return FolderReadResult::Unreadable;
}

bool FolderKeyOf(const std::string&, FolderKey&)
{
    return false;
}

bool ReadSmallFile(const std::string&, std::size_t, std::string&)
{
    return false;
}

bool IsRegularFileUpTo(const std::string&, std::uint64_t)
{
    return false;
}

bool ReadLutrisGameFolders(const std::string&, std::vector<std::string>&)
{
    return false;
}

std::string ImmutableSqliteUri(const std::string& path)
{
    return "file:" + path + "?immutable=1";
}
