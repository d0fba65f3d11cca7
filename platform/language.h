// The user's language: gettext catalogs through the toolkit, chosen by the system locale
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). Without a catalog for it every text stays as written.
// Implemented by platform/language.cpp; CatalogFolders by platform/linux/language.cpp and
// platform/windows/language.cpp.
#pragma once

#include <wx/translation.h>

#include <initializer_list>
#include <string>
#include <vector>

// The catalogs' name: <folder>/<language>/LC_MESSAGES/ostrel-launcher.mo.
constexpr const char* kCatalogDomain = "ostrel-launcher";

// The folders holding the launcher's catalogs, first match wins: platform/linux/language.cpp; a
// Windows build gives locale\ beside the .exe in a file of its own. The toolkit's own catalogs
// are found where the toolkit looks for them.
std::vector<std::string> CatalogFolders();

// Loads the toolkit's and the launcher's catalogs for the language the system locale asks for.
// Call once, before the first text is shown.
void UseSystemLanguage();

// The languages the user asks for, first choice first, as gettext reads them: the locale is the
// first set of LC_ALL, LC_MESSAGES and LANG; in the C locale {"C"}, else the list in LANGUAGE
// ("de_AT:de:en"), else the locale's language ("de_DE.UTF-8" gives "de_DE").
std::vector<std::string> PreferredLanguages(const char* language, const char* lcAll, const char* lcMessages,
                                            const char* lang);

// The first preferred language a catalog is `available` for ("de_AT" takes "de", not another
// region), or "" for the texts as written: English, C, or nothing that matches.
std::string ChooseLanguage(const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available);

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
