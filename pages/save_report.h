// Saving an engine's settings file from the pages, and the status-bar report of how it went.
#pragma once

#include "engines/ids.h"

#include <string>

struct Engine;
class wxWindow;

// Rewrites `engine`'s settings file from its record, then reports the outcome (ReportSave) in the
// status bar of the window that holds `from`.
void SaveSettingsFrom(wxWindow* from, EngineId engine);

// Status-bar report of a save: "Could not save <settings file>: <reason>", and the engine's status
// text again once a later save succeeds.
void ReportSave(wxWindow* from, bool saved, const Engine& engine, const std::string& reason);
