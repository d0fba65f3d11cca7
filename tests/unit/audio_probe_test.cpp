// The audio probe against OpenAL Soft itself, and against a function table that fails step by step.
#include "launch/checks.h"
#include "platform/audio_probe.h"

#include "fakes/fake_platform.h"
#include "support/expected_texts.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

using namespace test_support;

namespace
{
const char* const kChildMarker = "OSTREL_AUDIO_PROBE_CHILD";

// OpenAL Soft reads ALSOFT_DRIVERS once per process, so a test that needs its own value runs
// again in a fresh copy of this binary, filtered to itself, with the marker set.
void RerunInChild(const std::string& drivers)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::vector<std::string> env;
    // Without the parent's GTEST_ settings: a shard or an output file of its own would skew the run.
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "ALSOFT_DRIVERS=", 15) != 0 && std::strncmp(*e, "GTEST_", 6) != 0)
            env.push_back(*e);
    env.push_back("ALSOFT_DRIVERS=" + drivers);
    env.push_back(std::string(kChildMarker) + "=1");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    char* argv[] = {self.data(), const_cast<char*>(filter.c_str()), nullptr};

    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ASSERT_EQ(error, 0) << std::strerror(error);
    std::string output;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
}

bool InChild()
{
    return std::getenv(kChildMarker) != nullptr;
}

// Watches which device names the probe asks OpenAL Soft for, passing every call on.
std::vector<std::string> openedNames;
const AudioApi* realApi = nullptr;

AudioDevice ObservedOpenDevice(const char* name)
{
    openedNames.push_back(name ? name : "(default)");
    return realApi->openDevice(name);
}
} // namespace

TEST(AudioProbe, PassesOnOpenAlSoftsDefaultDevice)
{
    if (!InChild())
        return RerunInChild("null");
    FakePlatform fake;
    fake.recordErrorBoxes = true;
    ScopedPlatform guard(fake);
    realApi = &GetAudioApi();
    AudioApi observed = *realApi;
    observed.openDevice = ObservedOpenDevice;
    {
        ScopedAudioApi audio(observed);
        EXPECT_TRUE(CheckOpenAL().Result().passed);
    }
    EXPECT_EQ(fake.errorBoxes, std::vector<std::string>{});
    // OpenAL Soft has no "Generic Software" device; the default one stands in.
    EXPECT_EQ(openedNames, (std::vector<std::string>{"Generic Software", "(default)"}));
}

TEST(AudioProbe, NoBackendGivesTheDeviceMessage)
{
    if (!InChild())
        return RerunInChild("no-such-backend");
    FakePlatform fake;
    fake.recordErrorBoxes = true;
    ScopedPlatform guard(fake);

    const CheckResult result = CheckOpenAL().Result();
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.message, kDeviceMessage);
    EXPECT_EQ(fake.errorBoxes, std::vector<std::string>{});
}

namespace
{
// A function table whose every step can fail; it logs each call, and the platform logs each box
// into the same list, so the order of calls and message is visible.
struct FakeAl
{
    bool namedDeviceOpens = false;
    bool defaultDeviceOpens = true;
    bool contextCreates = true;
    int pendingError = 0;
};
FakeAl fakeAl;
std::vector<std::string> calls;
int deviceTag;
int contextTag;

std::string Name(void* handle)
{
    if (handle == nullptr)
        return "null";
    return handle == &deviceTag ? "device" : handle == &contextTag ? "context" : "unknown";
}

const AudioApi kFakeApi = {
    [](const char* name) -> AudioDevice
    {
        calls.push_back(std::string("open ") + (name ? name : "(default)"));
        const bool opens = name ? fakeAl.namedDeviceOpens : fakeAl.defaultDeviceOpens;
        return opens ? &deviceTag : nullptr;
    },
    [](AudioDevice device, const int* attrs) -> AudioContext
    {
        calls.push_back("create on " + Name(device) + (attrs ? " with attributes" : ""));
        return fakeAl.contextCreates ? &contextTag : nullptr;
    },
    [](AudioContext context)
    {
        calls.push_back("make current " + Name(context));
        return true;
    },
    [](AudioContext context) { calls.push_back("destroy " + Name(context)); },
    [](AudioDevice device)
    {
        calls.push_back("close " + Name(device));
        return true;
    },
    []
    {
        calls.push_back("get error");
        return fakeAl.pendingError;
    },
    [](AudioDevice) -> const char* { return "Fake Device"; },
};

class LoggingPlatform : public FakePlatform
{
public:
    void ShowErrorBox(const std::string& text) override { calls.push_back("box: " + text); }
};
} // namespace

