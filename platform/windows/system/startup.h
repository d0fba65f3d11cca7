// What main() does before the toolkit starts, on Windows.
#pragma once

// The launcher is a GUI program and has no console of its own. Started from one (cmd, PowerShell),
// it writes --help and --version there: standard output and error are attached to the parent's
// console unless they were already redirected to a file or pipe.
void UseParentConsole();

inline void PrepareToolkit() {}
