// Each folder setting mapped to its record field, and each engine to its save.
#include "settings/folder_settings.h"

#include "settings/brannox_settings.h"
#include "settings/byte_io.h"
#include "settings/corvane_settings.h"

EngineId EngineOf(FolderSetting folder)
{
    // Any value other than CorvaneData maps to Brannox, so a new folder setting must be added here
    // as well.
    return folder == FolderSetting::CorvaneData ? ENGINE_CORVANE : ENGINE_BRANNOX;
}

std::size_t FieldSizeOf(FolderSetting folder)
{
    // The sizes are 256 for both Brannox paths and 260 for Corvane's. The final return of 0
    // handles a value outside the enumerators.
    switch (folder)
    {
    case FolderSetting::BrannoxData:
        return sizeof brannoxSettings.dataPath;
    case FolderSetting::BrannoxMod:
        return sizeof brannoxSettings.modPath;
    case FolderSetting::CorvaneData:
        return sizeof corvaneSettings.dataPath;
    }
    return 0;
}

std::string StoredFolder(FolderSetting folder)
{
    // Reading stops at the first zero byte, or takes the whole field when the field has no zero
    // byte.
    switch (folder)
    {
    case FolderSetting::BrannoxData:
        return FieldText(brannoxSettings.dataPath);
    case FolderSetting::BrannoxMod:
        return FieldText(brannoxSettings.modPath);
    case FolderSetting::CorvaneData:
        return FieldText(corvaneSettings.dataPath);
    }
    return std::string();
}

bool StoreFolder(FolderSetting folder, const std::string& path)
{
    // A path whose length is at least the field size, or one that contains a NUL, is refused. For
    // example, 255 characters fit a 256-byte field, but 256 do not. This only changes memory, and
    // SaveSettingsOf writes the file.
    switch (folder)
    {
    case FolderSetting::BrannoxData:
        return StoreFieldText(brannoxSettings.dataPath, path);
    case FolderSetting::BrannoxMod:
        return StoreFieldText(brannoxSettings.modPath, path);
    case FolderSetting::CorvaneData:
        return StoreFieldText(corvaneSettings.dataPath, path);
    }
    return false;
}

bool SaveSettingsOf(EngineId engine, std::string& reason)
{
    switch (engine)
    {
    case ENGINE_BRANNOX:
        return SaveBrannoxSettings(reason);
    case ENGINE_CORVANE:
        return SaveCorvaneSettings(reason);
    default:
        // For any other engine the function returns false without setting reason.
        return false;
    }
}
