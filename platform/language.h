// The user's language: gettext catalogs through the toolkit, chosen by the system locale
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). Without a catalog for it every text stays as written.
// Implemented by platform/language.cpp; CatalogFolders by platform/linux/language.cpp and
// platform/windows/language.cpp.
#pragma once

#include <wx/translation.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// The catalogs' name: <folder>/<language>/LC_MESSAGES/ostrel-launcher.mo.
constexpr const char* kCatalogDomain = "ostrel-launcher";

// The folders holding the launcher's catalogs, first match wins: platform/linux/language.cpp; a
// Windows build gives locale\ beside the .exe in a file of its own. The toolkit's own catalogs
// are found where the toolkit looks for them.
std::vector<std::string> CatalogFolders();

// Where the toolkit's own catalog (wxstd) is installed, looked in after CatalogFolders().
std::vector<std::string> ToolkitCatalogFolders();

// Loads the toolkit's and the launcher's catalogs for SystemLanguage(), and has GTK's own texts
// follow it. Call once, before the first text is shown.
void UseSystemLanguage();

// The language glibc's gettext would show the launcher's texts in, given its catalogs in
// `folders` (first match wins), as a catalog folder's name ("de", "pt_BR"); "" for the texts as
// written. Reads only the environment, the locale's name and whether a few files exist: cheap,
// and callable at any time.
std::string SystemLanguage(const std::vector<std::string>& folders);

// The name glibc gives LC_MESSAGES after setlocale(LC_ALL, "") ("de_DE.UTF-8"), or "C" when that
// call would fail (a locale that is not installed): platform/linux/language.cpp.
std::string MessagesLocale();

// gettext's choice itself: `languageList` is LANGUAGE (nullptr when unset), `messagesLocale` as
// MessagesLocale() gives it, `hasCatalog` whether a catalog folder of that name holds ours. In the
// C locale the texts as written; else each entry of LANGUAGE in turn (or the locale's name), an
// alias of /usr/share/locale/locale.alias replaced by its locale, tried from its most specific
// form to its language alone ("de_AT.UTF-8" -> ... "de_AT" ... "de"); "C" stops the search.
std::string ChooseLanguage(const char* languageList, const std::string& messagesLocale,
                           const std::function<bool(const std::string&)>& hasCatalog);

// The names gettext tries for one entry, most specific first: "de_AT.UTF-8@euro" gives
// "de_AT.UTF-8@euro", "de_AT.utf8@euro", "de_AT@euro", ..., "de_AT", "de.UTF-8", "de.utf8", "de".
std::vector<std::string> GettextVariants(const std::string& name);

// Has GTK's own texts (its dialogs' buttons, the folder chooser) come from GTK's catalogs in
// `language` ("" for English): platform/linux/language.cpp. The engines still get the
// environment the launcher started with.
void FollowLanguageInToolkit(const std::string& language);

// Tests' catalogs, looked in before CatalogFolders().
void AddCatalogFolder(const std::string& folder);

// A catalog (.mo bytes) made safe for the toolkit to read. False, reading nothing, when it is not
// a well-formed catalog: a header, count, offset or length outside `bytes`. Else `checked` holds
// the same catalog without each translation whose printf placeholders differ from its English
// text's (whose English is then shown), and `refused` (when given) those English texts.
bool CheckCatalog(const std::string& bytes, std::string& checked,
                  std::vector<std::string>* refused = nullptr);

// Whether `translation` fills in the same values as `english`: the same printf conversions for the
// same arguments ("%s", "%2$s", "%llu"), in any order.
bool SamePlaceholders(const std::string& english, const std::string& translation);

// The same for the language `language` ("de", "pt_BR"); English as written for "en". For tests
// that look at every shipped language in one process; the catalogs set before are deleted, so no
// data-folder check may be running (between two frames).
void UseLanguage(const wxString& language);

// The translation of `text`, or `text`; and of `singular`/`plural` for `n`. As `_` and `wxPLURAL`,
// but safe on any thread: the toolkit's own lookup keeps each untranslated text per thread until
// exit, and the data-folder checks run on threads of their own.
wxString Translate(const char* text);
wxString TranslatePlural(const char* singular, const char* plural, unsigned long n);

// A translated text as UTF-8 bytes, for texts built as bytes beside paths.
std::string Utf8(const wxString& text);

// `pattern` (translated) with each "%s" replaced by the next value and each "%N$s" by the Nth, as
// bytes. Values are paths and other bytes: they go in unchanged while the pattern is plain ASCII
// (the English texts, byte for byte); into a pattern with other letters they go as UTF-8, so the
// whole text shows in one encoding.
std::string FillIn(const wxString& pattern, std::initializer_list<std::string> values);
