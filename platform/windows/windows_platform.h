// The real Platform on Windows. Each method is defined in the file that does the work:
// windows_platform.cpp (current directory, ERROR box, folder and file dialogs, end), display.cpp,
// process.cpp, save.cpp and single_instance.cpp; InspectFolder forwards to files.cpp.
#pragma once

#include "platform/platform.h"

#include <string>

class WindowsPlatform final : public Platform
{
public:
    bool CurrentDirectory(std::string& dir, std::string& reason) override;
    void ShowErrorBox(const std::string& text) override;
    bool ChooseFolder(wxDirDialog& dialog, const std::string& startFolder, std::string& folder) override;
    bool ChooseFile(wxFileDialog& dialog, const std::string& start, std::string& file) override;
    bool FindEngine(const std::string& bareName, std::string& found,
                    std::string& reason) override; // process.cpp
    bool StartEngine(const std::string& bareName, const std::string& found,
                     std::string& reason) override; // process.cpp
    void ExitLauncher() override;
    bool SaveFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size,
                            std::string& reason) override; // save.cpp
    FolderState InspectFolder(const std::string& path, std::string& reason) override;
    LauncherClaim ClaimLauncherFolder(const std::string& folder) override;             // single_instance.cpp
    void AnswerLaterStarts(std::function<void()> raise) override;                      // single_instance.cpp
    bool GetDisplayAdapter(int index, DisplayAdapter& adapter) override;               // display.cpp
    bool AdapterHasMonitor(const std::string& adapterName, int& errorNumber) override; // display.cpp
    bool GetDisplayMode(int index, DisplayMode& mode) override;                        // display.cpp
};

// The text of a system error number (GetLastError), in the system's language, without the
// trailing line break; "error N" when the system has none.
std::string SystemErrorText(unsigned long error);
