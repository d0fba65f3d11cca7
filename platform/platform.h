// The seam the tests replace: whatever a test replaces of the operating system is a method here,
// installed for one scope (tests/fakes/fake_platform.h). The other roads to the machine are the
// OpenAL table (audio_probe.h) and plain functions the build links in (docs/design.md).
// Implemented by platform/platform.cpp; the real platform is system/real_platform.h's
// (LinuxPlatform across platform/linux/, WindowsPlatform across platform/windows/).
#pragma once

#include "platform/files.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class wxDirDialog;
class wxFileDialog;
class wxString;

// A display mode as the system reports it; refresh rate in whole Hz, 0 when unknown.
struct DisplayMode
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t refreshRate = 0;
};

// One display adapter as the mode list sees it.
struct DisplayAdapter
{
    std::string name;
    bool primary = false;
};

// What a start learns from ClaimLauncherFolder.
enum class LauncherClaim
{
    First,       // this launcher has the folder; it answers later starts once its window shows
    RaisedOther, // the folder's running launcher has raised its window; this start ends
    Alone,       // no answer in time, or no private place for the lock: this one runs on its own
};

class Platform
{
public:
    virtual ~Platform() = default;

    // The process's current directory, with no length limit.
    virtual bool CurrentDirectory(std::string& dir, std::string& reason) = 0;

    // A modal "ERROR" box with one OK button and no icon, owned by no window.
    virtual void ShowErrorBox(const std::string& text) = 0;

    // Runs the folder dialog, opened at `startFolder` (when that is empty or no folder: on GTK the
    // home folder, on Windows the system's choice), and reads the chosen folder: true with `folder` set to
    // its bytes, as the file system names it, on OK. On GTK the toolkit's testing hook can answer the dialog
    // but cannot set its path, so tests replace this.
    virtual bool ChooseFolder(wxDirDialog& dialog, const std::string& startFolder, std::string& folder) = 0;

    // Runs the file dialog and reads the chosen file as ChooseFolder reads a folder: its bytes, as
    // the file system names it (the toolkit's GetPath is empty on GTK for a name that is not UTF-8).
    // It opens at `start`: that file selected in its folder, or that folder; else as ChooseFolder.
    virtual bool ChooseFile(wxFileDialog& dialog, const std::string& start, std::string& file) = 0;

    // Where the engine named `bareName` would be started from (beside the launcher, in the current
    // directory, then on PATH), starting nothing. It may block on a slow folder, so Play asks off
    // the UI thread. False with `reason` when nothing would start; Windows, whose start looks the
    // name up itself, gives the name back.
    virtual bool FindEngine(const std::string& bareName, std::string& found, std::string& reason) = 0;

    // Starts what FindEngine found, `bareName` its whole command line, without waiting for it.
    virtual bool StartEngine(const std::string& bareName, const std::string& found, std::string& reason) = 0;

    // Ends the launcher once an engine has started (the toolkit's wxExit).
    virtual void ExitLauncher() = 0;

    // Writes `size` bytes to `path` so that a failure at any step leaves the old file whole.
    virtual bool SaveFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size,
                                    std::string& reason) = 0;

    // What a data folder path is (InspectFolder in files.h). The one step of the data-folder status
    // that a test makes slow: called off the UI thread.
    virtual FolderState InspectFolder(const std::string& path, std::string& reason) = 0;

    // One launcher per launcher folder, keyed on the folder's real path. Called before the toolkit
    // starts; cheap when the folder is free. Waits a bounded time for a running launcher to answer.
    virtual LauncherClaim ClaimLauncherFolder(const std::string& folder) = 0;

    // Once the window is shown: each later start in the same folder calls `raise` and ends.
    virtual void AnswerLaterStarts(std::function<void()> raise) = 0;

    // Display adapters and modes: the same questions the mode-list code asks.
    virtual bool GetDisplayAdapter(int index, DisplayAdapter& adapter) = 0;
    virtual bool AdapterHasMonitor(const std::string& adapterName, int& errorNumber) = 0;
    virtual bool GetDisplayMode(int index, DisplayMode& mode) = 0;
};

Platform& GetPlatform();                    // the Linux one unless a test swapped it
Platform& GetRealPlatform();                // always the Linux one; fakes forward to it
void SetPlatformForTesting(Platform* fake); // nullptr restores the real one
