// Path rows, Browse and Find, and the one road a chosen folder takes into the record and the file.
#include "pages/folder_choice.h"

#include "pages/find_data_dialog.h"
#include "pages/font_layout.h"
#include "pages/install_data_dialog.h"
#include "pages/save_report.h"
#include "platform/language.h"
#include "platform/path_text.h"
#include "platform/platform.h"
#include "platform/accessibility.h"
#include "system/features.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxTextCtrl* AddPathRow(wxWindow* tab, const wxString& label, int textY, int labelY, int browseId)
{
    auto* caption = new PlainText(tab, wxID_ANY, label, wxPoint(4, labelY), wxSize(128, 32), 0);
    auto* text =
        new ReadOnlyField(tab, wxID_ANY, wxEmptyString, wxPoint(132, textY), wxSize(300, 32), wxTE_READONLY);
    SetLabelledBy(text, caption);
    if (browseId != wxID_NONE)
        DescribeBrowseButton(new wxButton(tab, browseId, _("Browse"), wxPoint(440, textY), wxDefaultSize, 0),
                             text);
    return text;
}

void DescribeBrowseButton(wxWindow* browse, wxWindow* field)
{
    SetAccessibleDescription(browse, wxString::Format(_("Choose the folder for %s"), AccessibleName(field)));
}

wxDirDialog& FolderDialog(wxDirDialog*& slot, wxWindow* page, const wxString& message)
{
    if (slot == nullptr)
        slot = new wxDirDialog(page, message, wxEmptyString, wxDD_DEFAULT_STYLE, wxDefaultPosition,
                               wxDefaultSize, wxDirDialogNameStr);
    return *slot;
}

bool UseFolder(const std::string& folder, const FolderField& field)
{
    // The engines read a fixed field; a cut path would name another folder, so refuse it whole.
    const std::size_t fieldSize = FieldSizeOf(field.setting);
    if (folder.size() >= fieldSize || !StoreFolder(field.setting, folder))
    {
        GetPlatform().ShowErrorBox(
            // TRANSLATORS: the first %s is a number of bytes, the second the folder.
            FillIn(_("The folder name is too long: at most %s bytes fit in the settings file.\n%s"),
                   {std::to_string(fieldSize - 1), folder}));
        return false;
    }
    field.text->SetValue(BytesToDisplay(folder));
    SaveSettingsFrom(field.text, EngineOf(field.setting));
    return true;
}

wxString ChosenFolderText(const FolderField& field)
{
    // TRANSLATORS: said by a screen reader once a folder is chosen: a field's name, then the folder.
    return wxString::Format(_("%s: %s"), AccessibleName(field.text), field.text->GetValue());
}

namespace
{
// The folder a dialog chose last, kept on the dialog as bytes: the toolkit's own copy is a
// wxString, which cannot hold a name that is not UTF-8.
struct LastChoice : wxClientData
{
    std::string folder;
};
} // namespace

bool BrowseForFolder(wxDirDialog& dialog, const FolderField& field)
{
    // Opens at the folder chosen last; before any choice, at the field's folder (the platform
    // falls back to the home folder when that is empty or gone).
    auto* last = static_cast<LastChoice*>(dialog.GetClientObject());
    const std::string start = last != nullptr ? last->folder : StoredFolder(field.setting);
    std::string folder;
    if (!GetPlatform().ChooseFolder(dialog, start, folder))
        return false;
    if (last == nullptr)
        dialog.SetClientObject(last = new LastChoice);
    last->folder = folder;
    return UseFolder(folder, field);
}

wxButton* AddFindButton(wxWindow* tab, int id, wxWindow* browse, wxWindow* field)
{
    // Browse was placed in the layout's pixels but sized by the toolkit (on Windows at the display's
    // DPI and font): its width in the layout's, so that Find starts 9 of those right of it.
    const wxPoint browseAt = browse->GetPosition();
    const int browseWidth = MadeSizeInLayoutPixels(browse).x;
    auto* find = new wxButton(tab, id, _("Find..."), wxPoint(browseAt.x + browseWidth + 8, browseAt.y),
                              wxDefaultSize, 0);
    SetAccessibleDescription(
        find, wxString::Format(_("Search this computer for the folder for %s"), AccessibleName(field)));
    find->Show(kDataSearchOnThisSystem);
    return find;
}

bool FindDataFolder(wxWindow* page, const FolderField& field)
{
    FindDataDialog dialog(page, EngineOf(field.setting));
    return dialog.ShowModal() == wxID_OK && UseFolder(dialog.ChosenFolder(), field);
}

wxButton* AddInstallButton(wxWindow* tab, int id, wxWindow* find, wxWindow* field)
{
    // Under Find, its left edge on Find's: right of it there is no room left on the tab (Browse and
    // Find end 9 pixels apart at the standard font, wider in other languages and fonts). Where Find
    // is hidden, Install takes its place.
    const wxPoint findAt = find->GetPosition();
    const wxPoint at =
        find->IsShown() ? wxPoint(findAt.x, findAt.y + MadeSizeInLayoutPixels(find).y + 4) : findAt;
    auto* install = new wxButton(tab, id, _("Install..."), at, wxDefaultSize, 0);
    SetAccessibleDescription(
        install, wxString::Format(_("Install the game data for %s from an archive, disc image or folder"),
                                  AccessibleName(field)));
    install->Show(kInstallOnThisSystem);
    return install;
}

void InstallDataFolder(wxWindow* page, const FolderField& field)
{
    InstallDataDialog dialog(page, EngineOf(field.setting),
                             [&field](const std::string& folder)
                             {
                                 UseFolder(folder, field); // an ERROR box when the field cannot hold it
                                 if (field.text->GetValue() != BytesToDisplay(folder))
                                     return wxString(_("The game data path was left as it was."));
                                 return wxString::Format(_("%s is now the game data path."),
                                                         BytesToDisplay(folder));
                             });
    dialog.ShowModal();
}
