// Keyboard reach and screen-reader names on Windows (platform/windows/accessibility.cpp).
#pragma once

#include <wx/stattext.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <wx/window.h>

class wxMenuBar;

// The name a screen reader says for `window` (its focusable part: a list's rows view, not its
// scrolled frame). Any control whose own text does not name it calls this.
void SetAccessibleName(wxWindow* window, const wxString& name);

// Read after the name: what the control acts on ("Browse" buttons name their field here).
void SetAccessibleDescription(wxWindow* window, const wxString& description);

// What a screen reader says for `window`: its accessible name, empty when it has none.
wxString AccessibleName(wxWindow* window);

// `label` names `field`: the field takes the label's text without its trailing colon as its name,
// and the two get the labelled-by / label-for relations.
void SetLabelledBy(wxWindow* field, wxWindow* label);

// The name of the tool `id` of `bar`, for tools that show only an image.
void SetToolAccessibleName(wxToolBar* bar, int id, const wxString& name);

// The name a screen reader says for the tool bar itself as the focus enters it ("Engines").
void SetToolBarAccessibleName(wxToolBar* bar, const wxString& name);

// A panel a screen reader names as the focus moves into it (a page, a tab).
void SetPanelAccessibleName(wxWindow* panel, const wxString& name);

// `text` (a static text) says what `control` is for: it becomes the control's description.
inline void SetDescribedBy(wxWindow* control, wxWindow* text)
{
    wxString description = text->GetLabel();
    description.Replace("\n", " ");
    SetAccessibleDescription(control, description);
}

// A window read as a dialog rather than as a plain frame (native dialogs already are).
void SetDialogRole(wxWindow* window);

// Says `text` now, whatever has the focus. Nothing on Windows yet: Active Accessibility has no
// announcement, and the native status bar is read by screen readers as it is.
inline void Announce(wxWindow*, const wxString&) {}

// Message boxes are read by their titles on Windows already.
inline void NameMessageBoxesByTitle() {}

// The native status bar is read as one already, with its text.
inline void SetStatusBarAccessibleText(wxWindow*, const wxString&) {}

// Static text that labels no control (on Windows a static text names no control by itself).
class PlainText : public wxStaticText
{
public:
    using wxStaticText::wxStaticText;
};

// A read-only one-line field, in the Tab order so that its text can be read: the toolkit leaves
// read-only one-line fields out of it on Windows, where the Linux build's GTK fields are in it.
class ReadOnlyField : public wxTextCtrl
{
public:
    using wxTextCtrl::wxTextCtrl;

    bool AcceptsFocusFromKeyboard() const override { return AcceptsFocus() && IsEnabled() && IsShown(); }
};

// A tool bar whose tools the keyboard reaches: the toolkit keeps tool bars out of its tab order.
// Here Tab stops at the bar once (on its first enabled tool, shown hot), the arrow keys move between
// its tools, Enter and Space click the hot one, as on Linux.
class KeyboardToolBar : public wxToolBar
{
public:
    KeyboardToolBar(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                    const wxString& name);

    bool AcceptsFocus() const override { return true; }
    void SetFocus() override;

    // Lays the tools out.
    bool Realize() override;

    // Gives the keyboard focus to the tool `id`; false when it cannot take it (disabled).
    bool FocusTool(int id);

    // The tool whose engine or tab is shown: Tab enters the bar on it.
    void SetCurrentTool(int id);
    int CurrentTool() const { return currentTool; }

private:
    int currentTool = wxID_NONE;
};

// True while a key press or release is being handled, or while the focus is on a tool: the
// engine and tab switches then move the focus to what they show.
bool IsKeyboardAction(wxWindow* topLevel);

// Opens menu `index` of the bar as its mnemonic would, with its first item selected.
void OpenMenu(wxMenuBar* bar, int index);
