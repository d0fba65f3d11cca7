// The real Platform. Each method is defined in the linux_*.cpp file that does the work:
// linux_cwd.cpp, linux_dialogs.cpp, linux_process.cpp, linux_save.cpp, linux_single_instance.cpp and
// linux_xrandr.cpp; InspectFolder forwards to files.cpp from linux_cwd.cpp.
#pragma once

#include "platform/platform.h"

class LinuxPlatform final : public Platform
{
public:
    bool CurrentDirectory(std::string& dir, std::string& reason) override;       // linux_cwd.cpp
    void ShowErrorBox(const std::string& text) override;                         // linux_dialogs.cpp
    bool ChooseFolder(wxDirDialog& dialog, wxString& folder) override;           // linux_dialogs.cpp
    bool StartEngine(const std::string& bareName, std::string& reason) override; // linux_process.cpp
    void ExitLauncher() override;                                                // linux_process.cpp
    bool SaveFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size,
                            std::string& reason) override;
    FolderState InspectFolder(const std::string& path, std::string& reason) override; // linux_cwd.cpp
    LauncherClaim ClaimLauncherFolder(const std::string& folder) override; // linux_single_instance.cpp
    void AnswerLaterStarts(std::function<void()> raise) override;          // linux_single_instance.cpp
    bool GetDisplayAdapter(int index, DisplayAdapter& adapter) override;   // linux_xrandr.cpp
    bool AdapterHasMonitor(const std::string& adapterName, int& errorNumber) override; // linux_xrandr.cpp
    bool GetDisplayMode(int index, DisplayMode& mode) override;                        // linux_xrandr.cpp
};
