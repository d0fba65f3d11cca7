// "Copy Launch Details": what a bug report needs about this launcher, as plain text.
#pragma once

#include "launch/checks.h"
#include "platform/files.h"
#include "platform/process.h"

#include <string>
#include <vector>

struct LaunchDetails
{
    struct DataFolder
    {
        int engine;         // EngineId
        std::string label;  // "Brannox data folder", ...
        std::string path;   // as stored
        bool checked;       // a data folder, whose status the caller fills in
        std::string status; // DescribeDataStatus's text, or why there is none
    };
    struct SettingsFile
    {
        std::string path;
        FileFacts facts;
    };

    std::string version;
    std::string launcherFolder;   // where the settings files are read (the current directory)
    std::string executableFolder; // where the engine lookup looks first
    std::string selectedEngine;
    std::string engineExecutable; // empty when the selected engine cannot be started
    EngineLookup engineLookup;
    std::vector<DataFolder> dataFolders;
    AudioDeviceQuery audio;
    std::vector<SettingsFile> settingsFiles;
    bool lookedUp = false; // the engine, the audio device and the settings files (LookUpLaunchFacts)
};

// What needs no look-up: the version, the folders and engine given, the settings files' paths and the
// loaded settings records. Touches no file, so the UI thread may call it.
LaunchDetails SnapshotLaunchDetails(const std::string& version, const std::string& launcherFolder,
                                    int selectedEngine);

// Looks up the engine from `details.executableFolder`, opens the audio device and reads the settings
// files' facts, starting nothing. May block on a slow folder or device: call it off the UI thread.
void LookUpLaunchFacts(LaunchDetails& details);

// Both of the above, on the calling thread; the data-folder statuses are left to the caller.
LaunchDetails CollectLaunchDetails(const std::string& version, const std::string& launcherFolder,
                                   const std::string& executableFolder, int selectedEngine);

// The report, one fact per line. Every path and system-given name is written with PathForText, so
// each shows right whatever the others hold, and none can start a line of its own.
std::string FormatLaunchDetails(const LaunchDetails& details);
