// The real platform on Windows: the current directory, the ERROR box, the folder and file dialogs and the
// launcher's end.
#include "platform/windows/windows_platform.h"

#include "platform/path_text.h"
#include "platform/windows/folders.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>

// After the toolkit's headers: windows.h defines macros over some of their names.
#include <windows.h>

#include <vector>

std::string SystemErrorText(unsigned long error)
{
    char* text = nullptr;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 && text != nullptr ? std::string(text, length) : std::string();
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' ||
                                message.back() == '.'))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(error) : message;
}

FolderState WindowsPlatform::InspectFolder(const std::string& path, std::string& reason)
{
    return ::InspectFolder(path, reason);
}

// In the ANSI code page, as the engines and the settings files take it; the buffer grows until
// the whole path fits.
bool WindowsPlatform::CurrentDirectory(std::string& dir, std::string& reason)
{
    std::vector<char> buffer(MAX_PATH);
    for (;;)
    {
        const DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0)
        {
            reason = SystemErrorText(GetLastError());
            return false;
        }
        if (length < buffer.size())
        {
            dir.assign(buffer.data(), length);
            return true;
        }
        buffer.resize(length);
    }
}

// The system's own box: no owner window, "ERROR", one OK button, no icon.
void WindowsPlatform::ShowErrorBox(const std::string& text)
{
    MessageBoxA(nullptr, text.c_str(), "ERROR", MB_OK);
}

// The folder is stored in the ANSI code page: one the code page cannot name is taken by its short
// name, or refused here, before anything is stored.
bool WindowsPlatform::ChooseFolder(wxDirDialog& dialog, const std::string& startFolder, std::string& folder)
{
    if (!startFolder.empty())
        dialog.SetPath(FileNameToWx(startFolder));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    std::string ansi;
    std::string reason;
    if (!AnsiPathOf(dialog.GetPath().ToStdWstring(), ansi, reason))
    {
        ShowErrorBox(reason);
        return false;
    }
    folder = ansi;
    return true;
}

// The same for a file: its name in the ANSI code page, or its short name, or refused.
bool WindowsPlatform::ChooseFile(wxFileDialog& dialog, const std::string& start, std::string& file)
{
    if (!start.empty())
        dialog.SetPath(FileNameToWx(start));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    std::string reason;
    if (!AnsiPathOf(dialog.GetPath().ToStdWstring(), file, reason))
    {
        ShowErrorBox(reason);
        return false;
    }
    return true;
}

void WindowsPlatform::ExitLauncher()
{
    wxExit();
}
