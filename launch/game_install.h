// Installing game data from what the player owns: an archive, a disc image (ISO, or .cue/.bin) or a
// folder, read through libarchive; every entry checked (launch/install_entries.h) and written only
// below the destination (platform/install_target.h); at the end the data search on the destination
// alone and the data check. A failure or Cancel removes what the install wrote.
#pragma once

#include "engines/ids.h"
#include "launch/data_files.h"
#include "launch/install_entries.h"
#include "platform/install_target.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class SourceKind
{
    Archive,   // zip, 7z, tar (any compression), ISO 9660
    CueSheet,  // .cue naming a .bin
    RawDisc,   // a .bin of raw sectors given alone
    Folder,    // a folder, such as a mounted disc
    Installer, // a setup .exe (innoextract)
};

// What the source's name and first bytes say it is.
SourceKind KindOfSource(const std::string& path);

struct InstallRequest
{
    EngineId engine = ENGINE_BRANNOX;
    std::string source;
    std::string destination;   // absolute
    bool intoNonEmpty = false; // the player agreed to write into a folder that has files
    InstallLimits limits;
};

enum class InstallPhase
{
    Reading, // the source's list of entries, checked before anything is written
    Writing,
    Checking, // the data search and check on what was written
};

struct InstallProgress
{
    InstallPhase phase = InstallPhase::Reading;
    std::uint64_t filesDone = 0;
    std::uint64_t filesTotal = 0;
    std::uint64_t bytesDone = 0;
    std::uint64_t bytesTotal = 0; // 0 while not known
    std::string currentFile;      // the entry's name, '/'-separated
};

enum class InstallEnd
{
    Installed,  // `dataFolder` passed the data check
    NotTheGame, // written, but the data check failed: `missingFiles`, `fallVersion`; not removed
    Cancelled,  // nothing left
    Failed,     // `message`; nothing left
};

struct InstallOutcome
{
    InstallEnd end = InstallEnd::Failed;
    std::string message;                    // one line for the player, translated
    std::string dataFolder;                 // Installed: the folder for the row
    std::vector<std::string> missingFiles;  // NotTheGame: below the destination, as the engine row names them
    std::optional<FallVersion> fallVersion; // NotTheGame, Brannox: Fall.exe beside the best find
    std::uint64_t filesWritten = 0;
    std::uint64_t bytesWritten = 0;
    // NotTheGame: what was written, kept so that the player's "Remove" takes exactly that back.
    std::shared_ptr<InstallTarget> written;
};

class InstallListener
{
public:
    virtual ~InstallListener() = default;
    virtual void OnProgress(const InstallProgress& progress) = 0; // after each entry and every block
};

// The whole install on the calling thread. `cancel` is looked at before every read of the source and
// every block written.
InstallOutcome InstallGameData(const InstallRequest& request, const std::atomic<bool>& cancel,
                               InstallListener& listener);

// One install on its own thread; the window takes what happened with TakeUpdate. Destroying it
// cancels the install and waits for it, so what was written is removed before the launcher ends.
class GameInstall
{
public:
    struct Update
    {
        InstallProgress progress;
        bool ended = false;
        InstallOutcome outcome; // once ended
    };

    // `changed` is called on the install thread when there is something new (a wake-up for the
    // window; it must not touch windows itself).
    GameInstall(InstallRequest request, std::function<void()> changed = {});
    ~GameInstall();
    GameInstall(const GameInstall&) = delete;
    GameInstall& operator=(const GameInstall&) = delete;

    void Cancel(); // returns at once; the install stops at its next read or block
    Update TakeUpdate();

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};
