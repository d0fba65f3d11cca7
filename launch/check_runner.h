// Checks that may block on a slow or hung folder (a data folder's status, the launch details' look-ups),
// run off the UI thread: at most one run of a check in flight, whoever asks; a request made while it
// runs is answered by one rerun when it ends. Modelled on DataSearch, except that nothing ever waits
// for a run: a thread blocked in the kernel on a hung mount cannot be stopped.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class CheckRunner
{
public:
    // Called on a checking thread with the number Request returned and the check's result. It must
    // not touch windows itself (it queues the result for the UI thread, e.g. with CallAfter), and it
    // is never called once Stop has returned.
    using Answer = std::function<void(unsigned request, const std::any& result)>;

    explicit CheckRunner(Answer answer);
    ~CheckRunner(); // Stop
    CheckRunner(const CheckRunner&) = delete;
    CheckRunner& operator=(const CheckRunner&) = delete;

    // Runs `check` on a thread of its own unless a check of `key` is in flight (from this runner or
    // another); then the last `check` asked for while it runs is run once more when it ends, and
    // answers every request made meanwhile. Returns this request's number, which grows with each.
    unsigned Request(const std::string& key, std::function<std::any()> check);

    // Drops every answer still to come, waiting only for one being delivered now. Returns at once
    // whatever the checks are doing.
    void Stop();

    // Checks in flight in the whole process (for tests).
    static std::size_t InFlight();

    struct Requester; // what a running check holds of this runner; it outlives the runner

private:
    std::shared_ptr<Requester> requester;
    unsigned lastRequest = 0;
};

// The data-folder status text of `engine` (an EngineId) for `dataPath`, as DescribeDataStatus words it;
// the result of the request is a std::string. Requests for the same engine and folder share one check.
unsigned RequestDataStatus(CheckRunner& runner, int engine, const std::string& dataPath);
