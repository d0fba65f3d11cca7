// What this system's build of the launcher offers beyond the platform seam.
#pragma once

// "Find..." searches Windows' game stores and folders (platform/windows/search_places.cpp).
constexpr bool kDataSearchOnThisSystem = true;

// "Install...": not yet; platform/windows/install_target.cpp writes nothing.
constexpr bool kInstallOnThisSystem = false;
