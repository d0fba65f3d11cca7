// The Linux side of "system/accessibility.h" (the build puts platform/linux/ on the include path):
// the two controls of platform/accessibility.h whose fix is GTK's own.
#pragma once

#include <wx/stattext.h>
#include <wx/textctrl.h>

// Static text that labels no control. wxGTK makes every static text the mnemonic label of the
// next control in the Tab order, which GTK turns into a labelled-by relation: the "Cheats" heading
// would name the "God Mode" box under it. A field takes its label from SetLabelledBy instead.
class PlainText : public wxStaticText
{
public:
    using wxStaticText::wxStaticText;

protected:
    bool GTKWidgetNeedsMnemonic() const override { return false; }
};

// A read-only one-line field, in the Tab order so that its text can be read (GTK's fields are).
class ReadOnlyField : public wxTextCtrl
{
public:
    using wxTextCtrl::wxTextCtrl;
};
