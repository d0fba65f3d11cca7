// The engine lookup behind the engine start: launcher folder, current directory, PATH.
#include "platform/process.h"

#include "support/launcher_state.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace test_support;

// The engine beside the launcher wins over one in the current directory, which wins over PATH;
// folders and files without execute permission are passed over.
TEST(EngineLookup, LauncherFolderThenCurrentDirectoryThenPath)
{
    // What the engine's name holds in each of the three folders: nothing, an engine written by
    // WriteEngine, a file written without setting the execute bit, or a folder.
    enum Entry
    {
        None,
        Program,
        NotExecutable,
        Folder,
    };
    const std::string notFound = "not found in the launcher folder, the current directory or PATH";
    const struct
    {
        const char* name;
        Entry beside, current, onPath;
        // Indexes the expected array built further down, so the order 0, 1, 2 must match the
        // folders array.
        int found; // 0 beside the launcher, 1 current directory, 2 PATH, -1 none
        // Checked only when found is -1: a non-executable file anywhere gives "Permission denied",
        // while folders alone count as not found.
        std::string reason;
    } cases[] = {
        {"everywhere", Program, Program, Program, 0, ""},
        {"not beside the launcher", None, Program, Program, 1, ""},
        {"only on PATH", None, None, Program, 2, ""},
        {"non-executable ones passed over", NotExecutable, NotExecutable, Program, 2, ""},
        {"folders passed over", Folder, Folder, Program, 2, ""},
        {"only non-executable", NotExecutable, None, Folder, -1, "Permission denied"},
        {"only folders", Folder, Folder, Folder, -1, notFound},
        {"nowhere", None, None, None, -1, notFound},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        // Same order as the found index: beside the launcher, the current directory, then PATH.
        const std::string folders[] = {temp / "beside", temp / "current", temp / "path"};
        const Entry entries[] = {c.beside, c.current, c.onPath};
        for (int i = 0; i < 3; ++i)
        {
            MakeFolder(folders[i]);
            const std::string engine = folders[i] + "/corvane";
            if (entries[i] == Program)
                WriteEngine(engine, "corvane");
            else if (entries[i] == NotExecutable)
                WriteFile(engine, "#!/bin/sh\n");
            else if (entries[i] == Folder)
                MakeFolder(engine);
        }
        // Because the current directory is the second folder, a hit there is reported as
        // "./corvane" rather than as a full path.
        CurrentDirectoryGuard cwd(folders[1]);
        // PATH starts with a folder that is never created, so the lookup must skip a missing entry
        // before reaching the third folder.
        EnvGuard path("PATH", temp / "empty:" + folders[2]);
        std::string reason;
        // The reason is filled in for failed lookups; for a hit, only the returned path is
        // compared.
        const std::optional<std::string> found = FindEngineExecutable("corvane", folders[0], reason);
        const std::string expected[] = {folders[0] + "/corvane", "./corvane", folders[2] + "/corvane"};
        if (c.found >= 0)
            EXPECT_EQ(found, expected[c.found]);
        else
        {
            EXPECT_EQ(found, std::nullopt);
            EXPECT_EQ(reason, c.reason);
        }
    }
}
