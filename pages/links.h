// The block of web links on the Game tabs and the information pages.
#pragma once

#include <wx/gdicmn.h>

#include <string>

class wxWindow;

// The intro text and the four web links; links start 30 pixels below the intro, 20 apart.
void AddLinksBlock(wxWindow* parent, const wxPoint& introPosition);
std::string SiteLink(const char* path); // the site's base address followed by `path`
