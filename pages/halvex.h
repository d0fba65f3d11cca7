// The Halvex information page: header, web links and a Play button that starts nothing.
#pragma once

#include "pages/information_page.h"

class Halvex : public InformationPage
{
public:
    Halvex(wxWindow* parent, const wxPoint& position, const wxSize& size);
};
