// The data folder's lock: who gets it, what a waiter learns about its holder, and that it goes
// when its holder does.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>

#include "DataFolderLock.h"
#include "FileBytes.h"
#include "ProcessList.h"
#include "TestEnv.h"

// POSIX leaves this declaration to the program. Spawn hands it on so that the child runs with this
// process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Result = CDataFolderLock::Result;
using Hold = CDataFolderLock::Hold;

// A pid that no process has: a child that has been waited for.
pid_t DeadPid() {
    // The wait is what frees the pid, since an unreaped child stays a zombie and its pid still
    // exists. _exit keeps the child from running the exit handlers it copied from the test
    // process.
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

// posix_spawn wants writable char pointers ended by a null, so argv points into a local copy that
// lives until the call is over. It does not search PATH, so args[0] has to be a full path.
pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    return pid;
}

// SIGKILL cannot be caught, so the process runs no destructor and tidies nothing up. The wait
// makes sure it is gone before the caller looks at what it held.
void Stop(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

class DataFolderLockTest : public ::testing::Test {
protected:
    std::string Folder() const { return env.DataDir().string(); }
    fs::path LockFile() const { return env.DataDir() / CDataFolderLock::kFileName; }
    TempEnv env;
};

TEST_F(DataFolderLockTest, TheHolderNamesItselfInAPrivateLockFileAndEmptiesItWhenItLetsGo) {
    // The second round takes the lock over the file that the first one left behind, so an emptied
    // lock file must not stand in the way.
    for (const Hold hold : {Hold::wholeRun, Hold::oneChange}) {
        CDataFolderLock lock;
        ASSERT_EQ(lock.Acquire(Folder(), 0, hold), Result::acquired);
        EXPECT_TRUE(lock.IsHeld());
        EXPECT_EQ(lock.LockPath(), LockFile().string());

        // lstat does not follow links, so a link in place of the lock file would fail the S_ISREG
        // check even if it led to a plain file.
        struct stat st {};
        ASSERT_EQ(lstat(LockFile().c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // Three lines, each ended by a newline: the pid, the program name and the word for the
        // hold, as in 4711, prog, whole-run.
        EXPECT_EQ(Slurp(LockFile()), std::to_string(getpid()) + "\n" + ProcessList::OwnName() + "\n" +
                                         (hold == Hold::wholeRun ? "whole-run" : "one-change") + "\n");

        const CDataFolderLock::Holder holder = CDataFolderLock::ReadHolder(LockFile().string());
        EXPECT_EQ(holder.pid, getpid());
        EXPECT_EQ(holder.program, ProcessList::OwnName());
        EXPECT_EQ(holder.hold, hold);

        lock.Release();
        EXPECT_FALSE(lock.IsHeld());
        // An empty text names nobody: ReadHolder answers it with pid 0, as a later test checks.
        EXPECT_EQ(Slurp(LockFile()), "");
        lock.Release();  // twice is harmless
    }
}

TEST_F(DataFolderLockTest, ASecondTakerIsToldWhoHoldsTheLock) {
    CDataFolderLock first;
    ASSERT_EQ(first.Acquire(Folder(), 0, Hold::oneChange), Result::acquired);
    CDataFolderLock second;
    // Both objects live in one process, so the lock has to keep objects apart and not just
    // processes; fcntl record locks belong to the process and would let the second one in. The
    // trailing slash spells the same folder differently and must still meet the same lock.
    EXPECT_EQ(second.Acquire(Folder() + "/", 0, Hold::oneChange), Result::busy);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_EQ(second.CurrentHolder().pid, getpid());
    EXPECT_EQ(second.CurrentHolder().hold, Hold::oneChange);
    EXPECT_EQ(second.HolderDescription(), ProcessList::OwnName() + " (pid " + std::to_string(getpid()) + ")");
    // The waiter that gave up did not touch the holder's lines.
    EXPECT_EQ(CDataFolderLock::ReadHolder(LockFile().string()).pid, getpid());

    first.Release();
    // The object that was refused can try again; a busy result does not use it up.
    EXPECT_EQ(second.Acquire(Folder(), 0, Hold::oneChange), Result::acquired);
    // The destructor lets it go.
    { CDataFolderLock scoped; }
}

TEST_F(DataFolderLockTest, AWaiterGetsTheLockOfAOneChangeHolderThatLetsGoButDoesNotWaitForAWholeRun) {
    for (const Hold hold : {Hold::oneChange, Hold::wholeRun}) {
        auto holder = std::make_unique<CDataFolderLock>();
        ASSERT_EQ(holder->Acquire(Folder(), 0, hold), Result::acquired);
        // The thread works on holder by reference, so it has to be joined before this round of the
        // loop ends and holder goes out of scope.
        std::thread letGo([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            holder.reset();
        });
        CDataFolderLock waiter;
        // The wait of 60000 ms is far longer than the 200 ms the holder stays. A waiter that did
        // wait for a whole run would therefore get the lock, and the busy result expected below
        // can only come from giving up early.
        const Result r = waiter.Acquire(Folder(), 60000, Hold::oneChange);
        letGo.join();
        if (hold == Hold::oneChange) {
            EXPECT_EQ(r, Result::acquired);
        } else {
            // Gave up at once, though the holder let go well within the wait.
            EXPECT_EQ(r, Result::busy);
            // By now the holder object is gone, so the answer has to be what the waiter noted when
            // it was refused.
            EXPECT_EQ(waiter.CurrentHolder().hold, Hold::wholeRun);
        }
    }
}

TEST_F(DataFolderLockTest, ALockFileThatIsNoPlainFileOfOursFails) {
    const fs::path elsewhere = env.Root() / "elsewhere";
    Spit(elsewhere, "keep me");
    // make puts something other than a plain file at the lock's path, and error is the errno value
    // expected for it. ELOOP is what open gives for a link under O_NOFOLLOW, and EISDIR what it
    // gives for a folder opened for writing.
    struct Case {
        const char* what;
        std::function<void()> make;
        int error;
    } cases[] = {
        {"link", [&] { fs::create_symlink(elsewhere, LockFile()); }, ELOOP},
        {"dangling link", [&] { fs::create_symlink(env.Root() / "nothing", LockFile()); }, ELOOP},
        {"fifo", [&] { ASSERT_EQ(mkfifo(LockFile().c_str(), 0600), 0); }, EINVAL},
        {"folder", [&] { fs::create_directory(LockFile()); }, EISDIR},
    };
    for (const Case& c : cases) {
        c.make();
        CDataFolderLock lock;
        EXPECT_EQ(lock.Acquire(Folder(), 0), Result::failed) << c.what;
        EXPECT_EQ(lock.Error(), c.error) << c.what;
        EXPECT_FALSE(lock.IsHeld()) << c.what;
        // This removes the link itself and not its target, and frees the name for the next case.
        fs::remove(LockFile());
    }
    // Neither link may be followed: the first would have changed this text, and opening the
    // dangling one with O_CREAT would have created its target.
    EXPECT_EQ(Slurp(elsewhere), "keep me");
    EXPECT_FALSE(fs::exists(env.Root() / "nothing"));

    CDataFolderLock lock;
    EXPECT_EQ(lock.Acquire((env.Root() / "missing").string(), 0), Result::failed);
    EXPECT_EQ(lock.Error(), ENOENT);
    EXPECT_FALSE(fs::exists(env.Root() / "missing"));
}

TEST_F(DataFolderLockTest, LinesThatNameNoLiveHolderNameNone) {
    const std::string own = std::to_string(getpid());
    // The refused pids fail for different reasons. " 1" names a process that exists, so only its
    // leading space is wrong; -1 means every process to kill, so a liveness probe with it could
    // succeed; 99999999999 does not fit a 32-bit pid, which ends at 2147483647.
    struct Case {
        std::string text;
        bool named;
    } cases[] = {
        {own + "\nprog\nwhole-run\n", true},
        {own + "\nprog\none-change\n", true},
        {std::to_string(DeadPid()) + "\nprog\nwhole-run\n", false},
        {"", false},
        {own + "\nprog\n", false},  // cut short while written
        {"-1\nprog\nwhole-run\n", false},
        {" 1\nprog\nwhole-run\n", false},
        {"99999999999\nprog\nwhole-run\n", false},
        {"\nprog\nwhole-run\n", false},
    };
    for (const Case& c : cases) {
        Spit(LockFile(), c.text);
        const CDataFolderLock::Holder h = CDataFolderLock::ReadHolder(LockFile().string());
        EXPECT_EQ(h.pid != 0, c.named) << c.text;
        if (c.named) {
            EXPECT_EQ(h.program, "prog");
        }
    }
    EXPECT_EQ(CDataFolderLock::ReadHolder((env.Root() / "missing").string()).pid, 0);
}

TEST_F(DataFolderLockTest, TheLockGoesWithItsHolderProcessAndNotWithItsChildren) {
    // A holder in another process: the child takes the lock and waits to be killed.
    int ready[2];
    // The pipe orders the two processes: the parent's read blocks until the child has tried for
    // the lock and written '1' or '0'.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        CDataFolderLock lock;
        const char ok = lock.Acquire(Folder(), 0, Hold::wholeRun) == Result::acquired ? '1' : '0';
        [[maybe_unused]] const ssize_t n = write(ready[1], &ok, 1);
        // The child never gets to destroy its lock, so what frees it later is the end of the
        // process.
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    CDataFolderLock lock;
    EXPECT_EQ(lock.Acquire(Folder(), 0), Result::busy);
    EXPECT_EQ(lock.CurrentHolder().pid, child);
    Stop(child);
    close(ready[0]);
    close(ready[1]);
    // The killed child had no chance to empty the file, yet its old lines must keep nobody out.
    EXPECT_EQ(lock.Acquire(Folder(), 0), Result::acquired);

    // A program started while the lock is held does not keep it after we let go.
    const pid_t sleeper = Spawn({"/bin/sleep", "30"});
    // The sleeper is still running here. Had it inherited an open descriptor that carries the
    // lock, the next Acquire would find it busy.
    lock.Release();
    CDataFolderLock next;
    EXPECT_EQ(next.Acquire(Folder(), 0), Result::acquired);
    Stop(sleeper);
}

}  // namespace
