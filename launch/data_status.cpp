// The data-folder status: Play's file lists and Fall.exe test (launch/data_files.h) run to the end
// instead of stopping at the first failure.
#include "launch/data_status.h"

#include "engines/engine_table.h"
#include "engines/ids.h"
#include "platform/language.h"
#include "platform/platform.h"

DataStatus InspectDataFolder(int engine, const std::string& dataPath)
{
    DataStatus status;
    const EngineId id = static_cast<EngineId>(engine);
    const Engine& row = EngineRow(id);
    if (row.dataFileCount == 0 && !row.checksFallVersion)
        return status;
    status.folder = GetPlatform().InspectFolder(dataPath, status.folderReason);
    // Fall.exe sits beside the data folder, so it is looked for whatever the folder is.
    if (row.checksFallVersion && status.folder != FolderState::Empty)
        status.fallVersion = FallVersionState(dataPath);
    if (status.folder != FolderState::Readable)
        return status;
    // Play's own lookup; the names are shown as the row gives them, "LFD/BRIEF1.LFD" included.
    for (const MissingDataFile& file : MissingDataFiles(id, dataPath))
        status.missingFiles.push_back(file.name);
    return status;
}

std::string DescribeDataStatus(int engine, const std::string& dataPath, const DataStatus& status)
{
    // Runs on a thread of its own: Translate, not _ (platform/language.h). Each game's sentences
    // are whole, so that a translation can inflect the game's name.
    const bool daggerfall = engine == ENGINE_BRANNOX;
    // One line per problem: a folder name can neither break a line nor garble the text around it.
    const std::string folder = PathForText(dataPath);
    const std::string fallExe = PathForText(FallExeShownPath(dataPath));
    std::vector<std::string> problems;
    switch (status.folder)
    {
    case FolderState::Empty:
        return Utf8(
            daggerfall ? Translate("No data folder is set. Choose the Daggerfall data folder with Browse.")
                       : Translate("No data folder is set. Choose the Dark Forces data folder with Browse."));
    case FolderState::Missing:
        problems.push_back(FillIn(Translate("The data folder does not exist: %s"), {folder}));
        break;
    case FolderState::NotAFolder:
        problems.push_back(FillIn(Translate("The data path is a file, not a folder: %s"), {folder}));
        break;
    case FolderState::Unreadable:
        problems.push_back(
            FillIn(Translate("The data folder cannot be read (%s): %s"), {status.folderReason, folder}));
        break;
    case FolderState::Readable:
        break;
    }
    for (const std::string& name : status.missingFiles)
        problems.push_back(FillIn(Translate("Missing %s in the data folder."), {name}));
    if (status.fallVersion == FallVersion::Missing)
        problems.push_back(
            FillIn(Translate("Fall.exe was not found beside the data folder, at %s."), {fallExe}));
    else if (status.fallVersion == FallVersion::Wrong)
        problems.push_back(FillIn(
            Translate("Fall.exe at %s is not version 213, the one Brannox needs (or it has been modified)."),
            {fallExe}));

    if (problems.empty())
        return FillIn(daggerfall ? Translate("The Daggerfall data was found in %s.")
                                 : Translate("The Dark Forces data was found in %s."),
                      {folder});
    std::string text = FillIn(TranslatePlural("%s problem:", "%s problems:", problems.size()),
                              {std::to_string(problems.size())});
    for (const std::string& problem : problems)
        text += "\n- " + problem;
    return text;
}
