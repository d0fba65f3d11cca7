// The launcher's messages as a user reads them, written here by hand rather than taken from the
// code, so a changed text fails the tests. Typos included: they are the launcher's own.
#pragma once

#include <string>

namespace test_support
{
inline std::string MissingFileMessage(const std::string& name, const std::string& path)
{
    return "Cannot find the file: " + name + " at the path specified [" + path + "]";
}

inline std::string MissingFallExeMessage(const std::string& path)
{
    return "Cannot find Fall.exe at [" + path + "]";
}

const std::string kVersionMessage =
    "Either this version of Daggerfall is not the correct version (213) or Fall.exe has been modifed. "
    "Brannox cannot run unless Daggerfall is patched to the latest version - 213.";

const std::string kDeviceMessage = "Failed to create an OpenAL device. Please update your OpenAL drivers.";
const std::string kContextMessage = "Failed to create an OpenAL context. Please update your OpenAL drivers.";

inline std::string AudioErrorMessage(int error)
{
    return "An error occured setting up OpenAL: " + std::to_string(error) +
           ". Please update your OpenAL drivers.";
}

inline std::string CouldNotStartMessage(const std::string& engine, const std::string& reason)
{
    return "Could not start " + engine + ": " + reason;
}

inline std::string CouldNotSaveStatus(const std::string& settingsFile, const std::string& reason)
{
    return "Could not save " + settingsFile + ": " + reason;
}
// The reason a save gives for a settings file that was there but could not be read at start-up.
inline std::string UnreadableAtStart(const std::string& why)
{
    return "it could not be read when the launcher started (" + why + ")";
}
} // namespace test_support