// The test notes the check's result while it is alive, as Play shows its box then.
TEST(AudioProbeSteps, CallsAndMessagesInOrder)
{
    const std::vector<std::string> cleanUp = {"make current null", "destroy context", "close device"};
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct
    {
        const char* name;
        FakeAl al;
        bool passes;
        std::vector<std::string> calls;
    } cases[] = {
        {"named device",
         {true, false, true, 0},
         true,
         join({"open Generic Software", "create on device", "make current context", "get error", "result: "},
              cleanUp)},
        {"default device stands in",
         {false, true, true, 0},
         true,
         join({"open Generic Software", "open (default)", "create on device", "make current context",
               "get error", "result: "},
              cleanUp)},
        {"no device at all",
         {false, false, true, 0},
         false,
         {"open Generic Software", "open (default)", "result: " + kDeviceMessage}},
        // The null context is made current before it is tested; the device is closed before the result.
        {"no context",
         {true, true, false, 0},
         false,
         {"open Generic Software", "create on device", "make current null", "close device",
          "result: " + kContextMessage}},
        // The context stays current until the check is gone; clean-up only after the result is shown.
        {"pending error",
         {true, true, true, 0xA004},
         false,
         join({"open Generic Software", "create on device", "make current context", "get error",
               "result: " + AudioErrorMessage(40964)},
              cleanUp)},
        {"pending error shown signed",
         {true, true, true, -2},
         false,
         join({"open Generic Software", "create on device", "make current context", "get error",
               "result: " + AudioErrorMessage(-2)},
              cleanUp)},
    };
    LoggingPlatform platform;
    ScopedPlatform platformGuard(platform);
    ScopedAudioApi audio(kFakeApi);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fakeAl = c.al;
        calls.clear();
        {
            const AudioCheck check = CheckOpenAL();
            const CheckResult result = check.Result();
            EXPECT_EQ(result.passed, c.passes);
            calls.push_back("result: " + result.message);
        }
        EXPECT_EQ(calls, c.calls);
    }
}

// The launch-details query opens the device the probe would, names it, and shows no box.
TEST(AudioProbeSteps, QueryNamesTheDeviceWithoutABox)
{
    const struct
    {
        const char* name;
        FakeAl al;
        bool opens;
        const char* reasonWords;
    } cases[] = {
        {"named device", {true, false, true, 0}, true, ""},
        {"default device stands in", {false, true, true, 0}, true, ""},
        {"no device at all", {false, false, true, 0}, false, "no OpenAL device opens"},
        {"no context", {true, true, false, 0}, false, "refuses a context"},
        {"pending error", {true, true, true, 0xA004}, false, "OpenAL error 40964"},
    };
    LoggingPlatform platform;
    ScopedPlatform platformGuard(platform);
    ScopedAudioApi audio(kFakeApi);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fakeAl = c.al;
        calls.clear();
        const AudioDeviceQuery query = QueryAudioDevice();
        EXPECT_EQ(query.opens, c.opens);
        EXPECT_NE(query.reason.find(c.reasonWords), std::string::npos) << query.reason;
        if (c.opens)
        {
            EXPECT_EQ(query.deviceName, "Fake Device");
        }
        for (const std::string& call : calls)
            EXPECT_EQ(call.find("box:"), std::string::npos) << call;
        // Whatever opened is closed again.
        if (c.al.namedDeviceOpens || c.al.defaultDeviceOpens)
        {
            EXPECT_EQ(calls.back(), "close device");
        }
    }
}
