// Steam's list of libraries: a tolerant reader of libraryfolders.vdf (Valve's text KeyValues).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The library folders listed in a libraryfolders.vdf text, in their order, each once, none empty.
// Reads both layouts: `"libraryfolders" { "0" { "path" "/x" ... } }` and the older
// `"LibraryFolders" { "1" "/x" }`. Unknown keys, comments, conditions such as [$WIN32], stray braces
// and a text cut short are passed over; whatever was read before a fault is kept.
std::vector<std::string> ParseSteamLibraryFolders(std::string_view text);
