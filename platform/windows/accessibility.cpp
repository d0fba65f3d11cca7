// Names for screen readers and tool bars the keyboard reaches, on Windows' native controls.
// The native controls speak their own labels; the names set here are kept for the launcher's own
// texts (AccessibleName).
#include "platform/accessibility.h"

#include <wx/access.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/window.h>

// After the toolkit's headers: windows.h defines macros over some of their names.
#include <windows.h>
#include <commctrl.h>

#include <map>

namespace
{
struct Names
{
    wxString name;
    wxString description;
};

std::map<const wxWindow*, Names>& Kept()
{
    static std::map<const wxWindow*, Names> kept;
    return kept;
}

// What Active Accessibility reads of a window: the names kept here, and everything else from the
// native control's own object (wxACC_NOT_IMPLEMENTED hands a question on to it). A tool bar's tools
// are its children 1..n: each named by its tool's help text, the shown engine's or tab's as pressed.
class NamedAccessible : public wxAccessible
{
public:
    explicit NamedAccessible(wxWindow* window) : wxAccessible(window) {}

    wxAccStatus GetName(int childId, wxString* name) override
    {
        if (childId == wxACC_SELF)
            return Answer(AccessibleName(GetWindow()), name);
        const wxToolBarToolBase* tool = ToolOf(childId);
        return tool != nullptr ? Answer(tool->GetShortHelp(), name) : wxACC_NOT_IMPLEMENTED;
    }

    wxAccStatus GetDescription(int childId, wxString* description) override
    {
        const auto found = Kept().find(GetWindow());
        if (childId != wxACC_SELF || found == Kept().end())
            return wxACC_NOT_IMPLEMENTED;
        return Answer(found->second.description, description);
    }

    wxAccStatus GetState(int childId, long* state) override
    {
        const wxToolBarToolBase* tool = ToolOf(childId);
        auto* bar = dynamic_cast<KeyboardToolBar*>(GetWindow());
        if (tool == nullptr || bar == nullptr)
            return wxACC_NOT_IMPLEMENTED;
        const HWND handle = static_cast<HWND>(bar->GetHandle());
        *state = wxACC_STATE_SYSTEM_FOCUSABLE;
        if (!tool->IsEnabled())
            *state = wxACC_STATE_SYSTEM_UNAVAILABLE;
        if (tool->GetId() == bar->CurrentTool())
            *state |= wxACC_STATE_SYSTEM_PRESSED;
        if (::GetFocus() == handle && SendMessageW(handle, TB_GETHOTITEM, 0, 0) == childId - 1)
            *state |= wxACC_STATE_SYSTEM_FOCUSED | wxACC_STATE_SYSTEM_HOTTRACKED;
        return wxACC_OK;
    }

private:
    static wxAccStatus Answer(const wxString& kept, wxString* out)
    {
        if (kept.empty())
            return wxACC_NOT_IMPLEMENTED;
        *out = kept;
        return wxACC_OK;
    }

    const wxToolBarToolBase* ToolOf(int childId)
    {
        auto* bar = wxDynamicCast(GetWindow(), wxToolBar);
        if (bar == nullptr || childId < 1 || static_cast<size_t>(childId) > bar->GetToolsCount())
            return nullptr;
        return bar->GetToolByPos(childId - 1);
    }
};

Names& NamesOf(wxWindow* window)
{
    if (window->GetAccessible() == nullptr)
        window->SetAccessible(new NamedAccessible(window));
    auto [entry, added] = Kept().try_emplace(window);
    if (added)
        window->Bind(wxEVT_DESTROY,
                     [window](wxWindowDestroyEvent& event)
                     {
                         if (event.GetEventObject() == window)
                             Kept().erase(window);
                         event.Skip();
                     });
    return entry->second;
}

// The position of the first enabled, shown tool; -1 when there is none.
int FirstEnabledTool(wxToolBar* bar)
{
    for (size_t pos = 0; pos < bar->GetToolsCount(); ++pos)
    {
        const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(pos));
        if (tool != nullptr && tool->IsButton() && tool->IsEnabled())
            return static_cast<int>(pos);
    }
    return -1;
}

// The frame's shown page: its child that is neither the bar nor the status bar.
wxWindow* ShownPage(wxWindow* frame, const wxWindow* bar)
{
    const auto* asFrame = wxDynamicCast(frame, wxFrame);
    for (wxWindow* child : frame->GetChildren())
        if (child != bar && !child->IsTopLevel() && child->IsShown() &&
            (asFrame == nullptr || child != asFrame->GetStatusBar()))
            return child;
    return nullptr;
}

