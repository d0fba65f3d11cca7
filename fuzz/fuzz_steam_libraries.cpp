// Fuzz target: the libraryfolders.vdf reader, with a writer of the format as its oracle.
//
// 1. Any input: the reader ends, and what it reads survives a round trip through the writer.
// 2. The input as a list of paths (split at zero bytes): written in either layout, then followed by
//    the input itself as trailing rubbish, it reads back as that list first.
#include "launch/steam_libraries.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
void Require(bool ok, const char* what)
{
    if (!ok)
    {
        std::fprintf(stderr, "fuzz_steam_libraries: %s\n", what);
        std::abort();
    }
}

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text)
    {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Write(const std::vector<std::string>& paths, bool olderLayout)
{
    std::string text = olderLayout ? "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"0\"\n"
                                   : "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < paths.size(); ++i)
    {
        const std::string index = Quoted(std::to_string(olderLayout ? i + 1 : i));
        if (olderLayout)
            text += "\t" + index + "\t\t" + Quoted(paths[i]) + "\n";
        else
            text += "\t" + index + "\n\t{\n\t\t\"path\"\t\t" + Quoted(paths[i]) +
                    "\n\t\t\"apps\"\n\t\t{\n\t\t\t\"1\"\t\t\"2\"\n\t\t}\n\t}\n";
    }
    return text + "}\n";
}

bool StartsWith(const std::vector<std::string>& all, const std::vector<std::string>& first)
{
    return all.size() >= first.size() && std::equal(first.begin(), first.end(), all.begin());
}

// What the reader promises for a list: in order, each once, none empty, no more than the cap.
std::vector<std::string> Expected(const std::vector<std::string>& paths)
{
    std::vector<std::string> out;
    for (const std::string& path : paths)
        if (!path.empty() && std::find(out.begin(), out.end(), path) == out.end() &&
            out.size() < kMaxSteamLibraries)
            out.push_back(path);
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string> read = ParseSteamLibraryFolders(input);
    for (const std::string& path : read)
        Require(!path.empty(), "an empty path was read");
    Require(ParseSteamLibraryFolders(Write(read, false)) == read, "read paths do not survive a round trip");

    std::vector<std::string> paths;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t end = input.find('\0', start);
        paths.push_back(input.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    const std::vector<std::string> expected = Expected(paths);
    for (const bool olderLayout : {false, true})
    {
        const std::string written = Write(paths, olderLayout);
        Require(ParseSteamLibraryFolders(written) == expected, "a written list does not read back");
        Require(StartsWith(ParseSteamLibraryFolders(written + input), expected),
                "rubbish after a whole list changed what it holds");
    }
    return 0;
}
