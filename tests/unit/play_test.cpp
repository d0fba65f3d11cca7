// Play over real game data in temp folders: which checks run, which message shows, which engine starts.
#include "launch/play.h"

#include "engines/ids.h"
#include "platform/audio_probe.h"

#include "fakes/fake_platform.h"
#include "support/expected_texts.h"
#include "support/launcher_state.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/event.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <thread>

using namespace test_support;
namespace fs = std::filesystem;

namespace
{
// Passes every OpenAL call on to OpenAL Soft, noting that the probe ran; or fails to open a device.
const AudioApi* realApi = nullptr;
// Set by the wrapped openDevice; reset before every press, because it outlives each fixture.
bool probeRan = false;
// When false, the wrapped openDevice returns nullptr without calling OpenAL Soft, so the device
// check fails.
bool audioDeviceOpens = true;

// The replacement openDevice captures nothing, so it reaches the real table and the two flags
// through these globals; every other entry is copied unchanged from the real table.
AudioApi ObservedAudio()
{
    realApi = &GetAudioApi();
    AudioApi api = *realApi;
    api.openDevice = [](const char* name) -> AudioDevice
    {
        probeRan = true;
        return audioDeviceOpens ? realApi->openDevice(name) : nullptr;
    };
    return api;
}

// The launcher folder is the current directory; PATH holds only an empty folder, so no engine
// installed on this machine takes part. Every check runs on real files and real OpenAL Soft;
// the platform only records the boxes and which engines it was asked to start.
class Play : public ::testing::Test
{
protected:
    // Members are built in declaration order, so temp exists before the folders inside it are
    // made, and the launcher string is set before cwd changes into it. The guards are destroyed in
    // reverse order, before temp removes the tree.
    Play()
        : launcher(NewFolder(temp / "launcher")), games(temp / "games"), record(NewFolder(temp / "record")),
          cwd(launcher), path("PATH", NewFolder(temp / "bin")), recordDir("OSTREL_TEST_RECORD", record),
          drivers("ALSOFT_DRIVERS", "null"), platformGuard(fake)
    {
        // Complete data is written once here; tests that damage it rebuild it themselves.
        WriteGameData(games);
        SetBrannoxDataPath(games + "/DAGGER/ARENA2");
        SetCorvaneDataPath(games + "/DARK");
        fake.recordErrorBoxes = true;
        // Each start request is recorded and then passed on to the real platform, so a real
        // process runs and writes its record file.
        fake.startEngine = [this](const std::string& name, const std::string& found, std::string& reason)
        {
            startRequests.push_back(name);
            return GetRealPlatform().StartEngine(name, found, reason);
        };
        // Exit is only counted, so the test process keeps running after a successful Play.
        fake.exitLauncher = [this] { ++exitRequests; };
        probeRan = false;
        audioDeviceOpens = true;
    }
    // The cast lets out-of-range ids such as -1 and 4 reach Play unchanged.
    void Press(std::int32_t engine) { ::Play(static_cast<EngineId>(engine)); }

