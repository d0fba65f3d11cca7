// The main window: File menu, status bar, engine toolbar and the four engine pages.
#pragma once

#include "engines/ids.h"
#include "pages/page_blocks.h"

#include <wx/frame.h>

#include <array>

class Brannox;
class Corvane;
class Halvex;
class Ruskel;

class MyFrame : public wxFrame
{
public:
    MyFrame(const wxString& title, const wxPoint& position, const wxSize& size);

    // False only when the current directory could not be read and the window was left unbuilt.
    bool IsBuilt() const { return brannoxPage.Shell() != nullptr; }

    void OnQuit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnSelectBrannox(wxCommandEvent& event);
    void OnSelectCorvane(wxCommandEvent& event);
    void OnSelectHalvex(wxCommandEvent& event);
    void OnSelectRuskel(wxCommandEvent& event);

    // Made empty at start-up; Brannox is built before the window shows, the others on their first
    // selection (or when code reaches them through the reference).
    OnDemand<Brannox> brannoxPage;
    OnDemand<Corvane> corvanePage;
    OnDemand<Halvex> halvexPage;
    OnDemand<Ruskel> ruskelPage;

private:
    // The four pages in engine order, as made: nothing is built by asking.
    std::array<BuiltOnDemand*, kEngineCount> Pages() const;
    void SelectEngine(EngineId engine);

    wxDECLARE_EVENT_TABLE();
};
