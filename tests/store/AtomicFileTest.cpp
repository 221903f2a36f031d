#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AtomicFile.h"
#include "MessageCapture.h"
#include "Strings.h"
#include "FileBytes.h"
#include "TestEnv.h"

namespace {

namespace fs = std::filesystem;

// Counts entries of any kind in this one folder, names with a leading dot included, so a hidden
// temporary raises the number. The iterator leaves out "." and "..".
size_t FilesIn(const fs::path& dir) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(AtomicFile, SaveReplacesTheFileAndLeavesNoTemporary) {
    TempEnv env;
    MessageCapture messages;
    const fs::path file = env.DataDir() / "Evnt.est";
    Spit(file, "old contents");
    // The length 9 (3 + 1 + 5) is given because the text holds a zero byte; built from the bare
    // literal, the string would end after "new".
    ASSERT_TRUE(AtomicFile::Save(file.string(), std::string("new\0bytes", 9)));
    EXPECT_EQ(Slurp(file), std::string("new\0bytes", 9));
    EXPECT_EQ(FilesIn(env.DataDir()), 1u);
    EXPECT_EQ(messages.Count(), 0u);
}

TEST(AtomicFile, SaveKeepsTheModeOfTheReplacedFile) {
    TempEnv env;
    const fs::path file = env.DataDir() / "Type.qvt";
    Spit(file, "x");
    ::chmod(file.c_str(), 0640);
    // The new contents arrive with a mode of their own unless the save carries the old one over,
    // so 0640 after the save shows that it was copied.
    ASSERT_TRUE(AtomicFile::Save(file.string(), "y"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask keeps the permission, set-id and sticky bits and drops the file type, which st_mode
    // holds as well.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileWholeAndIsReported) {
    TempEnv env;
    MessageCapture messages;
    const fs::path file = env.DataDir() / "Evnt.est";
    // Written before the limit is set: 100 bytes would not fit under 64 either.
    const std::string old(100, 'o');
    Spit(file, old);
    // A file size limit makes the write itself fail part way, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    // Lowers just the soft limit, which an ordinary process may raise again up to the hard one. Of
    // the 1000 new bytes at most 64 can reach the temporary file.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is lifted, because the limit holds for
    // whatever file the process writes, test output sent to a file included.
    const bool saved_ok = AtomicFile::Save(file.string(), std::string(1000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(Slurp(file), old);
    EXPECT_EQ(FilesIn(env.DataDir()), 1u);  // the temporary file is gone
    ASSERT_EQ(messages.Count(), 1u);
    // Searching backwards from position 0 can match at 0 alone, so this is a "starts with" test.
    // What follows "cannot write" is left open and shown if the check fails.
    EXPECT_EQ(messages.Texts()[0].rfind(file.string() + " could not be saved: cannot write", 0), 0u)
        << messages.Texts()[0];
}

TEST(AtomicFile, ReadOnlyFolderLeavesTheOldFileWholeAndIsReported) {
    TempEnv env;
    const fs::path file = env.DataDir() / "Evnt.est";
    Spit(file, "old");
    ::chmod(env.Root().c_str(), 0755);
    ::chmod(env.DataDir().c_str(), 0555);
    // Root ignores folder permissions: then the save runs in a child that has given them up.
    const bool asRoot = ::geteuid() == 0;
    // Without root there is no fork, and the 0 sends the test process itself into the branch
    // below. With root the parent gets the child's id and waits, while a failed fork gives -1 and
    // stops at the next check.
    const pid_t child = asRoot ? ::fork() : 0;
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to go first: once the user id is given up, the process may no longer
        // change its group. Exit code 3 tells this failure from a wrong save result, which is 1.
        // The folder above was opened to 0755 so that the new user can reach DataDir.
        if (asRoot && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        size_t shown = 0;
        std::string text;
        MessageSink::SetHandler([&](const std::string& t, MessageSink::Icon) {
            ++shown;
            text = t;
        });
        const bool ok = AtomicFile::Save(file.string(), "new");
        // The handler refers to the locals shown and text, so it is taken out before they go out
        // of scope.
        MessageSink::SetHandler({});
        const bool reported = shown == 1 && text.find("could not be saved") != std::string::npos;
        // Expectations that fail in a forked child never reach the parent's results, so the exit
        // code carries the verdict. _exit also skips destructors, which keeps env from being torn
        // down in the child while the parent still uses it.
        if (asRoot) ::_exit(!ok && reported ? 0 : 1);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(reported) << text;
    } else {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child ended by a signal has no exit code, so this is settled before the code is read.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    ::chmod(env.DataDir().c_str(), 0700);
    EXPECT_EQ(Slurp(file), "old");
    EXPECT_EQ(FilesIn(env.DataDir()), 1u);
}

TEST(AtomicFile, SaveIntoAMissingFolderIsReported) {
    TempEnv env;
    MessageCapture messages;
    EXPECT_FALSE(AtomicFile::Save((env.Root() / "no-such" / "Evnt.est").string(), "x"));
    EXPECT_EQ(messages.Count(), 1u);
}

TEST(AtomicFile, ReadWholeReadsEveryByte) {
    TempEnv env;
    const fs::path file = env.DataDir() / "big";
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7);
    Spit(file, bytes);
    AtomicFile::CFileBytes out;
    EXPECT_EQ(out.Read(file.string()), AtomicFile::ReadResult::ok);
    EXPECT_EQ(out.ToString(), bytes);
    Spit(file, "");
    EXPECT_EQ(out.Read(file.string()), AtomicFile::ReadResult::ok);
    EXPECT_EQ(out.Size(), 0u);
    // Not a regular file: read to its end.
    EXPECT_EQ(out.Read("/dev/null"), AtomicFile::ReadResult::ok);
    EXPECT_EQ(out.Size(), 0u);
}

TEST(AtomicFile, MissingFileIsReportedWithTheNotFoundMessage) {
    TempEnv env;
    MessageCapture messages;
    const std::string path = (env.DataDir() / "Evnt.est").string();
    AtomicFile::CFileBytes out;
    EXPECT_EQ(out.Read(path), AtomicFile::ReadResult::missing);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0], path + " was not found.");
    // With true as second argument the result is the same but nothing is reported, so the count
    // stays at 1.
    EXPECT_EQ(out.Read(path, true), AtomicFile::ReadResult::missing);
    EXPECT_EQ(messages.Count(), 1u);
}

TEST(AtomicFile, AFolderInPlaceOfTheFileIsReported) {
    TempEnv env;
    MessageCapture messages;
    const fs::path path = env.DataDir() / "Evnt.est";
    fs::create_directory(path);
    AtomicFile::CFileBytes out;
    EXPECT_EQ(out.Read(path.string()), AtomicFile::ReadResult::failed);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0], path.string() + " cannot be accessed.");
}

TEST(AtomicFile, DamagedCopyIsKeptAndNeverOverwritten) {
    TempEnv env;
    MessageCapture messages;
    const std::string path = (env.DataDir() / "Evnt.est").string();
    // This form takes the bytes with their length and reports the copy itself, unlike the one for
    // an open file, which stays quiet and leaves the telling to its caller.
    EXPECT_EQ(AtomicFile::KeepDamagedCopy(path, "first", 5), path + ".damaged");
    EXPECT_EQ(AtomicFile::KeepDamagedCopy(path, "second", 6), path + ".damaged.1");
    EXPECT_EQ(Slurp(path + ".damaged"), "first");
    EXPECT_EQ(Slurp(path + ".damaged.1"), "second");
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.Texts()[0], Strings::Format(IDS_FILE_DAMAGED, path, path + ".damaged"));
    EXPECT_EQ(FilesIn(env.DataDir()), 2u);
}

}  // namespace
