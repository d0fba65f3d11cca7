// The launch-details report: collected from the same lookups Play uses, formatted as plain text.
#include "launch/launch_details.h"

#include "engines/engine_table.h"
#include "settings/brannox_settings.h"
#include "settings/corvane_settings.h"
#include "settings/byte_io.h"

#include <string>

LaunchDetails SnapshotLaunchDetails(const std::string& version, const std::string& launcherFolder,
                                    int selectedEngine)
{
    LaunchDetails details;
    details.version = version;
    details.launcherFolder = launcherFolder;
    const Engine& row = EngineRow(static_cast<EngineId>(selectedEngine));
    details.selectedEngine = row.name;
    if (IsStartable(row))
        details.engineExecutable = row.executable;
    details.dataFolders = {
        {ENGINE_BRANNOX, "Brannox data folder", FieldText(brannoxSettings.dataPath), true, {}},
        {ENGINE_BRANNOX, "Brannox mod folder", FieldText(brannoxSettings.modPath), false, {}},
        {ENGINE_CORVANE, "Corvane data folder", FieldText(corvaneSettings.dataPath), true, {}},
    };
    for (const std::string& path : {brannoxSettingsPath, corvaneSettingsPath})
        details.settingsFiles.push_back({path, {}});
    return details;
}

void LookUpLaunchFacts(LaunchDetails& details)
{
    if (!details.engineExecutable.empty())
        details.engineLookup = LookUpEngine(details.engineExecutable, details.executableFolder);
    details.audio = QueryAudioDevice();
    for (LaunchDetails::SettingsFile& file : details.settingsFiles)
        file.facts = StatFile(file.path);
    details.lookedUp = true;
}

LaunchDetails CollectLaunchDetails(const std::string& version, const std::string& launcherFolder,
                                   const std::string& executableFolder, int selectedEngine)
{
    LaunchDetails details = SnapshotLaunchDetails(version, launcherFolder, selectedEngine);
    details.executableFolder = executableFolder;
    LookUpLaunchFacts(details);
    return details;
}

std::string FormatLaunchDetails(const LaunchDetails& d)
{
    const char* const unanswered = " (not looked up: the look-up did not answer within 3 seconds)";
    std::string text = "Ostrel Engine Launcher " + d.version + "\n";
    text += "Launcher folder: " + PathForText(d.launcherFolder) + "\n";
    text += "Launcher executable folder: " +
            (d.lookedUp ? PathForText(d.executableFolder) : std::string(unanswered + 1)) + "\n";
    text += "Selected engine: " + d.selectedEngine + "\n";
    if (d.engineExecutable.empty())
        text += "Engine file: none (the launcher cannot start this engine)\n";
    else if (!d.lookedUp)
        text += "Engine file: " + d.engineExecutable + unanswered + "\n";
    else if (d.engineLookup.path)
        text += "Engine file: " + PathForText(*d.engineLookup.path) + "\n";
    else
    {
        text += "Engine file: " + d.engineExecutable + " not found (" + PathForText(d.engineLookup.reason) +
                "); looked in:\n";
        for (const std::string& place : d.engineLookup.placesTried)
            text += "  " + PathForText(place) + "\n";
    }
    for (const LaunchDetails::DataFolder& folder : d.dataFolders)
    {
        text += folder.label + ": " + (folder.path.empty() ? "(empty)" : PathForText(folder.path)) + "\n";
        // The status is the launcher's own lines, its paths already made safe by DescribeDataStatus.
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
    if (!d.lookedUp)
        text += std::string("Audio device:") + unanswered + "\n";
    else if (d.audio.opens)
        text += "Audio device: " + PathForText(d.audio.deviceName) + "\n";
    else
        text += "Audio device: none (" + PathForText(d.audio.reason) + ")\n";
    for (const LaunchDetails::SettingsFile& file : d.settingsFiles)
    {
        const std::string path = PathForText(file.path);
        if (!d.lookedUp)
            text += "Settings file: " + path + unanswered + "\n";
        else if (file.facts.exists)
            text += "Settings file: " + path + ", " + std::to_string(file.facts.size) + " bytes, modified " +
                    file.facts.modified + "\n";
        else
            text += "Settings file: " + path + " missing (" + PathForText(file.facts.reason) + ")\n";
    }
    return text;
}
