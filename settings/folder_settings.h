// The folders the pages show and change, named by what they are. Each is one text field of one
// engine's settings record; the pages reach the records' folders only through these.
#pragma once

#include "engines/ids.h"

#include <cstddef>
#include <string>

enum class FolderSetting
{
    BrannoxData,
    BrannoxMod,
    CorvaneData,
};

// The engine whose record holds the folder.
EngineId EngineOf(FolderSetting folder);

// The field's size in bytes, its terminator included.
std::size_t FieldSizeOf(FolderSetting folder);

// The folder as stored, up to its terminator.
std::string StoredFolder(FolderSetting folder);

// Puts `path` into the record; false, with the record unchanged, when it does not fit the field.
[[nodiscard]] bool StoreFolder(FolderSetting folder, const std::string& path);

// Rewrites `engine`'s settings file from its record (SaveBrannoxSettings, SaveCorvaneSettings);
// false for an engine without one.
[[nodiscard]] bool SaveSettingsOf(EngineId engine, std::string& reason);
