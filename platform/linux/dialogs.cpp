// The launcher's two modal dialogs: the "ERROR" box and the folder chooser.
#include "platform/linux/linux_platform.h"

#include "platform/path_text.h"

#include <wx/dirdlg.h>
#include <wx/msgdlg.h>

// Owned by no window, one OK button, no icon.
void LinuxPlatform::ShowErrorBox(const std::string& text)
{
    wxMessageDialog box(nullptr, BytesToDisplay(text), _("ERROR"), wxOK | wxICON_NONE | wxDIALOG_NO_PARENT);
    box.ShowModal();
}

bool LinuxPlatform::ChooseFolder(wxDirDialog& dialog, wxString& folder)
{
    if (dialog.ShowModal() != wxID_OK)
        return false;
    folder = dialog.GetPath();
    return true;
}
