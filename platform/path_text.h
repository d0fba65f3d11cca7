// Paths are bytes on disk and wxString on screen; these are the two crossings.
// Implemented by platform/linux/path_text.cpp and platform/windows/path_text.cpp.
#pragma once

#include <wx/string.h>

#include <string>

// For display: UTF-8 when the bytes are valid UTF-8, else each byte as one Latin-1 character,
// so no path ever shows as empty.
wxString BytesToDisplay(const std::string& bytes);

// A folder chosen in the toolkit's dialog, in the file system's encoding, as the checks will open it.
std::string FolderToBytes(const wxString& folder);

// A path of bytes as the toolkit must be given it to open that same file.
wxString FileNameToWx(const std::string& bytes);