// The native bar moves its hot tool with the arrow keys but does not ask for them (WM_GETDLGCODE),
// so a panel's dialog navigation took them for moving the focus to the next control: a page's tab
// bar lost the focus on Left or Right instead of going along its tabs.
LRESULT CALLBACK WantArrows(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    return message == WM_GETDLGCODE ? result | DLGC_WANTARROWS : result;
}

// The native bar moves its hot tool with the arrow keys and clicks it on Enter and Space.
void MakeHot(wxToolBar* bar, int pos)
{
    ::SetFocus(static_cast<HWND>(bar->GetHandle()));
    SendMessageW(static_cast<HWND>(bar->GetHandle()), TB_SETHOTITEM, static_cast<WPARAM>(pos), 0);
}
} // namespace

void SetAccessibleName(wxWindow* window, const wxString& name)
{
    if (window != nullptr)
        NamesOf(window).name = name;
}

wxString AccessibleName(wxWindow* window)
{
    const auto found = Kept().find(window);
    return found != Kept().end() ? found->second.name : wxString();
}

void SetAccessibleDescription(wxWindow* window, const wxString& description)
{
    if (window != nullptr)
        NamesOf(window).description = description;
}

void SetLabelledBy(wxWindow* field, wxWindow* label)
{
    if (field == nullptr || label == nullptr)
        return;
    wxString name = label->GetLabel();
    name.Trim();
    if (name.EndsWith(":"))
        name.RemoveLast();
    SetAccessibleName(field, name);
}

void SetToolBarAccessibleName(wxToolBar* bar, const wxString& name)
{
    SetAccessibleName(bar, name);
}

void SetPanelAccessibleName(wxWindow* panel, const wxString& name)
{
    SetAccessibleName(panel, name);
}

void SetPanelLabelledBy(wxWindow* panel, wxWindow* heading)
{
    SetPanelAccessibleName(panel, heading->GetLabel());
}

void SetDialogRole(wxWindow*) {}

void SetDescribedBy(wxWindow* control, wxWindow* text)
{
    wxString description = text->GetLabel();
    description.Replace("\n", " ");
    SetAccessibleDescription(control, description);
}

// Active Accessibility has no announcement; the native status bar and message boxes are read as
// they are (the bar with its text, a box by its title).
void Announce(wxWindow*, const wxString&) {}
void WatchWindowsForScreenReaders() {}
void SetStatusBarAccessibleText(wxWindow*, const wxString&) {}
void ReadAsOneLine(wxWindow*) {}
void ReadCellsWithHeadings(wxWindow*, const std::vector<wxString>&) {}

void SetToolAccessibleName(wxToolBar* bar, int id, const wxString& name)
{
    // Screen readers read a native tool's tooltip.
    if (bar != nullptr && bar->FindById(id) != nullptr && bar->GetToolShortHelp(id).empty())
        bar->SetToolShortHelp(id, name);
}

KeyboardToolBar::KeyboardToolBar(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                 long style, const wxString& name)
{
    // In two steps, so that the toolkit's set-up already sees the AcceptsFocus() above.
    Create(parent, id, position, size, style, name);
    // Enter clicks the hot tool, as the native bar does with it; on a panel it never got there:
    // the panel's dialog navigation takes Enter for a default button, the bar not asking for it.
    // Given straight to the bar before that (the toolkit's key hook comes first), it does.
    Bind(wxEVT_CHAR_HOOK,
         [this](wxKeyEvent& event)
         {
             const int key = event.GetKeyCode();
             if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers())
             {
                 event.Skip();
                 return;
             }
             SendMessageW(static_cast<HWND>(GetHandle()), WM_KEYDOWN, VK_RETURN, 0);
         });
    // The keyboard's highlight goes with the focus; the pointer's own comes and goes with it.
    Bind(wxEVT_KILL_FOCUS,
         [this](wxFocusEvent& event)
         {
             event.Skip();
             SendMessageW(static_cast<HWND>(GetHandle()), TB_SETHOTITEM, static_cast<WPARAM>(-1), 0);
         });
    if (parent == nullptr || !parent->IsTopLevel())
        return;
    // A frame, unlike a panel, moves no focus on Tab: the bar on the frame and its shown page are
    // the Tab cycle. Tab from the bar enters the page at its first control (Shift+Tab at its
    // last); leaving the page at either end comes back to the bar.
    Bind(wxEVT_KEY_DOWN,
         [this, parent](wxKeyEvent& event)
         {
             wxWindow* page = ShownPage(parent, this);
             if (event.GetKeyCode() != WXK_TAB || event.ControlDown() || event.AltDown() || page == nullptr)
             {
                 event.Skip();
                 return;
             }
             wxNavigationKeyEvent into;
             into.SetDirection(!event.ShiftDown());
             into.SetFromTab(true);
             into.SetEventObject(parent);
             into.SetCurrentFocus(parent);
             page->HandleWindowEvent(into);
         });
    parent->Bind(wxEVT_NAVIGATION_KEY,
                 [this, parent](wxNavigationKeyEvent& event)
                 {
                     auto* from = wxDynamicCast(event.GetEventObject(), wxWindow);
                     if (from != nullptr && from != this && from->GetParent() == parent)
                         SetFocus();
                     else
                         event.Skip();
                 });
}

