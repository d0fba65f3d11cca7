// Catalog loading and the filling in of translated patterns.
#include "platform/language.h"

#include "platform/path_text.h"

#include <wx/arrstr.h>
#include <wx/translation.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace
{
std::vector<std::string>& TestFolders()
{
    static std::vector<std::string> folders;
    return folders;
}

// Where the catalogs are looked for: tests' own, the launcher's, then the toolkit's (its
// installation's share/locale, where the toolkit itself looks).
std::vector<std::string> AllCatalogFolders()
{
    std::vector<std::string> folders = TestFolders();
    for (const std::string& folder : CatalogFolders())
        folders.push_back(folder);
    for (const std::string& folder : ToolkitCatalogFolders())
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    return folders;
}

std::string CatalogFile(const std::string& folder, const std::string& language, const std::string& domain)
{
    return folder + "/" + language + "/LC_MESSAGES/" + domain + ".mo";
}

bool IsFile(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// At most a few megabytes: a catalog, not whatever a name points at.
bool ReadCatalogBytes(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad() && bytes.size() <= 16u * 1024 * 1024;
}

// The catalogs through CheckCatalog: a damaged one is not loaded (its texts stay English), and a
// translation that would fill in other values than its English text is left out.
class CheckedCatalogLoader : public wxTranslationsLoader
{
public:
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& language) override
    {
        for (const std::string& folder : AllCatalogFolders())
        {
            const std::string path = CatalogFile(folder, language.utf8_string(), domain.utf8_string());
            if (!IsFile(path))
                continue;
            std::string bytes;
            std::string checked;
            if (!ReadCatalogBytes(path, bytes) || !CheckCatalog(bytes, checked))
                return nullptr; // the first found is the one gettext would read: no other stands in
            return wxMsgCatalog::CreateFromData(
                wxScopedCharBuffer::CreateNonOwned(checked.data(), checked.size()), domain);
        }
        return nullptr;
    }

    wxArrayString GetAvailableTranslations(const wxString& domain) const override
    {
        wxArrayString languages;
        for (const std::string& folder : AllCatalogFolders())
        {
            wxDir dir;
            if (!wxDirExists(FileNameToWx(folder)) || !dir.Open(FileNameToWx(folder)))
                continue;
            wxString name;
            for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name))
                if (IsFile(CatalogFile(folder, name.utf8_string(), domain.utf8_string())) &&
                    languages.Index(name) == wxNOT_FOUND)
                    languages.push_back(name);
        }
        return languages;
    }
};

// `language` ("de", "pt_BR"; "en" for the texts as written) for the toolkit's catalog and ours.
// False when ours is there but could not be used (damaged): the texts are then English.
bool LoadCatalogs(const wxString& language)
{
    auto* translations = new wxTranslations;
    translations->SetLoader(new CheckedCatalogLoader);
    translations->SetLanguage(language);
    wxTranslations::Set(translations); // owns it, and deletes the one set before
    if (language == "en")
    {
        translations->AddStdCatalog();
        return true;
    }
    if (translations->AddCatalog(kCatalogDomain, wxLANGUAGE_ENGLISH)) // the sources' language
    {
        translations->AddStdCatalog();
        return true;
    }
    auto* english = new wxTranslations;
    english->SetLoader(new CheckedCatalogLoader);
    english->SetLanguage("en");
    wxTranslations::Set(english);
    return false;
}

