// CheckRunner with a folder whose check hangs (a dead network mount, made here by a platform call
// that waits until released): one check in flight however often it is asked, one rerun for all who
// asked meanwhile, and no answer to a runner that has stopped.
#include "launch/check_runner.h"

#include "engines/ids.h"
#include "fakes/fake_platform.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace test_support;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
bool WaitUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class HungFolder : public ::testing::Test
{
protected:
    HungFolder()
    {
        platform.inspectFolder = [this](const std::string& folder, std::string& reason)
        {
            if (folder == hung)
            {
                const int now = ++inside;
                int seen = most.load();
                while (now > seen && !most.compare_exchange_weak(seen, now))
                {
                }
                ++calls;
                while (!released)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                --inside;
            }
            return GetRealPlatform().InspectFolder(folder, reason);
        };
    }
    // The checks run on threads of their own: the fake must outlive every one of them.
    ~HungFolder() override
    {
        released = true;
        EXPECT_TRUE(WaitUntil([] { return CheckRunner::InFlight() == 0; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the last answer's delivery
    }

    struct Answers
    {
        std::mutex mutex;
        std::vector<unsigned> requests;
        std::vector<std::string> texts;
        CheckRunner::Answer Record()
        {
            return [this](unsigned request, const std::any& result)
            {
                const std::lock_guard<std::mutex> lock(mutex);
                requests.push_back(request);
                texts.push_back(std::any_cast<std::string>(result));
            };
        }
        std::size_t Count()
        {
            const std::lock_guard<std::mutex> lock(mutex);
            return requests.size();
        }
    };

    TempFolder temp;
    const std::string hung = temp / "hung";
    FakePlatform platform;
    ScopedPlatform platformGuard{platform};
    std::atomic<bool> released{false};
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    std::atomic<int> calls{0};
};
} // namespace

TEST_F(HungFolder, AskedFiftyTimesHasOneCheckInFlightAndOneRerun)
{
    Answers first;
    Answers second;
    CheckRunner a(first.Record());
    CheckRunner b(second.Record());
    const unsigned opening = RequestDataStatus(a, ENGINE_CORVANE, hung);
    ASSERT_TRUE(WaitUntil([&] { return inside == 1; }));
    unsigned lastA = opening;
    unsigned lastB = 0;
    for (int i = 0; i < 49; ++i)
        (i % 2 == 0 ? lastA : lastB) = RequestDataStatus(i % 2 == 0 ? a : b, ENGINE_CORVANE, hung);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CheckRunner::InFlight(), 1u);

    released = true;
    ASSERT_TRUE(WaitUntil([&] { return first.Count() == 2 && second.Count() == 1; }));
    ASSERT_TRUE(WaitUntil([] { return CheckRunner::InFlight() == 0; }));
    // The check that ran answered the request it ran for; one rerun answered each runner's newest.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(most, 1);
    EXPECT_THAT(first.requests, ElementsAre(opening, lastA));
    EXPECT_THAT(second.requests, ElementsAre(lastB));
    EXPECT_THAT(first.texts[0], HasSubstr("does not exist"));
}

TEST_F(HungFolder, NoAnswerAfterStopAndOtherFoldersAreNotHeldUp)
{
    Answers stopped;
    Answers other;
    {
        CheckRunner gone(stopped.Record());
        RequestDataStatus(gone, ENGINE_CORVANE, hung);
        ASSERT_TRUE(WaitUntil([&] { return inside == 1; }));
    } // the owner goes while its check hangs: neither waits for the other
    CheckRunner runner(other.Record());
    RequestDataStatus(runner, ENGINE_CORVANE, temp / "elsewhere");
    EXPECT_TRUE(WaitUntil([&] { return other.Count() == 1; }));

    released = true;
    ASSERT_TRUE(WaitUntil([] { return CheckRunner::InFlight() == 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(stopped.Count(), 0u);
}
