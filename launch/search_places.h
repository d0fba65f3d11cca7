// Where the data search looks: Steam libraries, Heroic's and Lutris's games, the usual game folders,
// Wine prefixes and the home folder, each a root with a depth; read from those programs' own files.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

enum class PlaceKind
{
    SteamLibrary,
    Heroic,
    Lutris,
    GamesFolder,
    WinePrefix,
    Home,
};

struct SearchRoot
{
    std::string path;
    int depth = 0; // levels of folders below the root that are looked at
    PlaceKind kind = PlaceKind::Home;
};

// The folders the places are found in: HOME and the XDG base folders (their defaults when unset or
// not absolute).
struct SearchHome
{
    std::string home;
    std::string configHome; // $XDG_CONFIG_HOME or ~/.config
    std::string dataHome;   // $XDG_DATA_HOME or ~/.local/share
};

SearchHome SearchHomeFromEnvironment();

// Every root to search, in the order they are searched (each path once): Steam libraries, Heroic's
// and Lutris's games, ~/Games and ~/GOG Games, Wine prefixes (Proton's, Heroic's, Lutris's,
// Bottles', with the Steam and GOG Galaxy installations inside each), and last the home folder. Reads
// Steam's, Heroic's and Lutris's files, each up to a cap (docs/design.md); a file that is missing,
// too large, not a regular file or broken adds nothing. Once `cancel` is set, every reader stops at
// its next step and nothing is returned.
std::vector<SearchRoot> FindSearchRoots(const SearchHome& home, const std::atomic<bool>& cancel);
std::vector<SearchRoot> FindSearchRoots(const SearchHome& home);

struct KeyedString
{
    std::string key;
    std::string value;
};

// The string values of the given keys anywhere in a JSON text, in the text's order; nothing when it
// is not JSON, nests deeper than a real file does, or `cancel` was set.
std::vector<KeyedString> JsonStringsOfKeys(std::string_view json, const std::vector<std::string>& keys,
                                           const std::atomic<bool>& cancel);
std::vector<std::string> JsonStringsOfKeys(std::string_view json, const std::vector<std::string>& keys);

// The scalar values of `keys` in the mapping `section` of a YAML text ("" for the top level), in the
// order of `keys`; nothing when it is not such YAML or nests deeper than a real file.
std::vector<KeyedString> YamlStringsOfKeys(std::string_view yaml, const std::string& section,
                                           const std::vector<std::string>& keys);

// The paths of a Lutris game file's `game:` section: `exe`, `main_file`, `working_dir`, `prefix`.
std::vector<KeyedString> LutrisGamePaths(std::string_view yaml);
