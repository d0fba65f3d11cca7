// Dropping root for the permission tests: root reads and writes every file, so a permission
// failure only shows without its privileges.
#pragma once

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace test_support
{
// For good, in a child process: the user nobody, no supplementary groups.
inline bool BecomeNobody()
{
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    return ::setgroups(0, nullptr) == 0 && ::setresgid(gid, gid, gid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

// Runs `body` in a child process as nobody (when run as root) and returns the text the body produced.
inline std::string RunAsNobody(const std::function<std::string()>& body)
{
    int channel[2];
    if (::pipe(channel) != 0)
    {
        ADD_FAILURE() << "pipe failed";
        return std::string();
    }
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        ::close(channel[0]);
        if (::geteuid() == 0 && !BecomeNobody())
            ::_exit(2);
        const std::string result = body();
        const bool written =
            ::write(channel[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return result;
}

// Makes the process act as nobody for its scope, in this process (effective ids only, so root
// comes back after): for the GUI tests, whose toolkit cannot be forked.
class AsNobody
{
public:
    AsNobody()
    {
        const passwd* nobody = ::getpwnam("nobody");
        EXPECT_NE(nobody, nullptr);
        if (nobody == nullptr)
            return;
        EXPECT_EQ(::setegid(nobody->pw_gid), 0);
        EXPECT_EQ(::seteuid(nobody->pw_uid), 0);
    }
    ~AsNobody()
    {
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;
};
} // namespace test_support