    // What the engine wrote about its start; waits for the process, which runs on its own.
    std::string EngineRecord(const std::string& name)
    {
        const std::string file = record + "/" + name;
        // Polls up to 1000 times at 20 ms, about 20 seconds in all, then reads the file whether or
        // not it has appeared.
        for (int i = 0; i < 1000 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return ReadText(file);
    }

    TempFolder temp;
    std::string launcher;
    std::string games;
    std::string record;
    SettingsGuard settingsGuard;
    CurrentDirectoryGuard cwd;
    EnvGuard path;
    EnvGuard recordDir;
    EnvGuard drivers;
    FakePlatform fake;
    ScopedPlatform platformGuard;
    // Declared before audioGuard so the table is built before the guard installs it.
    AudioApi observedAudio = ObservedAudio();
    ScopedAudioApi audioGuard{observedAudio};
    std::vector<std::string> startRequests;
    int exitRequests = 0;
};
} // namespace

TEST_F(Play, StopsAtTheFirstFailingCheck)
{
    const std::string dagger = games + "/DAGGER/ARENA2";
    const std::string dark = games + "/DARK";
    const std::string versionMessage =
        "Either this version of Daggerfall is not the correct version (213) or Fall.exe has been modifed. "
        "Brannox cannot run unless Daggerfall is patched to the latest version - 213.";
    const std::string deviceMessage = kDeviceMessage;
    // Builds a damage step that deletes the given paths when the case runs.
    auto remove = [](std::vector<std::string> paths)
    {
        return [paths]
        {
            for (const std::string& p : paths)
                fs::remove(p);
        };
    };
    const struct
    {
        const char* name;
        std::int32_t engine;
        std::function<void()> damage;
        std::string message;
        // True only for the audio cases: a missing file or a wrong Fall.exe must stop Play before
        // the device probe.
        bool probeRuns;
    } cases[] = {
        {"MAPS.BSA", ENGINE_BRANNOX, remove({dagger + "/MAPS.BSA"}),
         MissingFileMessage("MAPS.BSA", dagger + "/MAPS.BSA"), false},
        {"BLOCKS.BSA", ENGINE_BRANNOX, remove({dagger + "/BLOCKS.BSA"}),
         MissingFileMessage("BLOCKS.BSA", dagger + "/BLOCKS.BSA"), false},
        {"ARCH3D.BSA", ENGINE_BRANNOX, remove({dagger + "/ARCH3D.BSA"}),
         MissingFileMessage("ARCH3D.BSA", dagger + "/ARCH3D.BSA"), false},
        {"MIDI.BSA", ENGINE_BRANNOX, remove({dagger + "/MIDI.BSA"}),
         MissingFileMessage("MIDI.BSA", dagger + "/MIDI.BSA"), false},
        {"DAGGER.SND", ENGINE_BRANNOX, remove({dagger + "/DAGGER.SND"}),
         MissingFileMessage("DAGGER.SND", dagger + "/DAGGER.SND"), false},
        {"MAPS.BSA and BLOCKS.BSA: only the first", ENGINE_BRANNOX,
         remove({dagger + "/MAPS.BSA", dagger + "/BLOCKS.BSA"}),
         MissingFileMessage("MAPS.BSA", dagger + "/MAPS.BSA"), false},
        {"DAGGER.SND and Fall.exe: the data file", ENGINE_BRANNOX,
         remove({dagger + "/DAGGER.SND", games + "/DAGGER/Fall.exe"}),
         MissingFileMessage("DAGGER.SND", dagger + "/DAGGER.SND"), false},
        {"Fall.exe without the marker", ENGINE_BRANNOX,
         [&] { WriteFallExe(games + "/DAGGER/Fall.exe", kFallMarkerOffset + 4, "Rubx"); }, versionMessage,
         false},
        {"Brannox without an audio device", ENGINE_BRANNOX, [] { audioDeviceOpens = false; }, deviceMessage,
         true},
        {"SOUNDS.GOB", ENGINE_CORVANE, remove({dark + "/SOUNDS.GOB"}),
         MissingFileMessage("SOUNDS.GOB", dark + "/SOUNDS.GOB"), false},
        {"DARK.GOB", ENGINE_CORVANE, remove({dark + "/DARK.GOB"}),
         MissingFileMessage("DARK.GOB", dark + "/DARK.GOB"), false},
        {"TEXTURES.GOB", ENGINE_CORVANE, remove({dark + "/TEXTURES.GOB"}),
         MissingFileMessage("TEXTURES.GOB", dark + "/TEXTURES.GOB"), false},
        {"SPRITES.GOB and the briefing: the data file", ENGINE_CORVANE,
         remove({dark + "/SPRITES.GOB", dark + "/LFD/BRIEF1.LFD"}),
         MissingFileMessage("SPRITES.GOB", dark + "/SPRITES.GOB"), false},
        {"BRIEF1.LFD", ENGINE_CORVANE, remove({dark + "/LFD/BRIEF1.LFD"}),
         MissingFileMessage("BRIEF1.LFD", dark + "/LFD/BRIEF1.LFD"), false},
        {"Corvane without an audio device", ENGINE_CORVANE, [] { audioDeviceOpens = false; }, deviceMessage,
         true},
    };
    // Engines that would start if the sequence went on too far.
    WriteEngine(launcher + "/brannox", "brannox");
    // Both engines are present, so a sequence that went past a failed check would show up in
    // startRequests.
    WriteEngine(launcher + "/corvane", "corvane");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The previous case's damage is still on disk, so the data is rebuilt from scratch before
        // each case.
        RemoveTree(games);
        WriteGameData(games);
        audioDeviceOpens = true;
        // These globals may be left changed by the previous case, so they are reset before the
        // damage runs.
        probeRan = false;
        fake.errorBoxes.clear();
        c.damage();
        Press(c.engine);
        // Exactly one box per press: the first failing check is reported and nothing after it.
        EXPECT_EQ(fake.errorBoxes, std::vector<std::string>{c.message});
        EXPECT_EQ(probeRan, c.probeRuns);
        EXPECT_EQ(startRequests, std::vector<std::string>{});
        EXPECT_EQ(exitRequests, 0);
    }
}

