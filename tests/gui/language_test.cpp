// The launcher in the system locale's language, read where a user reads it: a menu item, a
// button, the status text and an ERROR box. tests/CMakeLists.txt runs this under LANG=de_DE.UTF-8
// (German) and LANG=C (the English texts, byte for byte as they always were); in the plain GUI run,
// which clears the locale, it is skipped.
#include "tests/gui/gui_fixture.h"

#include "engines/ids.h"
#include "pages/brannox.h"
#include "pages/data_status_view.h"
#include "platform/language.h"
#include "platform/path_text.h"
#include "support/launcher_state.h"

#include "platform/platform.h"

#include <gtk/gtk.h>
#include <wx/dirdlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/translation.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace test_support;

namespace
{
// The ERROR box as shown, kept for the test to compare.
class ReadErrorBox : public wxExpectModalBase<wxMessageDialog, ReadErrorBox>
{
public:
    ReadErrorBox(wxString& caption, wxString& message) : caption_(caption), message_(message) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        caption_ = dialog->GetCaption();
        message_ = dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString& caption_;
    wxString& message_;
};

struct Texts
{
    const char* locale; // as the test's LANG gives it
    const char* fileMenu;
    const char* aboutItem;
    const char* play;
    const char* status;
    const char* errorCaption;
    const char* missingFile; // MAPS.BSA missing; %s is the data folder
};

// Written out by hand, not read from the catalogs.
const Texts kTexts[] = {
    {"C", "&File", "&About...", "Play", "Setup Brannox", "ERROR",
     "Cannot find the file: MAPS.BSA at the path specified [%s/MAPS.BSA]"},
    {"de_DE.UTF-8", "&Datei", "&Über...", "Spielen", "Brannox einrichten", "FEHLER",
     "Die Datei MAPS.BSA wurde im angegebenen Pfad nicht gefunden [%s/MAPS.BSA]"},
};

// What a dialog GTK shows says, read once it is up; then it is answered with `response`.
struct ShownDialog
{
    ShownDialog(bool chooser, int answer) : fileChooser(chooser), response(answer) {}
    bool fileChooser; // else a message box
    int response;
    std::map<int, std::string> buttons; // by response
    std::vector<std::string> texts;     // every label inside it
    bool seen = false;
};

void CollectTexts(GtkWidget* widget, gpointer texts)
{
    if (GTK_IS_LABEL(widget))
        static_cast<std::vector<std::string>*>(texts)->push_back(gtk_label_get_text(GTK_LABEL(widget)));
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), CollectTexts, texts);
}

gboolean ReadShownDialog(gpointer data)
{
    auto* shown = static_cast<ShownDialog*>(data);
    GtkWidget* dialog = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr; w = w->next)
        if (gtk_widget_get_mapped(GTK_WIDGET(w->data)) &&
            (shown->fileChooser ? GTK_IS_FILE_CHOOSER_DIALOG(w->data) : GTK_IS_MESSAGE_DIALOG(w->data)))
            dialog = GTK_WIDGET(w->data);
    g_list_free(windows);
    if (dialog == nullptr)
        return G_SOURCE_CONTINUE;
    for (int response : {GTK_RESPONSE_OK, GTK_RESPONSE_CANCEL, GTK_RESPONSE_ACCEPT})
    {
        GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
        if (button != nullptr && gtk_button_get_label(GTK_BUTTON(button)) != nullptr)
            shown->buttons[response] = gtk_button_get_label(GTK_BUTTON(button));
    }
    CollectTexts(dialog, &shown->texts);
    shown->seen = true;
    gtk_dialog_response(GTK_DIALOG(dialog), shown->response);
    return G_SOURCE_REMOVE;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class Language : public LauncherTest
{
};
} // namespace

