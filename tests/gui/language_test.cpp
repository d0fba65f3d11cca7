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

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/translation.h>

#include <cstdlib>
#include <string>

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
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(OSTREL_TEST_LOCALE_DIR);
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
