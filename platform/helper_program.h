// Running a helper program (an unpacker) and reading what it says, line by line, cancellable. Each
// system implements this header in its own folder (helper_program.cpp); where it cannot, `started`
// stays false with the reason.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

// The full path of the executable `name` on PATH; empty when it is not there.
std::string FindHelperOnPath(const std::string& name);

struct HelperRun
{
    bool started = false;
    bool cancelled = false; // killed on `cancel`
    int exitCode = -1;      // -1 when it ended by a signal
    std::string reason;     // why it did not start, in the system's words
};

// Starts `args[0]` (a full path) with `args` as its argument vector, no shell, stdin from the null
// device, in a process group of its own. Its standard output and error are joined and handed to
// `onLine` one line at a time ('\n' or '\r' ends a line, so a redrawn progress bar is seen too).
// `cancel` is looked at at least every 100 ms; once set, the whole group is killed at once and
// waited for before this returns.
HelperRun RunHelper(const std::vector<std::string>& args, const std::atomic<bool>& cancel,
                    const std::function<void(const std::string&)>& onLine);

// Removes everything below `folder` (links themselves, never what they point to) and leaves the
// folder; false with the reason when something stays.
bool RemoveEverythingBelow(const std::string& folder, std::string& reason);