// Each engine starts from the launcher folder with no arguments, whatever the other engine's data
// looks like; then the launcher asks to end.
TEST_F(Play, StartsOnlyTheSelectedEngineAndEnds)
{
    const struct
    {
        std::int32_t engine;
        const char* started;
        const char* notStarted;
    } cases[] = {
        {ENGINE_BRANNOX, "brannox", "corvane"},
        {ENGINE_CORVANE, "corvane", "brannox"},
    };
    WriteEngine(launcher + "/brannox", "brannox");
    WriteEngine(launcher + "/corvane", "corvane");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.started);
        // The record folder is emptied so that a file left by the other engine's case cannot
        // satisfy EngineRecord or the exists check.
        RemoveTree(record);
        MakeFolder(record);
        startRequests.clear();
        exitRequests = 0;
        // The other engine's data is nowhere: it must not be looked at.
        SettingsGuard restore;
        if (c.engine == ENGINE_BRANNOX)
            SetCorvaneDataPath(temp / "nowhere");
        else
            SetBrannoxDataPath(temp / "nowhere");

        Press(c.engine);
        EXPECT_EQ(fake.errorBoxes, std::vector<std::string>{});
        EXPECT_EQ(startRequests, std::vector<std::string>{c.started});
        EXPECT_EQ(exitRequests, 1);
        // The record must match the launcher folder in canonical form, followed by "0".
        EXPECT_EQ(EngineRecord(c.started), fs::canonical(launcher).string() + "\n0\n");
        EXPECT_FALSE(fs::exists(record + "/" + c.notStarted));
    }
}

TEST_F(Play, HalvexRuskelAndUnknownEnginesDoNothing)
{
    SetBrannoxDataPath(temp / "nowhere");
    SetCorvaneDataPath(temp / "nowhere");
    WriteEngine(launcher + "/brannox", "brannox");
    WriteEngine(launcher + "/corvane", "corvane");
    // -1 and 4 are ids outside the known engines.
    const std::int32_t engines[] = {ENGINE_HALVEX, ENGINE_RUSKEL, -1, 4};
    for (const std::int32_t engine : engines)
    {
        SCOPED_TRACE(engine);
        Press(engine);
        EXPECT_EQ(fake.errorBoxes, std::vector<std::string>{});
        // Not even the audio probe runs for these ids.
        EXPECT_FALSE(probeRan);
        EXPECT_EQ(startRequests, std::vector<std::string>{});
        EXPECT_EQ(exitRequests, 0);
    }
}

