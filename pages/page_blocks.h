// The building blocks that several pages share: the page geometry, the tabbed page (header, Play,
// tab bar, four panels), links, path rows, Browse and the save report.
#pragma once

#include <wx/gdicmn.h>
#include <wx/panel.h>
#include <wx/string.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>

struct Engine;
class wxButton;
class wxCommandEvent;
class wxDirDialog;
class wxStaticText;
class wxTextCtrl;
class wxToolBar;
class wxWindow;

// Every page and every tab panel sits at the same place in its parent, with the same size and
// style. Deliberate: fixed pixel positions, not sizers; the layout is the engines' own.
inline wxPoint PageOrigin()
{
    return wxPoint(1, 1);
}
inline wxSize PageSize()
{
    return wxSize(711, 569);
}
constexpr long kPanelStyle = wxTAB_TRAVERSAL | wxNO_BORDER;

// Tab tool ids in bar order: Game, Graphics, Sound, Input.
using TabIds = std::array<int, 4>;

// A page or tab panel whose controls are made when it is first needed. The empty window is made
// at start-up, so its place among its siblings (keyboard order, stacking) is the one it had when
// everything was built at once; its controls are made the first time it is about to be shown (or
// reached through an OnDemand reference), while it is still hidden, and are set from the settings
// record in memory, never from the file. So what appears is what an eager build would have shown,
// and a window the user never opens costs nothing at start-up.
class BuiltOnDemand : public wxPanel
{
public:
    BuiltOnDemand(wxWindow* parent, const wxPoint& position, const wxSize& size);

    bool IsBuilt() const { return built; }
    // Makes the controls once; later calls do nothing.
    void Build();

protected:
    // Makes the controls and sets them from the settings record, sending no events.
    virtual void BuildControls() = 0;

private:
    bool built = false;
};

// A reference to a window built on demand. Reaching the window through ->, * or as a pointer
// builds it first (and the page that holds it, when that is unbuilt too), so no code can read a
// control that was never set. Shell() and IfBuilt() reach it without building anything.
template <class Window>
class OnDemand
{
public:
    OnDemand& operator=(Window* window)
    {
        shell = window;
        return *this;
    }
    // Forgets the window of an earlier page: `owner` makes it when `owner` is built.
    void Await(BuiltOnDemand* owner)
    {
        shell = nullptr;
        maker = owner;
    }

    Window* operator->() const { return Reach(); }
    Window& operator*() const { return *Reach(); }
    operator Window*() const { return Reach(); }

    Window* Shell() const { return shell; }
    Window* IfBuilt() const { return shell != nullptr && shell->IsBuilt() ? shell : nullptr; }

private:
    Window* Reach() const
    {
        if (shell == nullptr && maker != nullptr)
            maker->Build();
        if (shell != nullptr)
            shell->Build();
        return shell;
    }

    Window* shell = nullptr;
    BuiltOnDemand* maker = nullptr;
};

wxStaticText* AddHeader(wxWindow* page, const wxString& text, const wxPoint& position);

// The Play button (id 19); its click goes to OnPlay whatever page it is on.
wxButton* AddPlayButton(wxWindow* page, const wxPoint& position);

// The text-only tool bar that serves as tabs; the caller connects the tools to its handlers.
wxToolBar* AddTabBar(wxWindow* page, const wxString& engineName, const TabIds& ids);

// A tab panel: the page's origin and size, the panel style. Its controls are made by
// BuildControls the first time the tab is shown; tabs with no controls keep the empty one.
class TabPanel : public BuiltOnDemand
{
public:
    TabPanel(wxWindow* parent, const wxPoint& position, const wxSize& size);

protected:
    void BuildControls() override {}
};

// The four tab panels in bar order.
using TabPanels = std::array<TabPanel*, 4>;

