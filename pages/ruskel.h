// The Ruskel information page: header, web links and a Play button that starts nothing.
#pragma once

#include "pages/information_page.h"

class Ruskel : public InformationPage
{
public:
    Ruskel(wxWindow* parent, const wxPoint& position, const wxSize& size);
};
