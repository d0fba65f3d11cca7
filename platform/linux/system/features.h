// What this system's build of the launcher offers beyond the platform seam.
#pragma once

constexpr bool kDataSearchOnThisSystem = true; // "Find...": the search knows Linux's game stores
constexpr bool kInstallOnThisSystem = true;    // "Install...": archives, disc images, folders
