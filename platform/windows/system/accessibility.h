// The Windows side of "system/accessibility.h" (the build puts platform/windows/ on the include
// path): the two controls of platform/accessibility.h whose fix is the native controls' own.
#pragma once

#include <wx/stattext.h>
#include <wx/textctrl.h>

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
