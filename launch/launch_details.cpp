// The launch-details report: collected from the same lookups Play uses, formatted as plain text.
#include "launch/launch_details.h"

#include "engines/engine_table.h"
#include "platform/language.h"
#include "settings/brannox_settings.h"
#include "settings/corvane_settings.h"
#include "settings/byte_io.h"

#include <string>

// Only a startable engine gets an executable; left empty, it skips the engine look-up and names no
// engine file in the report.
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
    // The data folders are marked checked and the mod folder is not; every status stays empty
    // until the caller fills it in.
    details.dataFolders = {
        {ENGINE_BRANNOX, Utf8(_("Brannox data folder")), FieldText(brannoxSettings.dataPath), true, {}},
        {ENGINE_BRANNOX, Utf8(_("Brannox mod folder")), FieldText(brannoxSettings.modPath), false, {}},
        {ENGINE_CORVANE, Utf8(_("Corvane data folder")), FieldText(corvaneSettings.dataPath), true, {}},
    };
    // The facts stay default until LookUpLaunchFacts stats each file.
    for (const std::string& path : {brannoxSettingsPath, corvaneSettingsPath})
        details.settingsFiles.push_back({path, {}});
    return details;
}

void LookUpLaunchFacts(LaunchDetails& details)
{
    // engineLookup is left as it is when nothing can be started; FormatLaunchDetails reads it only
    // when an executable is named.
    if (!details.engineExecutable.empty())
        details.engineLookup = LookUpEngine(details.engineExecutable, details.executableFolder);
    details.audio = QueryAudioDevice();
    for (LaunchDetails::SettingsFile& file : details.settingsFiles)
        file.facts = StatFile(file.path);
    // Set only after all three look-ups; while it is false, FormatLaunchDetails prints the
    // unanswered text for the executable folder, the engine, the audio device and each settings
    // file.
    details.lookedUp = true;
}

LaunchDetails CollectLaunchDetails(const std::string& version, const std::string& launcherFolder,
                                   const std::string& executableFolder, int selectedEngine)
{
    LaunchDetails details = SnapshotLaunchDetails(version, launcherFolder, selectedEngine);
    // Set before the look-up, since the engine is looked for from this folder first.
    details.executableFolder = executableFolder;
    LookUpLaunchFacts(details);
    return details;
}

std::string FormatLaunchDetails(const LaunchDetails& d)
{
    // The labels are translated; the values (paths, reasons, names) are as collected.
    const std::string unanswered = Utf8(_("(not looked up: the look-up did not answer within 3 seconds)"));
    std::string text = FillIn(_("Ostrel Engine Launcher %s"), {d.version}) + "\n";
    text += FillIn(_("Launcher folder: %s"), {PathForText(d.launcherFolder)}) + "\n";
    // The executable folder counts as looked up: it shows only once lookedUp is true.
    text += FillIn(_("Launcher executable folder: %s"),
                   {d.lookedUp ? PathForText(d.executableFolder) : unanswered}) +
            "\n";
    text += FillIn(_("Selected engine: %s"), {d.selectedEngine}) + "\n";
    // Four cases: nothing can be started, the look-up did not answer, the file was found, or it
    // was not found, with the reason and each place tried indented two spaces.
    if (d.engineExecutable.empty())
        text += Utf8(_("Engine file: none (the launcher cannot start this engine)")) + "\n";
    else if (!d.lookedUp)
        text += FillIn(_("Engine file: %s"), {d.engineExecutable + " " + unanswered}) + "\n";
    else if (d.engineLookup.path)
        text += FillIn(_("Engine file: %s"), {PathForText(*d.engineLookup.path)}) + "\n";
    else
    {
        text += FillIn(_("Engine file: %s not found (%s); looked in:"),
                       {d.engineExecutable, PathForText(d.engineLookup.reason)}) +
                "\n";
        for (const std::string& place : d.engineLookup.placesTried)
            text += "  " + PathForText(place) + "\n";
    }
    for (const LaunchDetails::DataFolder& folder : d.dataFolders)
    {
        // TRANSLATORS: a folder's name and its path in the launch details, e.g. "Brannox data folder:
        // /games".
        text += FillIn(_("%s: %s"),
                       {folder.label, folder.path.empty() ? Utf8(_("(empty)")) : PathForText(folder.path)}) +
                "\n";
        // The status is the launcher's own lines, its paths already made safe by DescribeDataStatus.
        if (!folder.status.empty())
        {
            // Each status line gets the same two-space indent: "ok\nmissing x" becomes "  ok\n
            // missing x\n", and a final newline adds no empty line.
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
    // The audio line either shows the unanswered text, names the device that opened, or gives the
    // reason none did.
    if (!d.lookedUp)
        text += FillIn(_("Audio device: %s"), {unanswered}) + "\n";
    else if (d.audio.opens)
        text += FillIn(_("Audio device: %s"), {PathForText(d.audio.deviceName)}) + "\n";
    else
        text += FillIn(_("Audio device: none (%s)"), {PathForText(d.audio.reason)}) + "\n";
    // The plural count keeps the size's last six digits in an unsigned, which still decides the
    // plural form in languages whose rules go by the last digits.
    for (const LaunchDetails::SettingsFile& file : d.settingsFiles)
    {
        const std::string path = PathForText(file.path);
        // The English text says "bytes" whatever the count, as it always has.
        if (!d.lookedUp)
            text += FillIn(_("Settings file: %s"), {path + " " + unanswered}) + "\n";
        else if (file.facts.exists)
            text += FillIn(wxPLURAL("Settings file: %s, %s bytes, modified %s",
                                    "Settings file: %s, %s bytes, modified %s",
                                    static_cast<unsigned>(file.facts.size % 1000000)),
                           {path, std::to_string(file.facts.size), file.facts.modified}) +
                    "\n";
        else
            text +=
                FillIn(_("Settings file: %s missing (%s)"), {path, PathForText(file.facts.reason)}) + "\n";
    }
    return text;
}
