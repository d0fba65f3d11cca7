// The Ruskel information page: header, web links and a Play button that starts nothing.
#pragma once

#include "pages/page_blocks.h"

class Ruskel : public InformationPage
{
public:
    Ruskel(wxWindow* parent, const wxPoint& position, const wxSize& size);
};
