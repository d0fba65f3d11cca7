// A platform that passes every call on except the pieces a test replaces, and the scoped guards
// that install it (and a replaced audio table) for one scope.
#pragma once

#include "platform/audio_probe.h"
#include "platform/platform.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class FakePlatform : public Platform
{
public:
    // Set only what the test must fake; everything left empty goes to the platform that was in
    // place when this fake was made (the real one, or an outer test's fake).
    std::function<bool(std::string&, std::string&)> currentDirectory;
    std::function<bool(wxDirDialog&, std::string&)> chooseFolder;
    std::function<bool(wxFileDialog&, std::string&)> chooseFile;
    std::function<bool(const std::string&, const std::string&, std::string&)> startEngine;
    std::function<void()> exitLauncher;
    std::function<bool(const std::string&, const std::uint8_t*, std::size_t, std::string&)> saveFile;
    std::function<FolderState(const std::string&, std::string&)> inspectFolder;
    std::function<bool(int, DisplayAdapter&)> displayAdapter;
    std::function<bool(const std::string&, int&)> adapterHasMonitor;
    std::function<bool(int, DisplayMode&)> displayMode;
    bool recordErrorBoxes = false; // collect the texts instead of showing a dialog
    std::vector<std::string> errorBoxes;
    std::string lastStartFolder; // where the folder or file dialog was last asked to open

    bool CurrentDirectory(std::string& dir, std::string& reason) override
    {
        return currentDirectory ? currentDirectory(dir, reason) : next.CurrentDirectory(dir, reason);
    }
    void ShowErrorBox(const std::string& text) override
    {
        if (recordErrorBoxes)
            errorBoxes.push_back(text);
        else
            next.ShowErrorBox(text);
    }
    bool ChooseFolder(wxDirDialog& dialog, const std::string& startFolder, std::string& folder) override
    {
        lastStartFolder = startFolder;
        return chooseFolder ? chooseFolder(dialog, folder) : next.ChooseFolder(dialog, startFolder, folder);
    }
    bool ChooseFile(wxFileDialog& dialog, const std::string& start, std::string& file) override
    {
        lastStartFolder = start;
        return chooseFile ? chooseFile(dialog, file) : next.ChooseFile(dialog, start, file);
    }
    bool FindEngine(const std::string& bareName, std::string& found, std::string& reason) override
    {
        return next.FindEngine(bareName, found, reason);
    }
    bool StartEngine(const std::string& bareName, const std::string& found, std::string& reason) override
    {
        return startEngine ? startEngine(bareName, found, reason) : next.StartEngine(bareName, found, reason);
    }
    void ExitLauncher() override
    {
        if (exitLauncher)
            exitLauncher();
        else
            next.ExitLauncher();
    }
    bool SaveFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size,
                            std::string& reason) override
    {
        return saveFile ? saveFile(path, data, size, reason)
                        : next.SaveFileAtomically(path, data, size, reason);
    }
    FolderState InspectFolder(const std::string& path, std::string& reason) override
    {
        return inspectFolder ? inspectFolder(path, reason) : next.InspectFolder(path, reason);
    }
    LauncherClaim ClaimLauncherFolder(const std::string& folder) override
    {
        return next.ClaimLauncherFolder(folder);
    }
    void AnswerLaterStarts(std::function<void()> raise) override { next.AnswerLaterStarts(std::move(raise)); }
    bool GetDisplayAdapter(int index, DisplayAdapter& adapter) override
    {
        return displayAdapter ? displayAdapter(index, adapter) : next.GetDisplayAdapter(index, adapter);
    }
    bool AdapterHasMonitor(const std::string& adapterName, int& errorNumber) override
    {
        return adapterHasMonitor ? adapterHasMonitor(adapterName, errorNumber)
                                 : next.AdapterHasMonitor(adapterName, errorNumber);
    }
    bool GetDisplayMode(int index, DisplayMode& mode) override
    {
        return displayMode ? displayMode(index, mode) : next.GetDisplayMode(index, mode);
    }

private:
    Platform& next = GetPlatform();
};

// Installs a platform for one scope and puts back the one it replaced, even when an assertion
// ends the test early.
class ScopedPlatform
{
public:
    explicit ScopedPlatform(Platform& fake) : previous_(GetPlatform()) { SetPlatformForTesting(&fake); }
    ~ScopedPlatform() { SetPlatformForTesting(&previous_); }
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    Platform& previous_;
};

// The same for the audio probe's table of OpenAL calls.
class ScopedAudioApi
{
public:
    explicit ScopedAudioApi(const AudioApi& api) : previous_(GetAudioApi()) { SetAudioApiForTesting(&api); }
    ~ScopedAudioApi() { SetAudioApiForTesting(&previous_); }
    ScopedAudioApi(const ScopedAudioApi&) = delete;
    ScopedAudioApi& operator=(const ScopedAudioApi&) = delete;

private:
    const AudioApi& previous_;
};
