// Play: the selected engine's checks in order, then the engine start and the launcher's end.
#pragma once

#include <cstdint>
#include <string>

class wxCommandEvent;
struct Engine;

// EngineId of the page on show: written only by MyFrame (as it starts and at each engine selection),
// read only by OnPlay.
// Process-wide because every page's Play button reaches the one free OnPlay, which has no page or
// frame to ask; it lives here, beside its only reader, so no layer below app/ depends on the frame.
extern std::int32_t selectedEngine;

// The one handler behind every page's Play button; it uses only selectedEngine.
void OnPlay(wxCommandEvent& event);

// Starts the engine's executable; on failure shows an "ERROR" box naming it and returns false.
[[nodiscard]] bool LaunchEngine(const Engine& engine);
