// Keyboard reach and screen-reader names, set on the toolkit's own accessibility objects.
// Implemented by platform/linux/accessibility.cpp (GTK's ATK objects) and
// platform/windows/accessibility.cpp (Active Accessibility). `PlainText` and `ReadOnlyField`, whose
// fixes differ by toolkit, are the system's own: system/accessibility.h.
#pragma once

#include "system/accessibility.h"

#include <wx/string.h>
#include <wx/toolbar.h>

#include <functional>
#include <utility>
#include <vector>

class wxMenuBar;
class wxWindow;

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

// A panel a screen reader names as the focus moves into it (a page, a tab): a switch that moves
// the focus to the same text on another page is still heard as a switch.
void SetPanelAccessibleName(wxWindow* panel, const wxString& name);

// A page panel named by its heading (a static text), which labels it: a screen reader says the
// heading once, as the panel's name, as the focus enters the page (a switch, or back from a dialog),
// where a panel named apart was said with its heading after it, the engine twice.
void SetPanelLabelledBy(wxWindow* panel, wxWindow* heading);

// `text` (a static text) says what `control` is for: it becomes the control's description, read
// as the control takes the focus, and no longer a loose text that a screen reader reads with every
// panel around it as the focus enters them.
void SetDescribedBy(wxWindow* control, wxWindow* text);

// A read-only text of several lines (the data-folder status) read whole as the focus lands on it:
// a screen reader reads the line at the caret, and GTK's lines are the rows the text wraps into on
// screen (half a path). To a screen reader the text is one line. Nothing changes on screen.
// (Windows: nothing; an edit control's value is read whole there.)
void ReadAsOneLine(wxWindow* text);

// A list (a wxDataViewCtrl) whose cells a screen reader reads each after `headings[column]`
// ("Folder: "): reading a row, a screen reader reads its cells' texts in turn and no column
// heading. Nothing changes on screen. (Windows: nothing.)
void ReadCellsWithHeadings(wxWindow* list, const std::vector<wxString>& headings);

// A window read as a dialog, as the system's own dialogs are, rather than as a plain frame.
void SetDialogRole(wxWindow* window);

// Says `text` now, whatever has the focus: a message the user must know as it appears (a failed
// save, the outcome of a search). Told after any focus change already under way, so that the focus
// speech does not cut it off. (Windows: nothing yet, Active Accessibility has no announcement.)
void Announce(wxWindow* window, const wxString& text);

// From now on, for every window shown: a message box (the About box, ERROR) is read by its title,
// where GTK names it after its kind ("Information"), which no one sees; and an announcement
// (`Announce`) waits until its window has been active for a moment, so that a screen reader still
// busy with a dialog's going does not drop it. (Windows: nothing; it reads boxes by title.)
void WatchWindowsForScreenReaders();

// The status bar, read as one, with `text` as what a screen reader's "read the status bar" says:
// GTK's status bar is drawn by the toolkit, so GTK has no text to give. (Windows' native bar has.)
void SetStatusBarAccessibleText(wxWindow* statusBar, const wxString& text);

// A tool bar whose tools the keyboard reaches. The toolkit keeps tool bars out of its tab order (and
// GTK tool buttons out of the focus chain); here Tab stops at the bar once (on its first enabled
// tool; shown hot on Windows), the arrow keys move between its tools, Enter and Space click the
// focused one. Deliberate: one Tab stop per bar, as GTK tool bars have (docs/design.md).
// A click with the pointer still leaves the focus where it was, so a mouse user sees nothing new.
class KeyboardToolBar : public wxToolBar
{
public:
    KeyboardToolBar(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                    const wxString& name);

    bool AcceptsFocus() const override { return true; }
    void SetFocus() override;

    // Lays the tools out (on Linux also making each one focusable: GTK makes a tool's button as it
    // is added).
    bool Realize() override;

    // Gives the keyboard focus to the tool `id`; false when it cannot take it (disabled).
    bool FocusTool(int id);

    // The tool whose engine or tab is shown: Tab enters the bar on it. On Linux a screen reader
    // reads every tool as a toggle button and this one as pressed. Nothing changes on screen: the
    // tools never look pressed.
    void SetCurrentTool(int id);
    int CurrentTool() const { return currentTool; }

    // Told of each disabled tool that a Left or Right arrow passes over or runs into: the arrows
    // skip disabled tools, as the toolkit's do, and a screen reader would never hear of them.
    // (Windows: never called yet.)
    void OnArrowPastDisabledTool(std::function<void(int id)> handler)
    {
        pastDisabledTool = std::move(handler);
    }
    void ArrowPastDisabledTool(int id) const
    {
        if (pastDisabledTool)
            pastDisabledTool(id);
    }

private:
    int currentTool = wxID_NONE;
    std::function<void(int id)> pastDisabledTool;
};

// True while a key press or release is being handled, or while the focus is on a tool: the
// engine and tab switches then move the focus to what they show.
bool IsKeyboardAction(wxWindow* topLevel);

// Opens menu `index` of the bar as its mnemonic would, with its first item selected.
void OpenMenu(wxMenuBar* bar, int index);
