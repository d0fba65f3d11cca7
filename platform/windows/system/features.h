// What this system's build of the launcher offers beyond the platform seam.
#pragma once

// "Find..." searches Windows' game stores and folders (platform/windows/search_places.cpp).
constexpr bool kDataSearchOnThisSystem = true;
// The status bar is the native control, which holds its texts itself (the toolkit's own update
// puts each text into it).
constexpr bool kStatusBarDrawnByToolkit = false;
// The window's frame, caption, menu, tool bar and status bar are the system's size, not the
// layout's: the window is fitted around the page, or a strip of it would show no page.
constexpr bool kFrameFitsItsPage = true;

// "Install...": archives, disc images and folders (platform/windows/install_target.cpp).
constexpr bool kInstallOnThisSystem = true;
// A store's setup .exe is the player's to run here: it installs with its own window, and Find...
// finds what it installed. Unpacking it would need innoextract, which Windows players do not have.
constexpr bool kSetupProgramsOnThisSystem = false;