bool IsPlainAscii(const std::string& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// /usr/share/locale/locale.alias, as glibc reads it: "name value" lines, '#' comments.
std::string ExpandAlias(const std::string& name)
{
    static const std::vector<std::pair<std::string, std::string>> aliases = []
    {
        std::vector<std::pair<std::string, std::string>> table;
        std::ifstream in("/usr/share/locale/locale.alias");
        std::string line;
        while (std::getline(in, line))
        {
            std::istringstream words(line);
            std::string alias;
            std::string value;
            if (words >> alias >> value && alias[0] != '#')
                table.emplace_back(alias, value);
        }
        return table;
    }();
    for (const auto& entry : aliases)
        if (strcasecmp(entry.first.c_str(), name.c_str()) == 0)
            return entry.second;
    return name;
}

// glibc's normalised codeset: letters lowered and digits kept, "iso" before one of digits alone.
std::string NormalisedCodeset(const std::string& codeset)
{
    std::string normal;
    bool onlyDigits = true;
    for (char c : codeset)
        if (std::isalnum(static_cast<unsigned char>(c)))
        {
            onlyDigits = onlyDigits && std::isdigit(static_cast<unsigned char>(c));
            normal += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    return onlyDigits ? "iso" + normal : normal;
}

// One printf conversion's argument type: its length modifier and the kind of its conversion
// ("s", "i" for d and i, "u" for o, u, x, X, ...); "?" and the character for anything else.
using Placeholders = std::map<unsigned long, std::string>;

void Add(Placeholders& found, unsigned long index, const std::string& type)
{
    auto it = found.find(index);
    if (it == found.end())
        found[index] = type;
    else if (it->second != type)
        it->second = "conflict";
}

Placeholders PlaceholdersOf(const std::string& text)
{
    Placeholders found;
    unsigned long next = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
            continue;
        std::size_t j = i + 1;
        if (j < text.size() && text[j] == '%')
        {
            i = j;
            continue;
        }
        unsigned long index = next;
        std::size_t k = j;
        while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])))
            ++k;
        if (k > j && k < text.size() && text[k] == '$')
        {
            index = std::strtoul(text.substr(j, k - j).c_str(), nullptr, 10);
            j = k + 1;
        }
        while (j < text.size() && std::strchr("-+ #0'I", text[j]) != nullptr)
            ++j;
        for (int part = 0; part < 2; ++part) // width, then precision
        {
            if (part == 1)
            {
                if (j >= text.size() || text[j] != '.')
                    break;
                ++j;
            }
            if (j < text.size() && text[j] == '*')
            {
                Add(found, next++, "i");
                ++j;
            }
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                ++j;
        }
        std::string length;
        while (j < text.size() && std::strchr("hlLqjzt", text[j]) != nullptr)
            length += text[j++];
        if (j >= text.size())
        {
            Add(found, index, "?end");
            break;
        }
        const char conversion = text[j];
        std::string kind;
        if (conversion == 'd' || conversion == 'i')
            kind = "i";
        else if (std::strchr("ouxX", conversion) != nullptr)
            kind = "u";
        else if (std::strchr("eEfFgGaA", conversion) != nullptr)
            kind = "f";
        else if (std::strchr("scpnCS", conversion) != nullptr)
            kind = std::string(1, conversion);
        else
            kind = std::string("?") + conversion;
        Add(found, index, length + kind);
        next = index + 1;
        i = j;
    }
    return found;
}

std::uint32_t Word(const std::string& bytes, std::size_t at, bool swapped)
{
    std::uint32_t value = 0;
    for (int b = 0; b < 4; ++b)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + b]))
                 << (swapped ? 24 - 8 * b : 8 * b);
    return value;
}

void PutWord(std::string& bytes, std::uint32_t value)
{
    for (int b = 0; b < 4; ++b)
        bytes += static_cast<char>((value >> (8 * b)) & 0xFF);
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// A translation (its forms, '\0' apart) fits its English (msgid, and msgid_plural '\0' apart).
bool TranslationFits(const std::string& english, const std::string& translation)
{
    std::vector<std::string> ids = Split(english, '\0');
    const std::size_t context = ids[0].find('\x04');
    if (context != std::string::npos)
        ids[0] = ids[0].substr(context + 1);
    for (const std::string& form : Split(translation, '\0'))
    {
        bool fits = false;
        for (const std::string& id : ids)
            fits = fits || SamePlaceholders(id, form);
        if (!fits)
            return false;
    }
    return true;
}
} // namespace

void AddCatalogFolder(const std::string& folder)
{
    TestFolders().push_back(folder);
}

std::vector<std::string> GettextVariants(const std::string& name)
{
    // language[_territory][.codeset][@modifier]
    const std::size_t at = name.find('@');
    const std::string modifier = at == std::string::npos ? "" : name.substr(at);
    const std::string head = name.substr(0, at);
    const std::size_t dot = head.find('.');
    const std::string codeset = dot == std::string::npos ? "" : head.substr(dot + 1);
    const std::string place = head.substr(0, dot);
    const std::size_t underscore = place.find('_');
    const std::string language = place.substr(0, underscore);
    const std::string territory = underscore == std::string::npos ? "" : place.substr(underscore);
    const std::string normal = codeset.empty() ? "" : NormalisedCodeset(codeset);

    std::vector<std::string> variants;
    for (bool withModifier : {true, false})
        for (bool withTerritory : {true, false})
            for (int codesetForm : {0, 1, 2}) // as given, normalised, none
            {
                if ((withModifier && modifier.empty()) || (withTerritory && territory.empty()))
                    continue;
                if (codesetForm < 2 && codeset.empty())
                    continue;
                if (codesetForm == 1 && normal == codeset)
                    continue;
                std::string variant = language + (withTerritory ? territory : "");
                if (codesetForm == 0)
                    variant += "." + codeset;
                else if (codesetForm == 1)
                    variant += "." + normal;
                variants.push_back(variant + (withModifier ? modifier : ""));
            }
    return variants;
}

