// The Windows build runs no helper unpacker: a setup program is run by the player there.
#include "platform/helper_program.h"

#include <filesystem>
#include <system_error>

std::string FindHelperOnPath(const std::string&)
{
    return {};
}

HelperRun RunHelper(const std::vector<std::string>&, const std::atomic<bool>&,
                    const std::function<void(const std::string&)>&)
{
    HelperRun run;
    run.reason = "not supported on Windows";
    return run;
}

bool RemoveEverythingBelow(const std::string& folder, std::string& reason)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(folder), error))
    {
        std::filesystem::remove_all(entry.path(), error);
        if (error)
            break;
    }
    if (!error)
        return true;
    reason = error.message();
    return false;
}
