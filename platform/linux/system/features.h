// What this system's build of the launcher offers beyond the platform seam.
#pragma once

constexpr bool kDataSearchOnThisSystem = true; // "Find...": the search knows Linux's game stores
// The status bar is the toolkit's generic one, which draws its texts itself.
constexpr bool kStatusBarDrawnByToolkit = true;
// The window keeps its given size scaled: the layout was drawn for it.
constexpr bool kFrameFitsItsPage = false;
constexpr bool kInstallOnThisSystem = true; // "Install...": archives, disc images, folders
// A store's setup .exe is unpacked by innoextract.
constexpr bool kSetupProgramsOnThisSystem = true;
