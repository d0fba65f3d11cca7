// What both settings records do with their file at start-up: read it, or learn why it could not be.
#pragma once

#include "platform/files.h"
#include "platform/language.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// True with `bytes` when the file was read. False for the defaults: `unreadable` is empty for a
// missing file (a first start) and says why when something was there that could not be read.
inline bool ReadSettingsFile(const std::string& path, std::size_t size, std::vector<std::uint8_t>& bytes,
                             std::string& unreadable)
{
    std::string reason;
    const FileRead result = ReadRegularFile(path, size, bytes, reason);
    unreadable = result == FileRead::Failed ? reason : std::string();
    return result == FileRead::Read;
}

// A file that could not be read at start-up may hold the user's data: it is never replaced by a
// record made from the defaults. This is the save's reason instead.
inline std::string UnreadableAtStartReason(const std::string& unreadable)
{
    return FillIn(_("it could not be read when the launcher started (%s)"), {unreadable});
}
