// Catalog loading and the filling in of translated patterns.
#include "platform/language.h"

#include "platform/path_text.h"

#include <wx/arrstr.h>
#include <wx/translation.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace
{
void AddCatalogFolders()
{
    // The static flag adds the prefixes once per process, however often UseSystemLanguage or
    // UseLanguage runs. CatalogFolders() is read at that first call only.
    static bool added = false;
    if (added)
        return;
    for (const std::string& folder : CatalogFolders())
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(FileNameToWx(folder));
    added = true;
}

// `language` ("de", "pt_BR"; "en" for the texts as written) for the toolkit's catalog and ours.
void LoadCatalogs(wxTranslations* translations, const wxString& language)
{
    // The language is set before the catalogs are added, so both loads look for that language's
    // files.
    translations->SetLanguage(language);
    wxTranslations::Set(translations); // owns it, and deletes the one set before
    translations->AddStdCatalog();
    // Marking the message ids as English means a request for "en" loads no catalog and shows the
    // texts as written.
    translations->AddCatalog(kCatalogDomain, wxLANGUAGE_ENGLISH); // the sources' language
}

// "de_DE.UTF-8@euro" -> "de_DE".
std::string LanguageOf(const std::string& locale)
{
    // A name with neither '.' nor '@' is returned whole.
    return locale.substr(0, locale.find_first_of(".@"));
}

bool IsEnglish(const std::string& language)
{
    // The C locale counts as English. "en_GB" matches by prefix, while "eng" does not.
    return language == "C" || language == "POSIX" || language == "en" || language.rfind("en_", 0) == 0;
}

bool IsPlainAscii(const std::string& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
} // namespace

std::vector<std::string> PreferredLanguages(const char* language, const char* lcAll, const char* lcMessages,
                                            const char* lang)
{
    std::string locale;
    // LC_ALL, then LC_MESSAGES, then LANG: the first that is set and non-empty gives the locale.
    // In the C locale LANGUAGE is ignored.
    for (const char* value : {lcAll, lcMessages, lang})
        if (value != nullptr && *value != '\0')
        {
            locale = value;
            break;
        }
    locale = LanguageOf(locale);
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return {"C"};
    std::vector<std::string> preferred;
    if (language != nullptr)
    {
        std::string list = language;
        // Running to start == size lets the entry after the last ':' be read. Empty entries fail
        // end > start. For "de::fr" the pushes are "de", then nothing, then "fr", and the loop
        // stops once start passes the size.
        for (std::size_t start = 0; start <= list.size();)
        {
            const std::size_t end = std::min(list.find(':', start), list.size());
            if (end > start)
                preferred.push_back(LanguageOf(list.substr(start, end - start)));
            start = end + 1;
        }
    }
    // With LANGUAGE unset or only colons, the locale's language decides alone. For example, LANG
    // "fr_FR.UTF-8" gives {"fr_FR"}.
    if (preferred.empty())
        preferred.push_back(locale);
    return preferred;
}

std::string ChooseLanguage(const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available)
{
    const auto has = [&](const std::string& language)
    { return std::find(available.begin(), available.end(), language) != available.end(); };
    // Order matters: an English or C entry ends the search with "" even if later entries have
    // catalogs. "pt_BR" with only "pt" available gives "pt".
    for (const std::string& language : preferred)
    {
        if (IsEnglish(language))
            return std::string();
        if (has(language))
            return language;
        const std::string base = language.substr(0, language.find('_'));
        if (has(base))
            return base;
    }
    return std::string();
}

void UseSystemLanguage()
{
    AddCatalogFolders();
    // The object passes to the toolkit in LoadCatalogs, which deletes the previous one.
    auto* translations = new wxTranslations;
    const std::vector<std::string> preferred = PreferredLanguages(
        std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    // English first needs no list of the catalogs there are (a walk of every locale folder).
    std::vector<std::string> available;
    if (!preferred.empty() && !IsEnglish(preferred.front()))
        for (const wxString& language : translations->GetAvailableTranslations(kCatalogDomain))
            available.push_back(language.utf8_string());
    const std::string chosen = ChooseLanguage(preferred, available);
    // An empty choice loads "en", which the English marking turns into the texts as written.
    LoadCatalogs(translations, chosen.empty() ? wxString("en") : wxString::FromUTF8(chosen));
}

void UseLanguage(const wxString& language)
{
    AddCatalogFolders();
    LoadCatalogs(new wxTranslations, language);
}

wxString Translate(const char* text)
{
    const wxTranslations* translations = wxTranslations::Get();
    // With no translations object set, or no entry for the text, the text is returned as given.
    const wxString* translated = translations ? translations->GetTranslatedString(text) : nullptr;
    return translated ? *translated : wxString(text);
}

wxString TranslatePlural(const char* singular, const char* plural, unsigned long n)
{
    const wxTranslations* translations = wxTranslations::Get();
    const wxString* translated =
        translations ? translations->GetTranslatedString(singular, static_cast<unsigned>(n)) : nullptr;
    // The catalog's plural rule picks the form for n. Without a translation, the English rule
    // applies: only 1 takes the singular.
    return translated ? *translated : wxString(n == 1 ? singular : plural);
}

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

std::string FillIn(const wxString& pattern, std::initializer_list<std::string> values)
{
    const std::string bytes = Utf8(pattern);
    const bool ascii = IsPlainAscii(bytes);
    std::vector<std::string> inserts;
    for (const std::string& value : values)
        inserts.push_back(ascii || IsPlainAscii(value) ? value : Utf8(BytesToDisplay(value)));

    std::string text;
    std::size_t next = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        // A '%' that ends the pattern is copied as it is.
        if (bytes[i] != '%' || i + 1 == bytes.size())
        {
            text += bytes[i];
            continue;
        }
        std::size_t j = i + 1;
        std::size_t index = next;
        if (std::isdigit(static_cast<unsigned char>(bytes[j])))
        {
            std::size_t k = j;
            while (k < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[k])))
                ++k;
            if (k < bytes.size() && bytes[k] == '$')
            {
                // Positions are 1-based: "%2$s in %1$s" with {"a", "b"} gives "b in a".
                index = std::strtoul(bytes.substr(j, k - j).c_str(), nullptr, 10) - 1;
                j = k + 1;
            }
        }
        if (j < bytes.size() && bytes[j] == 's')
        {
            // An index past the values inserts nothing, but the placeholder is still consumed.
            if (index < inserts.size())
                text += inserts[index];
            // A later plain "%s" follows the last numbered one: "%2$s %s" with {"a", "b", "c"}
            // gives "b c".
            next = index + 1;
            i = j;
        }
        else if (bytes[j] == '%')
        {
            // "%%" gives one '%'. Any other '%' is copied, and the bytes after it are read
            // normally.
            text += '%';
            i = j;
        }
        else
            text += bytes[i];
    }
    return text;
}
