// Folder names the ANSI code page can hold, or their short names.
#include "platform/windows/folders.h"

#include <windows.h>

#include <vector>

namespace
{
// False when some character has no exact form in the code page: the conversion would put '?' or
// a look-alike in its place, and the engine would open another folder or none.
bool ToAnsiExactly(const std::wstring& text, std::string& ansi)
{
    if (text.empty())
    {
        ansi.clear();
        return true;
    }
    BOOL usedDefault = FALSE;
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0,
                                         nullptr, &usedDefault);
    if (size <= 0 || usedDefault)
        return false;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, bytes.data(), size, nullptr,
                        &usedDefault);
    if (usedDefault)
        return false;
    // Converting back must give the same text: some code pages map distinct characters to one byte.
    const int back = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    std::wstring roundTrip(static_cast<std::size_t>(back > 0 ? back : 0), L'\0');
    if (back <= 0 ||
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, roundTrip.data(), back) !=
            back ||
        roundTrip != text)
        return false;
    ansi = std::move(bytes);
    return true;
}
} // namespace

std::wstring WideOf(const std::string& bytes, unsigned codePage)
{
    if (bytes.empty())
        return std::wstring();
    const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    const int length = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(codePage, flags, bytes.data(), length, nullptr, 0);
    if (size <= 0)
        return std::wstring();
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, flags, bytes.data(), length, text.data(), size);
    return text;
}

bool AnsiPathOf(const std::wstring& path, std::string& ansi, std::string& reason)
{
    if (ToAnsiExactly(path, ansi))
        return true;
    const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (size > 0)
    {
        std::vector<wchar_t> shortName(size);
        const DWORD length = GetShortPathNameW(path.c_str(), shortName.data(), size);
        if (length > 0 && length < size && ToAnsiExactly(std::wstring(shortName.data(), length), ansi))
            return true;
    }
    reason = "The folder's name has characters that the engines cannot read on this system, and the "
             "drive gives it no short name. Rename the folder, or move the game data to a folder "
             "whose name has only characters of the system's language.";
    return false;
}
