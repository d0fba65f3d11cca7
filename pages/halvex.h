// The Halvex information page: header, web links and a Play button that starts nothing.
#pragma once

#include <wx/panel.h>

class Halvex : public wxPanel
{
public:
    Halvex(wxWindow* parent, const wxPoint& position, const wxSize& size);
};
