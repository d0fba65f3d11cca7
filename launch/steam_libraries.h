// Steam's list of libraries: a tolerant reader of libraryfolders.vdf (Valve's text KeyValues).
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Libraries are one per disk or partition: a real list holds a handful.
constexpr std::size_t kMaxSteamLibraries = 100;

// The library folders listed in a libraryfolders.vdf text, in their order, each once, none empty,
// the first kMaxSteamLibraries of them. Reads both layouts: `"libraryfolders" { "0" { "path" "/x"
// ... } }` and the older `"LibraryFolders" { "1" "/x" }`. Unknown keys, comments, conditions such as
// [$WIN32], stray braces and a text cut short are passed over; whatever was read before a fault or
// `cancel` is kept.
std::vector<std::string> ParseSteamLibraryFolders(std::string_view text, const std::atomic<bool>& cancel);
std::vector<std::string> ParseSteamLibraryFolders(std::string_view text);

// The libraries named by config/config.vdf (`"InstallConfigStore" { ... "BaseInstallFolder_1" "/x" }`
// at any depth, any case), which older clients kept there and libraryfolders.vdf may have lost; in
// their order, each once, none empty, at most kMaxSteamLibraries.
std::vector<std::string> ParseSteamConfigLibraries(std::string_view text, const std::atomic<bool>& cancel);