std::string ChooseLanguage(const char* languageList, const std::string& messagesLocale,
                           const std::function<bool(const std::string&)>& hasCatalog)
{
    // In the C locale LANGUAGE is ignored: the texts as written.
    if (messagesLocale == "C" || messagesLocale == "POSIX")
        return std::string();
    const std::string list =
        languageList != nullptr && *languageList != '\0' ? std::string(languageList) : messagesLocale;
    for (const std::string& entry : Split(list, ':'))
    {
        if (entry.empty())
            continue;
        if (entry == "C" || entry == "POSIX")
            return std::string();
        for (const std::string& variant : GettextVariants(ExpandAlias(entry)))
            if (hasCatalog(variant))
                return variant;
    }
    return std::string();
}

std::string SystemLanguage(const std::vector<std::string>& folders)
{
    return ChooseLanguage(std::getenv("LANGUAGE"), MessagesLocale(),
                          [&](const std::string& language)
                          {
                              if (language.find('/') != std::string::npos)
                                  return false;
                              for (const std::string& folder : folders)
                                  if (IsFile(CatalogFile(folder, language, kCatalogDomain)))
                                      return true;
                              return false;
                          });
}

void UseSystemLanguage()
{
    std::vector<std::string> folders = TestFolders();
    for (const std::string& folder : CatalogFolders())
        folders.push_back(folder);
    const std::string chosen = SystemLanguage(folders);
    const bool loaded = LoadCatalogs(chosen.empty() ? wxString("en") : wxString::FromUTF8(chosen));
    FollowLanguageInToolkit(loaded ? chosen : std::string());
}

void UseLanguage(const wxString& language)
{
    LoadCatalogs(language);
}

bool SamePlaceholders(const std::string& english, const std::string& translation)
{
    return PlaceholdersOf(english) == PlaceholdersOf(translation);
}

bool CheckCatalog(const std::string& bytes, std::string& checked, std::vector<std::string>* refused)
{
    constexpr std::uint32_t kMagic = 0x950412de;
    if (bytes.size() < 28)
        return false;
    const bool swapped = Word(bytes, 0, false) != kMagic;
    if (swapped && Word(bytes, 0, true) != kMagic)
        return false;
    if ((Word(bytes, 4, swapped) >> 16) > 1) // a major revision gettext does not know
        return false;
    const std::uint64_t size = bytes.size();
    const std::uint64_t count = Word(bytes, 8, swapped);
    const std::uint64_t originals = Word(bytes, 12, swapped);
    const std::uint64_t translations = Word(bytes, 16, swapped);
    const std::uint64_t hashSize = Word(bytes, 20, swapped);
    const std::uint64_t hashOffset = Word(bytes, 24, swapped);
    if (originals + 8 * count > size || translations + 8 * count > size ||
        (hashSize != 0 && hashOffset + 4 * hashSize > size))
        return false;
    // Each text within the file, with the terminating NUL gettext writes after it.
    const auto text = [&](std::uint64_t table, std::uint64_t i, std::string& out)
    {
        const std::uint64_t length = Word(bytes, table + 8 * i, swapped);
        const std::uint64_t offset = Word(bytes, table + 8 * i + 4, swapped);
        if (offset + length + 1 > size || bytes[offset + length] != '\0')
            return false;
        out.assign(bytes, offset, length);
        return true;
    };
    std::vector<std::pair<std::string, std::string>> kept;
    for (std::uint64_t i = 0; i < count; ++i)
    {
        std::string english;
        std::string translation;
        if (!text(originals, i, english) || !text(translations, i, translation))
            return false;
        if (english.empty() || TranslationFits(english, translation))
            kept.emplace_back(english, translation);
        else if (refused != nullptr)
            refused->push_back(english);
    }

    // The same catalog without the refused: no hash table, which the toolkit does not read.
    checked.clear();
    PutWord(checked, kMagic);
    PutWord(checked, 0);
    PutWord(checked, static_cast<std::uint32_t>(kept.size()));
    const std::uint32_t tables = 28;
    PutWord(checked, tables);
    PutWord(checked, static_cast<std::uint32_t>(tables + 8 * kept.size()));
    PutWord(checked, 0);
    PutWord(checked, static_cast<std::uint32_t>(tables + 16 * kept.size()));
    std::string strings;
    std::string originalTable;
    std::string translationTable;
    const std::size_t stringsStart = tables + 16 * kept.size();
    for (int side = 0; side < 2; ++side)
        for (const auto& entry : kept)
        {
            const std::string& s = side == 0 ? entry.first : entry.second;
            PutWord(side == 0 ? originalTable : translationTable, static_cast<std::uint32_t>(s.size()));
            PutWord(side == 0 ? originalTable : translationTable,
                    static_cast<std::uint32_t>(stringsStart + strings.size()));
            strings += s;
            strings += '\0';
        }
    checked += originalTable + translationTable + strings;
    return true;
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
