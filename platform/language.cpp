// Catalog loading and the filling in of translated patterns.
#include "platform/language.h"

#include "platform/path_text.h"

#include <wx/translation.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace
{
void LoadCatalogs(wxTranslations* translations)
{
    static bool pathsAdded = false;
    if (!pathsAdded)
    {
        for (const std::string& folder : CatalogFolders())
            wxFileTranslationsLoader::AddCatalogLookupPathPrefix(FileNameToWx(folder));
        pathsAdded = true;
    }
    wxTranslations::Set(translations); // owns it, and deletes the one set before
    translations->AddStdCatalog();
    // The texts in the sources are US English: a user who prefers English gets them as written.
    translations->AddCatalog(kCatalogDomain, wxLANGUAGE_ENGLISH_US);
}

bool IsPlainAscii(const std::string& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
} // namespace

void UseSystemLanguage()
{
    LoadCatalogs(new wxTranslations);
}

void UseLanguage(const wxString& language)
{
    auto* translations = new wxTranslations;
    translations->SetLanguage(language);
    LoadCatalogs(translations);
}

wxString Translate(const char* text)
{
    const wxTranslations* translations = wxTranslations::Get();
    const wxString* translated = translations ? translations->GetTranslatedString(text) : nullptr;
    return translated ? *translated : wxString(text);
}

wxString TranslatePlural(const char* singular, const char* plural, unsigned long n)
{
    const wxTranslations* translations = wxTranslations::Get();
    const wxString* translated =
        translations ? translations->GetTranslatedString(singular, static_cast<unsigned>(n)) : nullptr;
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
                index = std::strtoul(bytes.substr(j, k - j).c_str(), nullptr, 10) - 1;
                j = k + 1;
            }
        }
        if (j < bytes.size() && bytes[j] == 's')
        {
            if (index < inserts.size())
                text += inserts[index];
            next = index + 1;
            i = j;
        }
        else if (bytes[j] == '%')
        {
            text += '%';
            i = j;
        }
        else
            text += bytes[i];
    }
    return text;
}
