// Conversions between file-system bytes and toolkit strings.
#include "platform/path_text.h"

#include <wx/filename.h>

// Bytes that are not valid UTF-8 give an empty result, so they are shown one character per byte
// instead.
wxString BytesToDisplay(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty())
        text = wxString::From8BitData(bytes.data(), bytes.size());
    return text;
}

std::string FolderToBytes(const wxString& folder)
{
    // A null buffer means conversion to the file-name encoding failed, giving an empty string.
    const wxCharBuffer bytes = folder.fn_str();
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

wxString FileNameToWx(const std::string& bytes)
{
    // An empty result from the file-name conversion falls back to BytesToDisplay.
    wxString name(bytes.c_str(), *wxConvFileName);
    return name.empty() ? BytesToDisplay(bytes) : name;
}
