// Temporary launcher and data folders for the unit and GUI tests, removed with their contents.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace test_support
{

// Removes a tree even where a test took the permissions away (a non-root user needs them back).
inline void RemoveTree(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow,
                                 ignored);
    for (auto it = std::filesystem::recursive_directory_iterator(path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ignored);
}

// A fresh folder made from `pattern` (ending in XXXXXX); empty, with a test failure, when it cannot be made.
inline std::string MakeTempFolder(std::string pattern)
{
    if (::mkdtemp(pattern.data()) == nullptr)
    {
        ADD_FAILURE() << "mkdtemp failed: " << std::strerror(errno);
        return std::string();
    }
    return pattern;
}

// A fresh folder whose name holds a space, quotes, '$', ';' and non-ASCII bytes, so every path the
// launcher builds from it must be treated as plain bytes. Removed with its contents.
class TempFolder
{
public:
    TempFolder()
        : path_(MakeTempFolder(
              (std::filesystem::temp_directory_path() / "ostrel launch 'q\" $x;y \xc3\xa9-XXXXXX").string()))
    {
        // Traversable by the unprivileged user the permission tests switch to.
        ::chmod(path_.c_str(), 0755);
    }
    ~TempFolder() { RemoveTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
};

inline void MakeFolder(const std::string& path)
{
    std::filesystem::create_directories(path);
}

inline std::string NewFolder(const std::string& path)
{
    std::filesystem::create_directories(path);
    return path;
}
} // namespace test_support
