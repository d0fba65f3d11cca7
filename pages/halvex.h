// The Halvex information page: header, web links and a Play button that starts nothing.
#pragma once

#include "pages/page_blocks.h"

class Halvex : public InformationPage
{
public:
    Halvex(wxWindow* parent, const wxPoint& position, const wxSize& size);
};
