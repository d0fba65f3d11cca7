// A page without tabs or settings: header, links block and Play button (Halvex, Ruskel).
#pragma once

#include "pages/page_base.h"

class InformationPage : public PagePanel
{
protected:
    InformationPage(wxWindow* parent, const wxPoint& position, const wxSize& size, const wxString& header);
};