// A page with tabs. Made empty at start-up; its Build makes, in this order (the keyboard order):
// the header, Play, the tab bar (its tools connected), then the four empty panels (AddPanels),
// and shows the Game tab, whose controls are made then. The other panels get their controls on
// their first show.
class TabbedPage : public BuiltOnDemand
{
public:
    // Each shows its own panel and hides the other three (ShowTab).
    void OnGameTab(wxCommandEvent& event);
    void OnGraphicsTab(wxCommandEvent& event);
    void OnSoundTab(wxCommandEvent& event);
    void OnInputTab(wxCommandEvent& event);

protected:
    TabbedPage(wxWindow* parent, const wxPoint& position, const wxSize& size, const wxString& header,
               const Engine& engine, const TabIds& tabIds);

    // The engine page's panel references forget an earlier page's panels and wait for this one.
    template <class Game, class Graphics, class Sound, class Input>
    void AwaitTabPanels(OnDemand<Game>& game, OnDemand<Graphics>& graphics, OnDemand<Sound>& sound,
                        OnDemand<Input>& input)
    {
        game.Await(this);
        graphics.Await(this);
        sound.Await(this);
        input.Await(this);
    }

    // Makes the four empty panels in the order Game, Graphics, Sound, Input, stores each in the
    // page's process-wide reference, and keeps them beneath the header, Play and the tab bar.
    template <class Game, class Graphics, class Sound, class Input>
    void AddTabPanels(OnDemand<Game>& game, OnDemand<Graphics>& graphics, OnDemand<Sound>& sound,
                      OnDemand<Input>& input)
    {
        auto* gamePanel = new Game(this, PageOrigin(), PageSize());
        auto* graphicsPanel = new Graphics(this, PageOrigin(), PageSize());
        auto* soundPanel = new Sound(this, PageOrigin(), PageSize());
        auto* inputPanel = new Input(this, PageOrigin(), PageSize());
        game = gamePanel;
        graphics = graphicsPanel;
        sound = soundPanel;
        input = inputPanel;
        KeepTabsBelowPageControls({gamePanel, graphicsPanel, soundPanel, inputPanel});
    }

    // The engine page makes its panels here, with AddTabPanels.
    virtual void AddPanels() = 0;

    // Shows panel `shown` and hides the others: four calls, always in the order Game, Graphics,
    // Sound, Input. A panel shown for the first time gets its controls before it shows, so it
    // never appears half made.
    void ShowTab(std::size_t shown);

private:
    void BuildControls() final;
    void KeepTabsBelowPageControls(const TabPanels& panels);

    wxString headerText;
    const Engine& pageEngine;
    TabIds tabToolIds;
    TabPanels tabs{};
};

// The intro text and the four web links; links start 30 pixels below the intro, 20 apart.
void AddLinksBlock(wxWindow* parent, const wxPoint& introPosition);
std::string SiteLink(const char* path); // the site's base address followed by `path`

// One "label, read-only text, Browse" row; returns the text control.
wxTextCtrl* AddPathRow(wxWindow* tab, const wxString& label, int textY, int labelY, int browseId);

// The folder dialog kept in `slot`, made on its first use: a GTK file chooser costs more to build
// than the rest of the window, and most runs never browse. Kept afterwards, so it reopens at the
// folder chosen last.
wxDirDialog& FolderDialog(wxDirDialog*& slot, wxWindow* page, const wxString& message);

// The Browse sequence: run the dialog (Platform::ChooseFolder); on OK refuse a folder too long for the field,
// else show it, store it and save. `store` copies the bytes into the record (false when they do not fit) and
// `save` rewrites the settings file; a failed save is reported in the status bar.
void BrowseForFolder(wxDirDialog& dialog, wxTextCtrl& pathText, std::size_t fieldSize,
                     const std::function<bool(const std::string&)>& store,
                     const std::function<bool(std::string&)>& save, const Engine& engine);

// Status-bar report of a save: "Could not save <settings file>: <reason>", and the engine's status
// text again once a later save succeeds.
void ReportSave(wxWindow* from, bool saved, const Engine& engine, const std::string& reason);

// The whole of an information page: header, links block and Play button.
void BuildInformationPage(wxWindow* page, const wxString& header);

// A page with no tabs: header, links and Play, made on its first show.
class InformationPage : public BuiltOnDemand
{
public:
    InformationPage(wxWindow* parent, const wxPoint& position, const wxSize& size, const wxString& header);

private:
    void BuildControls() final;

    wxString headerText;
};
