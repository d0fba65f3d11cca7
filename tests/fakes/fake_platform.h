// A platform that forwards to the real one except for the pieces a test replaces.
#pragma once

#include "platform/platform.h"

#include <functional>
#include <string>
#include <vector>

class FakePlatform : public Platform
{
public:
    // Set only what the test must fake; everything left empty goes to the real platform.
    std::function<bool(std::string&, std::string&)> currentDirectory;
    std::function<bool(const std::string&, std::string&)> startEngine;
    std::function<bool(const std::string&, const std::uint8_t*, std::size_t, std::string&)> saveFile;
    std::function<FolderState(const std::string&, std::string&)> inspectFolder;
    std::function<bool(int, DisplayAdapter&)> displayAdapter;
    std::function<bool(const std::string&, int&)> adapterHasMonitor;
    std::function<bool(int, DisplayMode&)> displayMode;
    bool recordErrorBoxes = false; // collect the texts instead of showing a dialog
    std::vector<std::string> errorBoxes;

    bool CurrentDirectory(std::string& dir, std::string& reason) override
    {
        return currentDirectory ? currentDirectory(dir, reason) : Real().CurrentDirectory(dir, reason);
    }
    void ShowErrorBox(const std::string& text) override
    {
        if (recordErrorBoxes)
            errorBoxes.push_back(text);
        else
            Real().ShowErrorBox(text);
    }
    bool StartEngine(const std::string& bareName, std::string& reason) override
    {
        return startEngine ? startEngine(bareName, reason) : Real().StartEngine(bareName, reason);
    }
    bool SaveFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size,
                            std::string& reason) override
    {
        return saveFile ? saveFile(path, data, size, reason)
                        : Real().SaveFileAtomically(path, data, size, reason);
    }
    FolderState InspectFolder(const std::string& path, std::string& reason) override
    {
        return inspectFolder ? inspectFolder(path, reason) : Real().InspectFolder(path, reason);
    }
    bool GetDisplayAdapter(int index, DisplayAdapter& adapter) override
    {
        return displayAdapter ? displayAdapter(index, adapter) : Real().GetDisplayAdapter(index, adapter);
    }
    bool AdapterHasMonitor(const std::string& adapterName, int& errorNumber) override
    {
        return adapterHasMonitor ? adapterHasMonitor(adapterName, errorNumber)
                                 : Real().AdapterHasMonitor(adapterName, errorNumber);
    }
    bool GetDisplayMode(int index, DisplayMode& mode) override
    {
        return displayMode ? displayMode(index, mode) : Real().GetDisplayMode(index, mode);
    }

private:
    static Platform& Real() { return GetRealPlatform(); }
};

// Installs a fake for one scope and puts the real platform back.
class PlatformGuard
{
public:
    explicit PlatformGuard(Platform& fake) { SetPlatformForTesting(&fake); }
    ~PlatformGuard() { SetPlatformForTesting(nullptr); }
    PlatformGuard(const PlatformGuard&) = delete;
    PlatformGuard& operator=(const PlatformGuard&) = delete;
};
