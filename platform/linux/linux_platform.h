// The real Platform. Each method is defined in the platform/linux/ file that does the work:
// cwd.cpp, dialogs.cpp, process.cpp, save.cpp, single_instance.cpp and
// xrandr.cpp; InspectFolder forwards to files.cpp from cwd.cpp.
#pragma once

#include "platform/platform.h"

class LinuxPlatform final : public Platform
{
public:
    bool CurrentDirectory(std::string& dir, std::string& reason) override; // cwd.cpp
    void ShowErrorBox(const std::string& text) override;                   // dialogs.cpp
    bool ChooseFolder(wxDirDialog& dialog, const std::string& startFolder,
                      std::string& folder) override; // dialogs.cpp
    bool ChooseFile(wxFileDialog& dialog, const std::string& start,
                    std::string& file) override; // dialogs.cpp
    bool FindEngine(const std::string& bareName, std::string& found,
                    std::string& reason) override; // process.cpp
    bool StartEngine(const std::string& bareName, const std::string& found,
                     std::string& reason) override; // process.cpp
    void ExitLauncher() override;                   // process.cpp
    bool SaveFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size,
                            std::string& reason) override;
    FolderState InspectFolder(const std::string& path, std::string& reason) override;  // cwd.cpp
    LauncherClaim ClaimLauncherFolder(const std::string& folder) override;             // single_instance.cpp
    void AnswerLaterStarts(std::function<void()> raise) override;                      // single_instance.cpp
    bool GetDisplayAdapter(int index, DisplayAdapter& adapter) override;               // xrandr.cpp
    bool AdapterHasMonitor(const std::string& adapterName, int& errorNumber) override; // xrandr.cpp
    bool GetDisplayMode(int index, DisplayMode& mode) override;                        // xrandr.cpp
};
