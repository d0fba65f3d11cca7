// What this system's build of the launcher offers beyond the platform seam.
#pragma once

// "Find..." searches Linux's game stores and folders; Windows' are not known to it yet.
constexpr bool kDataSearchOnThisSystem = false;
