// Fuzz target: the YAML reader behind Lutris's game files and Bottles' files.
//
// Any input: the reader ends, and gives only the keys asked for, each at most once, none empty.
#include "launch/search_places.h"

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
        std::fprintf(stderr, "fuzz_lutris_game: %s\n", what);
        std::abort();
    }
}

void CheckKeys(const std::vector<KeyedString>& found, const std::vector<std::string>& keys)
{
    std::vector<std::string> seen;
    for (const KeyedString& path : found)
    {
        Require(std::find(keys.begin(), keys.end(), path.key) != keys.end(), "a key not asked for");
        Require(std::find(seen.begin(), seen.end(), path.key) == seen.end(), "a key given twice");
        Require(!path.value.empty(), "an empty value");
        seen.push_back(path.key);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckKeys(LutrisGamePaths(input), {"exe", "main_file", "working_dir", "prefix"});
    CheckKeys(YamlStringsOfKeys(input, "", {"Path", "custom_bottles_path"}), {"Path", "custom_bottles_path"});
    return 0;
}
