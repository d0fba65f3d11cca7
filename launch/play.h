// Play: the selected engine's checks in order, then the engine start and the launcher's end.
#pragma once

#include "engines/ids.h"

struct Engine;

// What every page's Play button does, for the engine the main window shows.
void Play(EngineId engine);

// Starts the engine's executable; on failure shows an "ERROR" box naming it and returns false.
[[nodiscard]] bool LaunchEngine(const Engine& engine);
