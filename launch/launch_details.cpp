// The launch-details report: collected from the same lookups Play uses, formatted as plain text.
#include "launch/launch_details.h"

#include "engines/engine_table.h"
#include "settings/brannox_settings.h"
#include "settings/corvane_settings.h"
#include "settings/byte_io.h"

#include <string>

LaunchDetails CollectLaunchDetails(const std::string& version, const std::string& launcherFolder,
                                   const std::string& executableFolder, int selectedEngine)
{
    LaunchDetails details;
    details.version = version;
    details.launcherFolder = launcherFolder;
    details.executableFolder = executableFolder;
    const Engine& row = EngineRow(static_cast<EngineId>(selectedEngine));
    details.selectedEngine = row.name;
    if (IsStartable(row))
    {
        details.engineExecutable = row.executable;
        details.engineLookup = LookUpEngine(row.executable, executableFolder);
    }
    details.dataFolders = {
        {ENGINE_BRANNOX, "Brannox data folder", FieldText(brannoxSettings.dataPath), true, {}},
        {ENGINE_BRANNOX, "Brannox mod folder", FieldText(brannoxSettings.modPath), false, {}},
        {ENGINE_CORVANE, "Corvane data folder", FieldText(corvaneSettings.dataPath), true, {}},
    };
    details.audio = QueryAudioDevice();
    for (const std::string& path : {brannoxSettingsPath, corvaneSettingsPath})
        details.settingsFiles.push_back({path, StatFile(path)});
    return details;
}

std::string FormatLaunchDetails(const LaunchDetails& d)
{
    std::string text = "Ostrel Engine Launcher " + d.version + "\n";
    text += "Launcher folder: " + d.launcherFolder + "\n";
    text += "Launcher executable folder: " + d.executableFolder + "\n";
    text += "Selected engine: " + d.selectedEngine + "\n";
    if (d.engineExecutable.empty())
        text += "Engine file: none (the launcher cannot start this engine)\n";
    else if (d.engineLookup.path)
        text += "Engine file: " + *d.engineLookup.path + "\n";
    else
    {
        text +=
            "Engine file: " + d.engineExecutable + " not found (" + d.engineLookup.reason + "); looked in:\n";
        for (const std::string& place : d.engineLookup.placesTried)
            text += "  " + place + "\n";
    }
    for (const LaunchDetails::DataFolder& folder : d.dataFolders)
    {
        text += folder.label + ": " + (folder.path.empty() ? "(empty)" : folder.path) + "\n";
        if (!folder.status.empty())
        {
            std::string::size_type start = 0;
            while (start < folder.status.size())
            {
                std::string::size_type end = folder.status.find('\n', start);
                if (end == std::string::npos)
                    end = folder.status.size();
                text += "  " + folder.status.substr(start, end - start) + "\n";
                start = end + 1;
            }
        }
    }
    if (d.audio.opens)
        text += "Audio device: " + d.audio.deviceName + "\n";
    else
        text += "Audio device: none (" + d.audio.reason + ")\n";
    for (const LaunchDetails::SettingsFile& file : d.settingsFiles)
    {
        if (file.facts.exists)
            text += "Settings file: " + file.path + ", " + std::to_string(file.facts.size) +
                    " bytes, modified " + file.facts.modified + "\n";
        else
            text += "Settings file: " + file.path + " missing (" + file.facts.reason + ")\n";
    }
    return text;
}