TEST_F(Language, TextsFollowTheSystemLocale)
{
    const char* lang = std::getenv("LANG");
    const Texts* expected = nullptr;
    for (const Texts& texts : kTexts)
        if (lang != nullptr && std::string(lang) == texts.locale)
            expected = &texts;
    if (expected == nullptr)
        GTEST_SKIP() << "runs under LANG=C or LANG=de_DE.UTF-8 (tests/CMakeLists.txt)";

    // As main() does; the catalogs are beside the launcher in the build tree, not beside the tests.
    AddCatalogFolder(OSTREL_TEST_LOCALE_DIR);
    UseSystemLanguage();
    SettingsGuard settings;
    // A data folder whose name is not UTF-8: shown as Latin-1 in either language, and in German
    // in one encoding with the translated words around it.
    const std::string data = dir + "/Spiel\xE9";
    BuildFrame(); // loads the settings file: the path is set after
    SetBrannoxDataPath(data);

    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_EQ(bar->GetMenuLabel(0).utf8_string(), expected->fileMenu);
    EXPECT_EQ(bar->GetMenu(0)->FindItem(ID_ABOUT)->GetItemLabel().utf8_string(), expected->aboutItem);
    EXPECT_EQ(frame->Page(ENGINE_BRANNOX)->FindWindow(ID_PLAY)->GetLabel().utf8_string(), expected->play);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0).utf8_string(), expected->status);

    wxString caption;
    wxString message;
    wxCommandEvent click(wxEVT_BUTTON, ID_PLAY);
    wxWindow* play = frame->Page(ENGINE_BRANNOX)->FindWindow(ID_PLAY);
    click.SetEventObject(play);
    const auto pressPlay = [&]
    {
        play->ProcessWindowEvent(click);
        WaitFor([&] { return !frame->IsCheckingPlay(); }, 10000);
    };
    wxTEST_DIALOG(pressPlay(), ReadErrorBox(caption, message));
    EXPECT_EQ(caption.utf8_string(), expected->errorCaption);
    EXPECT_EQ(message.utf8_string(),
              wxString::Format(wxString::FromUTF8(expected->missingFile),
                               BytesToDisplay(dir) + wxString::FromUTF8("/Spiel\xC3\xA9"))
                  .utf8_string());
    // English bytes are as they always were: the path's byte goes in unchanged.
    if (std::string(expected->locale) == "C")
    {
        EXPECT_EQ(
            message.utf8_string(),
            BytesToDisplay("Cannot find the file: MAPS.BSA at the path specified [" + data + "/MAPS.BSA]")
                .utf8_string());
    }

    // Later tests in this process see English again; the catalogs in use are deleted then, so the
    // data-folder check, which translates on its own thread, must have answered.
    EXPECT_TRUE(WaitFor([&] { return !GetBrannoxPage()->GameTab()->dataStatus->GetValue().empty(); }));
    UseLanguage("en");
}

// GTK's own texts in the same language: the folder chooser and the ERROR box, shown for real, read
// what GTK's German catalog says (Debian 12's gtk30), and nothing of GTK stays English.
TEST_F(Language, GtkDialogsSpeakTheSameLanguage)
{
    const char* lang = std::getenv("LANG");
    if (lang == nullptr || std::string(lang) != "de_DE.UTF-8")
        GTEST_SKIP() << "runs under LANG=de_DE.UTF-8 (tests/CMakeLists.txt)";
    AddCatalogFolder(OSTREL_TEST_LOCALE_DIR);
    UseSystemLanguage();
    BuildFrame();

    ShownDialog chooser{true, GTK_RESPONSE_CANCEL};
    const guint chooserTimer = g_timeout_add(100, ReadShownDialog, &chooser);
    wxDirDialog dialog(frame, "Ordner", wxString::FromUTF8(dir.c_str()));
    std::string folder;
    EXPECT_FALSE(GetPlatform().ChooseFolder(dialog, dir, folder));
    if (!chooser.seen)
        g_source_remove(chooserTimer);
    ASSERT_TRUE(chooser.seen);
    EXPECT_EQ(chooser.buttons[GTK_RESPONSE_CANCEL], "_Abbrechen");
    EXPECT_EQ(chooser.buttons[GTK_RESPONSE_ACCEPT], "Ö_ffnen");
    for (const char* text : {"Zuletzt verwendet", "Persönlicher Ordner", "Andere Orte", "Name", "Größe"})
        EXPECT_TRUE(Holds(chooser.texts, text)) << text;
    for (const char* text : {"Recent", "Home", "Other Locations", "Size", "Modified", "Cancel", "Open"})
        EXPECT_FALSE(Holds(chooser.texts, text)) << text;

    ShownDialog box{false, GTK_RESPONSE_OK};
    const guint boxTimer = g_timeout_add(100, ReadShownDialog, &box);
    GetPlatform().ShowErrorBox("Die Datei fehlt.");
    if (!box.seen)
        g_source_remove(boxTimer);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.buttons[GTK_RESPONSE_OK], "_OK");
    EXPECT_TRUE(Holds(box.texts, "Die Datei fehlt."));

    // GTK is told the launcher's language in LANGUAGE (the engines get the one the launcher
    // started with: e2e.engine_environment).
    EXPECT_STREQ(std::getenv("LANGUAGE"), "de");
    FollowLanguageInToolkit("");
    UseLanguage("en");
}
