// The "ERROR" box: owned by no window, one OK button, no icon.
#include "platform/linux.h"

#include "platform/path_text.h"

#include <wx/msgdlg.h>

void LinuxShowErrorBox(const std::string& text)
{
    wxMessageDialog box(nullptr, BytesToDisplay(text), "ERROR", wxOK | wxICON_NONE | wxDIALOG_NO_PARENT);
    box.ShowModal();
}
