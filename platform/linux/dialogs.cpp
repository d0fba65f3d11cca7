// The launcher's modal dialogs: the "ERROR" box and the folder and file choosers.
#include "platform/linux/linux_platform.h"

#include "platform/path_text.h"

#include <gtk/gtk.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace
{
// The chooser's two buttons as GTK's own choosers read, from GTK's catalog: the toolkit labels
// them itself, and its German "Ab_brechen" is not the "_Abbrechen" of every other GTK program.
void UseGtkButtonTexts(wxDirDialog& dialog)
{
    GtkWidget* widget = static_cast<GtkWidget*>(dialog.GetHandle());
    if (widget == nullptr || !GTK_IS_DIALOG(widget))
        return;
    const std::pair<int, const char*> buttons[] = {{GTK_RESPONSE_CANCEL, "_Cancel"},
                                                   {GTK_RESPONSE_ACCEPT, "_Open"}};
    for (const auto& button : buttons)
    {
        GtkWidget* control = gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), button.first);
        if (control != nullptr && GTK_IS_BUTTON(control))
            gtk_button_set_label(GTK_BUTTON(control), g_dgettext("gtk30", button.second));
    }
}
} // namespace

// Owned by no window, one OK button, no icon.
void LinuxPlatform::ShowErrorBox(const std::string& text)
{
    wxMessageDialog box(nullptr, BytesToDisplay(text), _("ERROR"), wxOK | wxICON_NONE | wxDIALOG_NO_PARENT);
    box.ShowModal();
}

bool LinuxPlatform::ChooseFolder(wxDirDialog& dialog, const std::string& startFolder, std::string& folder)
{
    UseGtkButtonTexts(dialog);
    auto* chooser = GTK_FILE_CHOOSER(dialog.GetHandle());
    // Told no folder, GTK's chooser opens on "Recent", where nothing can be chosen and a typed
    // location is not accepted; it forgets its folder each time it is hidden, so it is told on
    // every opening.
    const bool startExists =
        !startFolder.empty() && g_file_test(startFolder.c_str(), G_FILE_TEST_IS_DIR) != FALSE;
    gtk_file_chooser_set_current_folder(chooser, startExists ? startFolder.c_str() : g_get_home_dir());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The file system's bytes: the toolkit's own answer (GetPath) is UTF-8 only, and empty for a
    // name that is not.
    gchar* chosen = gtk_file_chooser_get_filename(chooser);
    if (chosen == nullptr)
        return false;
    folder = chosen;
    g_free(chosen);
    return true;
}

bool LinuxPlatform::ChooseFile(wxFileDialog& dialog, const std::string& start, std::string& file)
{
    // As for a folder: never "Recent", which the chooser forgets nothing of and which is empty on a
    // new system.
    auto* chooser = GTK_FILE_CHOOSER(dialog.GetHandle());
    if (!start.empty() && g_file_test(start.c_str(), G_FILE_TEST_IS_DIR) != FALSE)
        gtk_file_chooser_set_current_folder(chooser, start.c_str());
    else if (!start.empty() && g_file_test(start.c_str(), G_FILE_TEST_IS_REGULAR) != FALSE)
        gtk_file_chooser_set_filename(chooser, start.c_str());
    else
        gtk_file_chooser_set_current_folder(chooser, g_get_home_dir());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    gchar* chosen = gtk_file_chooser_get_filename(chooser);
    if (chosen == nullptr)
        return false;
    file = chosen;
    g_free(chosen);
    return true;
}
