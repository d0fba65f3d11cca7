// "Copy Launch Details": what a bug report needs about this launcher, as plain text.
#pragma once

#include "launch/checks.h"
#include "platform/files.h"
#include "system/process.h"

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
};

// Everything but the data-folder statuses, which may block and are filled by the caller. Reads the
// loaded settings records; looks up the engine and opens the audio device, starting nothing.
LaunchDetails CollectLaunchDetails(const std::string& version, const std::string& launcherFolder,
                                   const std::string& executableFolder, int selectedEngine);

// The report, one fact per line.
std::string FormatLaunchDetails(const LaunchDetails& details);
