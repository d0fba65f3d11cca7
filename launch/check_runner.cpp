// The one place blocking checks run: a process-wide table of the checks in flight, each on a
// detached thread that answers its waiters and then reruns once for those who asked meanwhile.
#include "launch/check_runner.h"

#include "launch/data_status.h"

#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct CheckRunner::Requester
{
    std::mutex mutex; // held while an answer is delivered, so that Stop waits for it
    Answer answer;    // empty once stopped
};

namespace
{
struct Waiter
{
    std::shared_ptr<CheckRunner::Requester> requester;
    unsigned request;
};

struct InFlight
{
    std::vector<Waiter> answered; // by the run in progress
    std::vector<Waiter> next;     // asked while it runs: answered by the rerun
    std::function<std::any()> rerun;
};

// Never destroyed: a thread blocked on a hung folder may outlive main() and still find it.
struct Table
{
    std::mutex mutex;
    std::map<std::string, InFlight> checks;
};
Table& CheckTable()
{
    static Table* const table = new Table;
    return *table;
}

void Deliver(const Waiter& waiter, const std::any& result)
{
    const std::lock_guard<std::mutex> lock(waiter.requester->mutex);
    if (waiter.requester->answer)
        waiter.requester->answer(waiter.request, result);
}

void RunChecks(std::string key, std::function<std::any()> check)
{
    Table& table = CheckTable();
    for (;;)
    {
        const std::any result = check();
        std::vector<Waiter> answered;
        bool again = false;
        {
            const std::lock_guard<std::mutex> lock(table.mutex);
            InFlight& entry = table.checks[key];
            answered = std::move(entry.answered);
            if (entry.next.empty())
                table.checks.erase(key);
            else
            {
                entry.answered = std::move(entry.next);
                entry.next.clear();
                check = std::move(entry.rerun);
                again = true;
            }
        }
        for (const Waiter& waiter : answered)
            Deliver(waiter, result);
        if (!again)
            return;
    }
}
} // namespace

CheckRunner::CheckRunner(Answer answer) : requester(std::make_shared<Requester>())
{
    requester->answer = std::move(answer);
}

CheckRunner::~CheckRunner()
{
    Stop();
}

void CheckRunner::Stop()
{
    const std::lock_guard<std::mutex> lock(requester->mutex);
    requester->answer = nullptr;
}

unsigned CheckRunner::Request(const std::string& key, std::function<std::any()> check)
{
    const unsigned request = ++lastRequest;
    Table& table = CheckTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.checks.find(key);
    if (found != table.checks.end())
    {
        // One rerun answers them all; of one requester only its newest request is still wanted.
        std::vector<Waiter>& next = found->second.next;
        bool replaced = false;
        for (Waiter& waiter : next)
            if (waiter.requester == requester)
            {
                waiter.request = request;
                replaced = true;
            }
        if (!replaced)
            next.push_back({requester, request});
        found->second.rerun = std::move(check);
        return request;
    }
    table.checks[key].answered.push_back({requester, request});
    // Detached: a check blocked on a hung mount cannot be cancelled, and nothing waits for it.
    std::thread(RunChecks, key, std::move(check)).detach();
    return request;
}

std::size_t CheckRunner::InFlight()
{
    Table& table = CheckTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    return table.checks.size();
}

unsigned RequestDataStatus(CheckRunner& runner, int engine, const std::string& dataPath)
{
    return runner.Request(
        "data folder " + std::to_string(engine) + ' ' + dataPath, [engine, dataPath]
        { return std::any(DescribeDataStatus(engine, dataPath, InspectDataFolder(engine, dataPath))); });
}
