// The single-instance count: our own user's copies of a program, never another user's.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ProcessList.h"
#include "TestEnv.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// Runs program (a copy of sleep) as uid, or as ourselves when uid is ours; waits until the
// child has its new user and runs the program, so the count sees it.
pid_t StartAs(const fs::path& program, uid_t uid) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        if (uid != getuid() && (setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(uid, uid, uid) != 0)) _exit(127);
        execl(program.c_str(), program.c_str(), "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    // The pipe closes at exec.
    char c;
    [[maybe_unused]] const ssize_t n = read(ready[0], &c, 1);
    close(ready[0]);
    return pid;
}

void Stop(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

TEST(ProcessList, CountsOnlyOurOwnUsersCopies) {
    uid_t uid = 12345;
    ASSERT_TRUE(ProcessList::RealUid(getpid(), uid));
    EXPECT_EQ(uid, getuid());
    EXPECT_FALSE(ProcessList::RealUid(-1, uid));
    EXPECT_GE(ProcessList::CountRunningCopies(), 1);

    TempEnv env;
    // Another user must be able to run the copy.
    fs::permissions(env.Root(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    const std::string name = "orlenta-count-" + std::to_string(getpid());
    const fs::path program = env.Root() / name;
    fs::copy_file("/bin/sleep", program);
    fs::permissions(program, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                                 fs::perms::group_read | fs::perms::others_read);

    EXPECT_EQ(ProcessList::CountNamed(name), 0);
    const pid_t mine = StartAs(program, getuid());
    ASSERT_GT(mine, 0);
    EXPECT_EQ(ProcessList::ExecutableName(mine), name);
    EXPECT_EQ(ProcessList::CountNamed(name), 1);

    if (getuid() != 0) {
        Stop(mine);
        GTEST_SKIP() << "running a copy as another user needs root";
    }
    const pid_t theirs = StartAs(program, kNobody);
    ASSERT_GT(theirs, 0);
    ASSERT_TRUE(ProcessList::RealUid(theirs, uid));
    EXPECT_EQ(uid, kNobody);
    EXPECT_EQ(ProcessList::ExecutableName(theirs), name);
    EXPECT_EQ(ProcessList::CountNamed(name), 1);  // still only ours
    Stop(mine);
    EXPECT_EQ(ProcessList::CountNamed(name), 0);
    Stop(theirs);
}

}  // namespace
