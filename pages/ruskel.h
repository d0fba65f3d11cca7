// The Ruskel information page: header, web links and a Play button that starts nothing.
#pragma once

#include <wx/panel.h>

class Ruskel : public wxPanel
{
public:
    Ruskel(wxWindow* parent, const wxPoint& position, const wxSize& size);
};
