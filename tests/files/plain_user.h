// SPDX-License-Identifier: MIT
// Checks that must run as a plain user, since root may write any file: under root they run in a
// child process that has become "nobody".
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

// The plain user the checks run as: the tests' own user, or "nobody" under root.
struct PlainUser {
    uid_t uid = 0;
    gid_t gid = 0;
    bool found = false;
};

inline PlainUser plainUser() {
    if (::geteuid() != 0) return {::geteuid(), ::getegid(), true};
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return {};
    return {nobody->pw_uid, nobody->pw_gid, true};
}

// Gives a file or folder to the plain user when the tests run as root.
inline void giveToPlainUser(const char* path, const PlainUser& user) {
    if (::geteuid() == 0 && ::lchown(path, user.uid, user.gid) != 0) ADD_FAILURE() << "cannot give away " << path;
}

// Runs the body as the plain user; the test fails when the body's checks failed there.
inline void runAsPlainUser(const PlainUser& user, const std::function<void()>& body) {
    if (::geteuid() != 0) return body();
    std::fflush(stdout);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) ::_exit(3);
        body();
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the plain user's run died";
    ASSERT_NE(WEXITSTATUS(status), 3) << "cannot become the plain user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks failed as the plain user (above)";
}
