// What this system's build of the launcher offers beyond the platform seam.
#pragma once

constexpr bool kDataSearchOnThisSystem = true; // "Find...": the search knows Linux's game stores
// The status bar is the toolkit's generic one, which draws its texts itself.
constexpr bool kStatusBarDrawnByToolkit = true;
