// Control identifiers and engine ids: the leaf that every layer may include.
// Every value is fixed because the event wiring names them.
#pragma once

#include <cstdint>

enum ControlId
{
    ID_EXIT = 1,
    ID_ABOUT = 2,
    ID_BRANNOX_GAME_TAB = 3,
    ID_CORVANE_GAME_TAB = 4,
    ID_BRANNOX_INPUT_TAB = 7,
    ID_CORVANE_INPUT_TAB = 8,
    ID_BRANNOX_GRAPHICS_TAB = 11,
    ID_CORVANE_GRAPHICS_TAB = 12,
    ID_BRANNOX_SOUND_TAB = 15,
    ID_CORVANE_SOUND_TAB = 16,
    ID_PLAY = 19,
    ID_BRANNOX_BROWSE_DATA = 21,
    ID_BRANNOX_BROWSE_MOD = 22,
    ID_GOD_MODE = 23,
    ID_TEXTURE_FILTER = 24,
    ID_VSYNC = 25,
    ID_BLOOM = 26,
    ID_SMOOTH_SKY = 27,
    ID_FAKE_BUMP = 28,
    ID_EMULATE_320X200 = 29,
    ID_FULLSCREEN = 30,
    ID_VIDEO_RESOLUTION = 31,
    ID_ENABLE_MOD0 = 32,
    ID_CORVANE_BROWSE_DATA = 33,
    ID_TOOL_BRANNOX = 34,
    ID_TOOL_CORVANE = 35,
    ID_TOOL_HALVEX = 36,
    ID_TOOL_RUSKEL = 37,
    // Keyboard shortcuts of the main window.
    ID_KEY_BRANNOX = 38,
    ID_KEY_CORVANE = 39,
    ID_KEY_HALVEX = 40,
    ID_KEY_RUSKEL = 41,
    ID_KEY_NEXT_TAB = 42,
    ID_KEY_PREVIOUS_TAB = 43,
    ID_KEY_FILE_MENU = 44,
    ID_BRANNOX_FIND_DATA = 45,
    ID_CORVANE_FIND_DATA = 46,
    ID_COPY_LAUNCH_DETAILS = 47,
    ID_BRANNOX_INSTALL_DATA = 48,
    ID_CORVANE_INSTALL_DATA = 49,
};

// Index of an engine: its row of kEngines, the order of the toolbar tools and the frame's pages.
// Fixed to the stored int32 so that any value, even one naming no engine, is a valid EngineId that
// callers can refuse rather than undefined behaviour.
enum EngineId : std::int32_t
{
    ENGINE_BRANNOX = 0,
    ENGINE_CORVANE = 1,
    ENGINE_HALVEX = 2,
    ENGINE_RUSKEL = 3,
};

constexpr int kEngineCount = 4;
