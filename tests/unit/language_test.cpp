// Filling in translated patterns: the English texts keep their bytes, a translated one shows in one
// encoding, and a translation may reorder what it fills in.
#include "platform/language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The choice gettext programs make from the environment, over the shipped catalogs.
TEST(ChooseLanguage, FollowsTheEnvironmentAsGettextDoes)
{
    struct Row
    {
        const char* language; // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; nullptr when unset
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::string chosen; // "" for the texts as written
    };
    const Row rows[] = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, nullptr, "de_AT.UTF-8", "de"},             // a region falls back to the language
        {nullptr, nullptr, nullptr, "pt_BR.UTF-8", "pt_BR"},          // a catalog for the region itself
        {nullptr, nullptr, nullptr, "pt_PT.UTF-8", ""},               // but not another region's
        {nullptr, nullptr, nullptr, "C", ""},                         // as written, byte for byte
        {nullptr, nullptr, nullptr, "C.UTF-8", ""},                   //
        {nullptr, nullptr, nullptr, nullptr, ""},                     // no locale at all
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", ""},               // no catalog: English
        {nullptr, nullptr, nullptr, "en_GB.UTF-8", ""},               //
        {nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr"},       // LC_MESSAGES before LANG
        {nullptr, "pl_PL.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "pl"}, // LC_ALL before both
        {nullptr, "", nullptr, "ru_RU.UTF-8", "ru"},                  // empty counts as unset
        {"cs:de", nullptr, nullptr, "de_DE.UTF-8", "cs"},             // LANGUAGE first, in its order
        {"ja:it:de", nullptr, nullptr, "de_DE.UTF-8", "it"},          // skipping what has no catalog
        {"en_GB:de", nullptr, nullptr, "de_DE.UTF-8", ""},            // English preferred
        {"de", nullptr, nullptr, "C.UTF-8", ""},                      // LANGUAGE is ignored in the C locale
        {"", nullptr, nullptr, "es_ES.UTF-8", "es"},
        {nullptr, nullptr, nullptr, "sr_RS.UTF-8@latin", ""},
    };
    const std::vector<std::string> shipped = {"cs", "de", "es", "fr", "it", "pl", "pt_BR", "ru"};
    for (const Row& r : rows)
        EXPECT_EQ(ChooseLanguage(PreferredLanguages(r.language, r.lcAll, r.lcMessages, r.lang), shipped),
                  r.chosen)
            << (r.language ? r.language : "-") << " " << (r.lcAll ? r.lcAll : "-") << " "
            << (r.lcMessages ? r.lcMessages : "-") << " " << (r.lang ? r.lang : "-");
}

// No catalog is loaded in the unit tests: every text is its English self.
TEST(Translate, WithoutACatalogGivesTheTextAsWritten)
{
    EXPECT_EQ(Translate("Setup Brannox"), "Setup Brannox");
    EXPECT_EQ(TranslatePlural("%s problem:", "%s problems:", 1), "%s problem:");
    EXPECT_EQ(TranslatePlural("%s problem:", "%s problems:", 2), "%s problems:");
}
} // namespace
