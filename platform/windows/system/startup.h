// What main() does before the toolkit starts, on Windows.
#pragma once

#include <string>

// The launcher is a GUI program and has no console of its own. Started from one (cmd, PowerShell),
// it writes --help and --version there: standard output and error are attached to the parent's
// console unless they were already redirected to a file or pipe. False when neither is there (a
// start from Explorer, a link or a shortcut), so that nobody would see what is written.
bool UseParentConsole();

// A link or shortcut may carry an argument, and a file dropped on the executable arrives as one:
// an argument the launcher does not know is ignored, not refused.
constexpr bool kIgnoreUnknownArguments = true;

// --help's or --version's text in a message box, for a start without a console.
void ShowStartupText(const std::string& utf8Text);

inline void PrepareToolkit() {}
