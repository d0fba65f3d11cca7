// Filling in translated patterns: the English texts keep their bytes, a translated one shows in one
// encoding, and a translation may reorder what it fills in.
#include "platform/language.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>

#include <algorithm>
#include <cstdint>
#include <utility>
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

// gettext's choice from LANGUAGE and the locale glibc has for LC_MESSAGES, over the shipped
// catalogs. tests/i18n/gettext_choice.sh holds the launcher to the gettext program itself.
TEST(ChooseLanguage, FollowsTheEnvironmentAsGettextDoes)
{
    struct Row
    {
        const char* language; // LANGUAGE; nullptr when unset
        const char* messages; // LC_MESSAGES as glibc has it: "C" when the locale is not installed
        std::string chosen;   // "" for the texts as written
    };
    const Row rows[] = {
        {nullptr, "de_DE.UTF-8", "de"},
        {nullptr, "de_AT.UTF-8", "de"},         // a region falls back to the language
        {nullptr, "pt_BR.UTF-8", "pt_BR"},      // a catalog for the region itself
        {nullptr, "pt_PT.UTF-8", ""},           // but not another region's
        {nullptr, "C", ""},                     // as written, byte for byte
        {nullptr, "C.UTF-8", ""},               // no catalog named C
        {nullptr, "en_GB.UTF-8", ""},           //
        {nullptr, "sr_RS.UTF-8@latin", ""},     //
        {nullptr, "de_DE.UTF-8@euro", "de"},    // a modifier is dropped last but one
        {"cs:de", "de_DE.UTF-8", "cs"},         // LANGUAGE first, in its order
        {"ja:it:de", "de_DE.UTF-8", "it"},      // skipping what has no catalog
        {"en:de", "de_DE.UTF-8", "de"},         // no English catalog: the next language
        {"en_GB:C:de", "de_DE.UTF-8", ""},      // C ends the list
        {"de", "C.UTF-8", "de"},                // C.UTF-8 is not C: LANGUAGE counts
        {"de", "C", ""},                        // LANGUAGE is ignored in the C locale
        {"", "es_ES.UTF-8", "es"},              // empty counts as unset
        {"::fr::", "es_ES.UTF-8", "fr"},        // empty entries skipped
        {"pt_BR.utf8", "de_DE.UTF-8", "pt_BR"}, //
        {"german", "C.UTF-8", "de"},            // an alias of locale.alias
        {"xx", "de_DE.UTF-8", ""},              // nothing that matches: English, not the locale
    };
    const std::vector<std::string> shipped = {"cs", "de", "es", "fr", "it", "pl", "pt_BR", "ru"};
    const auto has = [&](const std::string& language)
    { return std::find(shipped.begin(), shipped.end(), language) != shipped.end(); };
    for (const Row& r : rows)
        EXPECT_EQ(ChooseLanguage(r.language, r.messages, has), r.chosen)
            << (r.language ? r.language : "-") << " " << r.messages;
}

TEST(GettextVariants, MostSpecificFirst)
{
    EXPECT_EQ(GettextVariants("de"), std::vector<std::string>({"de"}));
    EXPECT_EQ(GettextVariants("pt_BR"), std::vector<std::string>({"pt_BR", "pt"}));
    EXPECT_EQ(GettextVariants("de_AT.UTF-8@euro"),
              std::vector<std::string>({"de_AT.UTF-8@euro", "de_AT.utf8@euro", "de_AT@euro", "de.UTF-8@euro",
                                        "de.utf8@euro", "de@euro", "de_AT.UTF-8", "de_AT.utf8", "de_AT",
                                        "de.UTF-8", "de.utf8", "de"}));
    EXPECT_EQ(GettextVariants("ru_RU.koi8r"),
              std::vector<std::string>({"ru_RU.koi8r", "ru_RU", "ru.koi8r", "ru"}));
}

TEST(SamePlaceholders, ComparesTheValuesFilledIn)
{
    struct PlaceholderCase
    {
        const char* english;
        const char* translation;
        bool same;
    };
    const PlaceholderCase cases[] = {
        {"Could not start %s: %s", "%s konnte nicht starten: %s", true},
        {"Could not start %s: %s", "%2$s: %1$s", true}, // reordered
        {"%llu folders looked at", "%llu Ordner durchsucht", true},
        {"100%% of %s", "%s: 100 %%", true},
        {"No placeholder", "Kein Platzhalter", true},
        {"Could not start %s", "%s %s %s %s %s %s %s %s", false}, // eight where one is filled in
        {"Could not start %s", "Konnte nicht starten", false},    // one lost
        {"%llu folders looked at", "%s Ordner", false},           // another type
        {"%llu folders looked at", "%lu Ordner", false},          // another size
        {"%s", "%3$s", false},                                    // an argument never passed
        {"%s and %s", "%1$s und %1$s", false},
        {"%s", "%n", false},
        {"%s", "%s %", false}, // a conversion cut off
    };
    for (const PlaceholderCase& c : cases)
        EXPECT_EQ(SamePlaceholders(c.english, c.translation), c.same) << c.english << " / " << c.translation;
}

