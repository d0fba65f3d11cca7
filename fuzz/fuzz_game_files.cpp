// Fuzz target: game-file lookup and path joining over odd names, folders, FIFOs and links made from the
// input.
//
// The input is lines; the first byte of a line says what it does, the rest is a name:
//   f NAME   make a regular file          d NAME   make a folder
//   p NAME   make a FIFO                  l NAME>TARGET   make a symbolic link
//   u NAME   look NAME up with its ASCII case swapped
//   any other first byte: look the rest of the line up as it is
// Names made may hold '/' (into folders made before) but never "..", and a link's target is one
// name beside the link, so nothing made leads out of the scratch folder; names looked up may
// hold anything but a zero byte.
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// A lookup climbs at most one level per name part, so with the folder this deep below the scratch
// folder, and names of fewer parts, no lookup reaches outside it (and never opens a device).
constexpr int kDepth = 24;
constexpr std::size_t kMaxLookupParts = 20;
constexpr std::size_t kMaxMadeParts = 4;
constexpr std::size_t kMaxLines = 64;

std::string scratch; // removed at exit
std::string root;    // the folder the lookups start from

void Require(bool ok, const std::string& what)
{
    if (!ok)
    {
        std::fprintf(stderr, "fuzz_game_files: %s\n", what.c_str());
        std::abort();
    }
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

std::string SwapCase(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A name to make: no empty part, no "." or "..", no zero byte, few parts.
bool MakeableName(const std::string& name)
{
    if (name.find('\0') != std::string::npos)
        return false;
    const std::vector<std::string> parts = Split(name, '/');
    if (parts.size() > kMaxMadeParts)
        return false;
    for (const std::string& part : parts)
        if (part.empty() || part == "." || part == ".." || part.size() > 64)
            return false;
    return true;
}

void Make(char kind, const std::string& entry)
{
    std::string name = entry;
    std::string target;
    if (kind == 'l')
    {
        const std::size_t arrow = entry.find('>');
        if (arrow == std::string::npos)
            return;
        name = entry.substr(0, arrow);
        target = entry.substr(arrow + 1);
        if (target.empty() || target == ".." || target.find('/') != std::string::npos ||
            target.find('\0') != std::string::npos)
            return;
    }
    if (!MakeableName(name))
        return;
    const std::string path = root + "/" + name;
    // Failures (a missing parent, a name already taken) just leave the folder as it is.
    switch (kind)
    {
    case 'f':
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0)
        {
            Require(::write(fd, name.data(), name.size()) == static_cast<ssize_t>(name.size()), "write");
            ::close(fd);
        }
        break;
    }
    case 'd':
        ::mkdir(path.c_str(), 0755);
        break;
    case 'p':
        ::mkfifo(path.c_str(), 0644);
        break;
    case 'l':
        ::symlink(target.c_str(), path.c_str());
        break;
    }
}

bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void LookUp(const std::string& folder, const std::string& name)
{
    const std::string joined = JoinPath(folder, name);
    Require(joined.size() == folder.size() + 1 + name.size() &&
                joined.compare(0, folder.size(), folder) == 0 && joined[folder.size()] == '/' &&
                joined.compare(folder.size() + 1, name.size(), name) == 0,
            "JoinPath is not folder/name: " + joined);

    const std::optional<std::string> found = FindGameFile(folder, name);
    if (found)
    {
        Require(IsRegularFile(*found), "found something that is not a regular file: " + *found);
        Require(found->size() == joined.size() &&
                    found->compare(0, folder.size() + 1, joined, 0, folder.size() + 1) == 0 &&
                    SameIgnoringAsciiCase(found->substr(folder.size() + 1), name),
                "found a path that is not the name in another case: " + *found + " for " + joined);
        std::vector<std::uint8_t> bytes;
        Require(ReadFileBytesAt(*found, 1, 8, bytes) && bytes.size() <= 8, "the found file does not read");
    }
    // The exact name wins whenever it names a regular file.
    if (IsRegularFile(joined))
        Require(found && *found == joined, "the exact name was passed over: " + joined);

    std::vector<std::uint8_t> start;
    if (ReadFileStart(joined, 16, start))
        Require(IsRegularFile(joined) && start.size() <= 16, "read something that is not a regular file");
}

void RemoveScratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ostrel-fuzz-files-XXXXXX";
    Require(::mkdtemp(pattern.data()) != nullptr, "cannot make the scratch folder");
    scratch = pattern;
    std::atexit(RemoveScratch);
    std::string deep = scratch;
    for (int i = 0; i < kDepth; ++i)
    {
        deep += "/p";
        Require(::mkdir(deep.c_str(), 0755) == 0, "cannot make the scratch folder");
    }
    root = deep + "/Game";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    Require(::mkdir(root.c_str(), 0755) == 0, "cannot make the game folder");

    const std::vector<std::string> lines =
        Split(std::string(reinterpret_cast<const char*>(data), size), '\n');
    for (std::size_t i = 0; i < lines.size() && i < kMaxLines; ++i)
    {
        const std::string& line = lines[i];
        if (line.empty())
            continue;
        const char kind = line[0];
        std::string name = line.substr(1);
        if (!name.empty() && name[0] == ' ')
            name.erase(0, 1);
        if (kind == 'f' || kind == 'd' || kind == 'p' || kind == 'l')
        {
            Make(kind, name);
            continue;
        }
        if (kind == 'u')
            name = SwapCase(name);
        // No caller can pass a zero byte: names are constants and data paths end at their first zero.
        if (name.find('\0') != std::string::npos || Split(name, '/').size() > kMaxLookupParts)
            continue;
        // The same name from the folder as given, with a trailing separator, and doubled.
        LookUp(root, name);
        LookUp(root + "/", name);
        LookUp(root + "//", name);
    }
    return 0;
}