bool KeyboardToolBar::Realize()
{
    const bool realized = wxToolBar::Realize();
    // Here, not once after Create: the toolkit may make the bar's window again as it lays it out.
    // Installing the same subclass again only updates it.
    SetWindowSubclass(static_cast<HWND>(GetHandle()), WantArrows, 1, 0);
    return realized;
}

void KeyboardToolBar::SetCurrentTool(int id)
{
    currentTool = id;
    // The keyboard's highlight follows the switch, wherever it came from (a shortcut, a click):
    // left on the old tool it would show the old engine or tab as the one the keyboard is on.
    const HWND handle = static_cast<HWND>(GetHandle());
    if (handle == nullptr || SendMessageW(handle, TB_GETHOTITEM, 0, 0) < 0)
        return;
    const int pos = GetToolPos(id);
    SendMessageW(handle, TB_SETHOTITEM, static_cast<WPARAM>(::GetFocus() == handle ? pos : -1), 0);
}

void KeyboardToolBar::SetFocus()
{
    const wxToolBarToolBase* current = FindById(currentTool);
    if (current != nullptr && current->IsEnabled())
    {
        MakeHot(this, GetToolPos(currentTool));
        return;
    }
    const int first = FirstEnabledTool(this);
    if (first >= 0)
        MakeHot(this, first);
}

bool KeyboardToolBar::FocusTool(int id)
{
    const wxToolBarToolBase* tool = FindById(id);
    if (tool == nullptr || !tool->IsEnabled())
        return false;
    MakeHot(this, GetToolPos(id));
    return ::GetFocus() == static_cast<HWND>(GetHandle());
}

bool IsKeyboardAction(wxWindow* topLevel)
{
    // GetKeyState follows the message being handled: a key of a shortcut is still down then.
    for (const int key : {VK_CONTROL, VK_MENU, VK_TAB, VK_RETURN, VK_SPACE, VK_F10, VK_PRIOR, VK_NEXT,
                          VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
        if (GetKeyState(key) & 0x8000)
            return true;
    // The focus on a tool bar of the window: Enter clicked a hot tool.
    const HWND focus = ::GetFocus();
    if (focus == nullptr || topLevel == nullptr || !IsChild(static_cast<HWND>(topLevel->GetHandle()), focus))
        return false;
    wchar_t className[64] = {};
    GetClassNameW(focus, className, 64);
    return std::wstring(className) == TOOLBARCLASSNAMEW;
}

// What the menu's mnemonic (Alt+F) does: open it with its first item selected.
void OpenMenu(wxMenuBar* bar, int index)
{
    wxWindow* frame = bar != nullptr ? bar->GetFrame() : nullptr;
    if (frame == nullptr || index < 0 || static_cast<size_t>(index) >= bar->GetMenuCount())
        return;
    const wxString label = bar->GetMenuLabel(static_cast<size_t>(index));
    const int amp = label.Find('&');
    const wxChar mnemonic = amp != wxNOT_FOUND && static_cast<size_t>(amp + 1) < label.length()
                                ? static_cast<wxChar>(wxTolower(label[static_cast<size_t>(amp + 1)]))
                                : wxChar(0);
    PostMessageW(static_cast<HWND>(frame->GetHandle()), WM_SYSCOMMAND, SC_KEYMENU,
                 static_cast<LPARAM>(mnemonic));
}
