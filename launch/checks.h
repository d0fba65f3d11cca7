// The installation checks run before an engine starts. Each shows its one failure in an
// "ERROR" box and returns false.
#pragma once

#include <array>
#include <string>

// The data files Play looks for, in the order it looks: one list for Play and the folder status.
constexpr std::array<const char*, 5> kBrannoxDataFiles = {"MAPS.BSA", "BLOCKS.BSA", "ARCH3D.BSA", "MIDI.BSA",
                                                          "DAGGER.SND"};
constexpr std::array<const char*, 4> kCorvaneDataFiles = {"SOUNDS.GOB", "DARK.GOB", "TEXTURES.GOB",
                                                          "SPRITES.GOB"};
constexpr const char* kCorvaneBriefing = "LFD/BRIEF1.LFD"; // below the data folder

// Fall.exe beside the data folder: the version Brannox needs, another one, or none to read.
enum class FallVersion
{
    Right,
    Other,
    Missing,
};
FallVersion ReadFallVersion(const std::string& dataPath);
// Where Fall.exe is looked for, as messages show it: the game folder followed by "Fall.exe".
std::string FallExePath(const std::string& dataPath);

[[nodiscard]] bool CheckBrannoxFile(const std::string& fileName);
[[nodiscard]] bool CheckCorvaneFile(const std::string& fileName);
[[nodiscard]] bool CheckCorvaneBriefing();
[[nodiscard]] bool CheckFallVersion();
[[nodiscard]] bool CheckOpenAL();

// The folder holding Fall.exe: the data path's parent, with its trailing separator.
std::string GameFolderOf(const std::string& dataPath);
