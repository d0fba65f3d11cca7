// Conversions between file-system bytes and toolkit strings on Windows: the bytes are in the
// system's ANSI code page, as the C runtime's 8-bit functions and the engines take them.
#include "platform/path_text.h"

#include <windows.h>

namespace
{
wxString FromAnsi(const std::string& bytes)
{
    const int length = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
    if (size <= 0)
        return wxString();
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, text.data(), size);
    return wxString(text);
}
} // namespace

wxString BytesToDisplay(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    wxString text = FromAnsi(bytes);
    return text.empty() ? wxString::From8BitData(bytes.data(), bytes.size()) : text;
}

// The dialog's folder has already been made representable (WindowsPlatform::ChooseFolder).
std::string FolderToBytes(const wxString& folder)
{
    const std::wstring text = folder.ToStdWstring();
    if (text.empty())
        return std::string();
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::string();
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

wxString FileNameToWx(const std::string& bytes)
{
    return BytesToDisplay(bytes);
}