// A catalog as msgfmt writes one: little-endian, the header entry first, sorted, no hash table.
std::string MakeCatalog(const std::vector<std::pair<std::string, std::string>>& entries)
{
    const auto put = [](std::string& bytes, std::uint32_t value)
    {
        for (int b = 0; b < 4; ++b)
            bytes += static_cast<char>((value >> (8 * b)) & 0xFF);
    };
    std::string bytes;
    const std::uint32_t n = static_cast<std::uint32_t>(entries.size());
    for (std::uint32_t value : {0x950412deu, 0u, n, 28u, 28 + 8 * n, 0u, 28 + 16 * n})
        put(bytes, value);
    std::string tables[2];
    std::string strings;
    for (int side = 0; side < 2; ++side)
        for (const auto& entry : entries)
        {
            const std::string& s = side == 0 ? entry.first : entry.second;
            put(tables[side], static_cast<std::uint32_t>(s.size()));
            put(tables[side], static_cast<std::uint32_t>(28 + 16 * n + strings.size()));
            strings += s + '\0';
        }
    return bytes + tables[0] + tables[1] + strings;
}

void PutWordAt(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int b = 0; b < 4; ++b)
        bytes[at + b] = static_cast<char>((value >> (8 * b)) & 0xFF);
}

const std::vector<std::pair<std::string, std::string>> kGerman = {
    {"", "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != 1);\n"},
    {"Could not start %s", "%s %s %s %s %s %s %s %s"},
    {"Play", "Spielen"},
    {std::string("%llu folder looked at\0%llu folders looked at", 45),
     std::string("%llu Ordner\0%llu Ordner", 23)},
};

// Gives the toolkit one catalog's bytes, whatever language it asks for.
class BytesLoader : public wxTranslationsLoader
{
public:
    explicit BytesLoader(std::string bytes) : bytes_(std::move(bytes)) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
    {
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(bytes_.data(), bytes_.size()),
                                            domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        wxArrayString languages;
        languages.push_back("de");
        return languages;
    }

private:
    std::string bytes_;
};

TEST(CheckCatalog, RefusesADamagedCatalog)
{
    const std::string good = MakeCatalog(kGerman);
    std::string checked;
    ASSERT_TRUE(CheckCatalog(good, checked));

    struct Damage
    {
        const char* what;
        std::size_t at; // a header word, or an entry of the tables
        std::uint32_t value;
    };
    const std::size_t n = kGerman.size();
    const Damage damages[] = {
        {"a million strings", 8, 1000000},
        {"the originals' table past the end", 12, static_cast<std::uint32_t>(good.size())},
        {"the translations' table past the end", 16, 0xFFFFFFF0u},
        {"a hash table past the end", 20, 0x40000000u},
        {"a text longer than the file", 28 + 8 * 2, 0xFFFFFFFFu},
        {"a text starting past the end", 28 + 8 * n + 8 * 2 + 4, static_cast<std::uint32_t>(good.size())},
        {"a text without its end", 28 + 8 * 2, 8}, // "Play" is 4 bytes: its NUL is not at 8
        {"a revision gettext does not know", 4, 0x00020000u},
        {"another magic number", 0, 0x12345678u},
    };
    for (const Damage& d : damages)
    {
        std::string bytes = good;
        PutWordAt(bytes, d.at, d.value);
        EXPECT_FALSE(CheckCatalog(bytes, checked)) << d.what;
    }
    EXPECT_FALSE(CheckCatalog(good.substr(0, 27), checked)) << "shorter than a header";
    EXPECT_FALSE(CheckCatalog(good.substr(0, good.size() - 10), checked)) << "cut short";
}

TEST(CheckCatalog, LeavesOutTranslationsThatFillInOtherValues)
{
    std::string checked;
    std::vector<std::string> refused;
    ASSERT_TRUE(CheckCatalog(MakeCatalog(kGerman), checked, &refused));
    EXPECT_EQ(refused, std::vector<std::string>({"Could not start %s"}));
    std::vector<std::pair<std::string, std::string>> kept = kGerman;
    kept.erase(kept.begin() + 1);
    EXPECT_EQ(checked, MakeCatalog(kept)); // the rest as it was, for the toolkit to read

    // What the toolkit then reads: the English text where the translation was refused.
    wxTranslations translations;
    translations.SetLoader(new BytesLoader(checked));
    translations.SetLanguage("de");
    ASSERT_TRUE(translations.AddCatalog("ostrel-launcher", wxLANGUAGE_ENGLISH));
    EXPECT_EQ(translations.GetTranslatedString("Could not start %s"), nullptr);
    ASSERT_NE(translations.GetTranslatedString("Play"), nullptr);
    EXPECT_EQ(*translations.GetTranslatedString("Play"), "Spielen");
    ASSERT_NE(translations.GetTranslatedString("%llu folder looked at", 2), nullptr);
    EXPECT_EQ(*translations.GetTranslatedString("%llu folder looked at", 2), "%llu Ordner");
}

// No catalog is loaded in the unit tests: every text is its English self.
TEST(Translate, WithoutACatalogGivesTheTextAsWritten)
{
    EXPECT_EQ(Translate("Setup Brannox"), "Setup Brannox");
    EXPECT_EQ(TranslatePlural("%s problem:", "%s problems:", 1), "%s problem:");
    EXPECT_EQ(TranslatePlural("%s problem:", "%s problems:", 2), "%s problems:");
}
} // namespace
