// Every fact about an engine that more than one place needs, one row per engine. Depends on
// nothing else in the project but the system's executable names, so every layer may read it.
#pragma once

#include "engines/ids.h"
#include "system/engine_files.h"

#include <wx/translation.h>

#include <array>
#include <cstddef>
#include <iterator>

struct Engine
{
    EngineId id;
    const char* name;         // as the pages, the tool's tooltip and the messages show it
    const char* executable;   // file name started by Play; empty when the launcher cannot start it
    int toolId;               // the engine's tool in the main window's vertical toolbar
    const char* icon;         // tool images, in the launcher folder's Images/
    const char* disabledIcon; //
    const char* title;        // the window title while the engine's page is shown (translated)
    const char* statusText;   // the status bar's text while its page is shown (translated)
    const char* settingsFile; // relative to the launcher folder; empty when the engine has none
    std::size_t settingsSize; // bytes of the settings file, 0 when there is none
    // The files the engine needs below its data folder, '/'-separated, in the order Play checks
    // them (names matched ignoring case); none when the launcher does not check its data.
    const char* const* dataFiles;
    std::size_t dataFileCount;
    bool checksFallVersion; // Play also wants Fall.exe 213 beside the data folder
};

constexpr const char* kBrannoxDataFiles[] = {"MAPS.BSA", "BLOCKS.BSA", "ARCH3D.BSA", "MIDI.BSA",
                                             "DAGGER.SND"};
constexpr const char* kCorvaneDataFiles[] = {"SOUNDS.GOB", "DARK.GOB", "TEXTURES.GOB", "SPRITES.GOB",
                                             "LFD/BRIEF1.LFD"};

// Titles and status texts are whole literals marked for a catalogue; callers pass them through
// wxGetTranslation. Deliberate: the icon names come from the first drawings and stay, because
// they are the files that launcher folders already hold.
constexpr std::array<Engine, kEngineCount> kEngines = {{
    {ENGINE_BRANNOX, "Brannox", kBrannoxExecutable, ID_TOOL_BRANNOX, "daggerfallTiny.png",
     "daggerfallTiny_Disabled.png", wxTRANSLATE("Ostrel Engine Launcher - Brannox"),
     wxTRANSLATE("Setup Brannox"), "Brannox/Brannox.set", 528, kBrannoxDataFiles,
     std::size(kBrannoxDataFiles), true},
    {ENGINE_CORVANE, "Corvane", kCorvaneExecutable, ID_TOOL_CORVANE, "Dark_Forces_Tiny.png",
     "Dark_Forces_Tiny_Disabled.png", wxTRANSLATE("Ostrel Engine Launcher - Corvane"),
     wxTRANSLATE("Setup Corvane"), "Corvane/Corvane.set", 260, kCorvaneDataFiles,
     std::size(kCorvaneDataFiles), false},
    {ENGINE_HALVEX, "Halvex", "", ID_TOOL_HALVEX, "bloodTiny.png", "bloodTiny_Disabled.png",
     wxTRANSLATE("Ostrel Engine Launcher - Halvex"), wxTRANSLATE("Setup Halvex"), "", 0, nullptr, 0, false},
    {ENGINE_RUSKEL, "Ruskel", "", ID_TOOL_RUSKEL, "outlawsTiny.png", "outlawsTiny_Disabled.png",
     wxTRANSLATE("Ostrel Engine Launcher - Ruskel"), wxTRANSLATE("Setup Ruskel"), "", 0, nullptr, 0, false},
}};

// The row of `id`; rows are in EngineId order.
constexpr const Engine& EngineRow(EngineId id)
{
    return kEngines[static_cast<std::size_t>(id)];
}

// Can the launcher start this engine (Play does something on its page)?
constexpr bool IsStartable(const Engine& engine)
{
    return engine.executable[0] != '\0';
}

constexpr bool RowsInEngineIdOrder()
{
    for (std::size_t i = 0; i < kEngines.size(); ++i)
        if (kEngines[i].id != static_cast<EngineId>(i))
            return false;
    return true;
}
static_assert(RowsInEngineIdOrder(), "EngineRow indexes kEngines by EngineId");