// After every check passed, an engine that does not start gets a box naming it and the reason,
// and the launcher stays open.
TEST_F(Play, EngineThatCannotStartKeepsTheLauncherOpen)
{
    const std::string notFound = "not found in the launcher folder, the current directory or PATH";
    const struct
    {
        const char* name;
        std::function<void(const std::string&)> make; // given the engine's path in the launcher folder
        std::string reason;
    } cases[] = {
        {"missing", [](const std::string&) {}, notFound},
        {"a folder of that name", [](const std::string& p) { MakeFolder(p); }, notFound},
        {"not executable", [](const std::string& p) { WriteFile(p, "#!/bin/sh\n"); }, "Permission denied"},
        {"interpreter missing",
         [](const std::string& p)
         {
             // The file is executable, but its interpreter does not exist, so the start fails with
             // the interpreter's error rather than with not found.
             WriteFile(p, "#!/nonexistent/interpreter\n");
             fs::permissions(p, fs::perms::owner_all);
         },
         "No such file or directory"},
        {"not a program",
         [](const std::string& p)
         {
             // Executable text with no interpreter line fails at exec with "Exec format error".
             WriteFile(p, "plain text, not a program\n");
             fs::permissions(p, fs::perms::owner_all);
         },
         "Exec format error"},
    };
    for (const std::int32_t engine : {ENGINE_BRANNOX, ENGINE_CORVANE})
        for (const auto& c : cases)
        {
            const std::string bareName = engine == ENGINE_BRANNOX ? "brannox" : "corvane";
            const std::string shown = engine == ENGINE_BRANNOX ? "Brannox" : "Corvane";
            SCOPED_TRACE(bareName + ": " + c.name);
            // Clears whatever the previous case left, which may be a folder, before making this
            // case's entry.
            RemoveTree(launcher + "/" + bareName);
            c.make(launcher + "/" + bareName);
            fake.errorBoxes.clear();
            Press(engine);
            EXPECT_EQ(fake.errorBoxes, std::vector<std::string>{CouldNotStartMessage(shown, c.reason)});
            EXPECT_EQ(exitRequests, 0);
        }
}

TEST_F(Play, PressingAgainAfterAFixRunsTheWholeSequence)
{
    WriteEngine(launcher + "/corvane", "corvane");
    // Hiding the whole folder makes SOUNDS.GOB, the first data file checked, the one reported.
    fs::rename(games + "/DARK", games + "/DARK.away");
    Press(ENGINE_CORVANE);
    EXPECT_EQ(fake.errorBoxes,
              std::vector<std::string>{MissingFileMessage("SOUNDS.GOB", games + "/DARK/SOUNDS.GOB")});
    EXPECT_EQ(exitRequests, 0);

    // Puts the data back unchanged; the second press must run every check again and start the
    // engine.
    fs::rename(games + "/DARK.away", games + "/DARK");
    fake.errorBoxes.clear();
    Press(ENGINE_CORVANE);
    EXPECT_EQ(fake.errorBoxes, std::vector<std::string>{});
    EXPECT_EQ(exitRequests, 1);
    EXPECT_EQ(EngineRecord("corvane"), fs::canonical(launcher).string() + "\n0\n");
}

// A pending OpenAL error: Play's box comes up while the probe's context is current, and the context
// is released only after the box is dismissed.
TEST_F(Play, AudioErrorBoxComesBeforeTheContextIsReleased)
{
    // The boxes already shown when the context goes.
    static const std::vector<std::string>* boxes = nullptr;
    // Static because the replacement destroyContext captures nothing and must reach these through
    // statics.
    static std::optional<std::vector<std::string>> boxesAtRelease;
    boxes = &fake.errorBoxes;
    boxesAtRelease.reset();
    AudioApi api = observedAudio;
    // Every error query reports a pending error; the expected message uses the same code in
    // decimal, since 0xA004 is 40964.
    api.getError = [] { return 0xA004; };
    api.destroyContext = [](AudioContext context)
    {
        // Takes a copy of the boxes at the moment the context is released, before the real release
        // runs.
        boxesAtRelease = *boxes;
        realApi->destroyContext(context);
    };
    ScopedAudioApi erring(api);
    Press(ENGINE_CORVANE);
    // Cleared so that the static pointer does not outlive the fixture it points into.
    boxes = nullptr;
    const std::vector<std::string> expected = {AudioErrorMessage(40964)};
    EXPECT_EQ(fake.errorBoxes, expected);
    // Equal only if Play's box was already shown when the context was destroyed.
    EXPECT_EQ(boxesAtRelease, expected);
    EXPECT_TRUE(startRequests.empty());
    EXPECT_EQ(exitRequests, 0);
}
