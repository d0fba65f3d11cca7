// Filling in translated patterns: the English texts keep their bytes, a translated one shows in one
// encoding, and a translation may reorder what it fills in.
#include "platform/language.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct Case
{
    const char* name;
    const char* pattern; // UTF-8, as a catalog gives it
    std::string first;
    std::string second;
    std::string expected;
};

TEST(FillIn, PutsTheValuesWhereThePatternSays)
{
    const Case cases[] = {
        {"in order", "Could not start %s: %s", "Brannox", "denied", "Could not start Brannox: denied"},
        {"reordered", "%2$s: %1$s", "one", "two", "two: one"},
        {"a value twice", "%1$s and %1$s", "a", "b", "a and a"},
        {"percent sign", "100%% of %s", "x", "", "100% of x"},
        {"too few values", "%s and %s and %s", "a", "b", "a and b and "},
        // English patterns are ASCII: a path's bytes go in as they are, as before translations.
        {"English, Latin-1 path", "Missing %s in the data folder.", "/g/Spiel\xE9", "",
         "Missing /g/Spiel\xE9 in the data folder."},
        // A translated pattern: the same path as UTF-8, so the text is one encoding.
        {"German, Latin-1 path", "%s fehlt im Datenordner – %s", "/g/Spiel\xE9", "x",
         "/g/Spiel\xC3\xA9 fehlt im Datenordner – x"},
        {"German, UTF-8 path", "%s fehlt im Datenordner – %s", "/g/Spiel\xC3\xA9", "x",
         "/g/Spiel\xC3\xA9 fehlt im Datenordner – x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillIn(wxString::FromUTF8(c.pattern), {c.first, c.second}), c.expected) << c.name;
}

// No catalog is loaded in the unit tests: every text is its English self.
TEST(Translate, WithoutACatalogGivesTheTextAsWritten)
{
    EXPECT_EQ(Translate("Setup Brannox"), "Setup Brannox");
    EXPECT_EQ(TranslatePlural("%s problem:", "%s problems:", 1), "%s problem:");
    EXPECT_EQ(TranslatePlural("%s problem:", "%s problems:", 2), "%s problems:");
}
} // namespace
