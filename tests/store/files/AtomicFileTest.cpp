/*
 * Checks how data files are saved, read, copied aside when damaged and cleared of leftover
 * temporaries, using real files in the folders TempEnv gives. A typical test puts a starting state
 * in place with Spit, calls AtomicFile, then compares contents through Slurp, counts folder
 * entries with FilesIn and looks at the messages MessageCapture gathered. Some tests lower the
 * file size limit of the whole process and must put it back before anything else writes. Forked
 * children give up root or hold a lock, and tell the parent how they fared through their exit
 * status or a pipe.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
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

// Counts the direct entries of dir, whatever their kind. Names with a leading dot are counted too,
// so a forgotten ".Evnt.est.XXXXXX" raises the number.
size_t FilesIn(const fs::path& dir) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(AtomicFile, SaveReplacesTheFileAndLeavesNoTemporary) {
    TempEnv env;
    MessageCapture messages;
    const fs::path file = env.DataDir() / "Evnt.est";
    Spit(file, "old contents");
    // The length is given because of the null inside: 3 + 1 + 5 = 9 bytes. Without it the string
    // would end after "new" and the test would not cover binary data.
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
    ASSERT_TRUE(AtomicFile::Save(file.string(), "y"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions together with the setuid, setgid
    // and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileWholeAndIsReported) {
    TempEnv env;
    MessageCapture messages;
    const fs::path file = env.DataDir() / "Evnt.est";
    const std::string old(100, 'o');
    Spit(file, old);
    // A file size limit makes the write itself fail part way, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Only the soft limit goes down. The hard limit stays, so a process without privileges may
    // raise the soft one again.
    struct rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Of the 1000 bytes at most 64 fit, and with SIGXFSZ ignored the write then fails with EFBIG
    // instead of the signal ending the process. The result is kept for later: an ASSERT here could
    // return with the small limit still in force.
    const bool saved_ok = AtomicFile::Save(file.string(), std::string(1000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(Slurp(file), old);
    EXPECT_EQ(FilesIn(env.DataDir()), 1u);  // the temporary file is gone
    ASSERT_EQ(messages.Count(), 1u);
    // rfind with position 0 only tries the very start, so a result of 0 means "begins with". The
    // system's reason after this prefix is left open.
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
    // As root, fork returns 0 in the child and its pid in the parent. Otherwise nothing is forked,
    // child is 0 as well, and the test process itself takes the first branch.
    const pid_t child = asRoot ? ::fork() : 0;
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to go first, since after setuid the process may no longer change it. Exit
        // code 3 tells a failure to give up root from a failed check, which exits with 1.
        if (asRoot && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        // Results are gathered in plain variables because a failed EXPECT in a forked child would
        // be recorded in the child's memory only.
        size_t shown = 0;
        std::string text;
        MessageSink::SetHandler([&](const std::string& t, MessageSink::Icon) {
            ++shown;
            text = t;
        });
        const bool ok = AtomicFile::Save(file.string(), "new");
        // The handler refers to shown and text, which end with this block, so it is taken out
        // before they do.
        MessageSink::SetHandler({});
        const bool reported = shown == 1 && text.find("could not be saved") != std::string::npos;
        // The child must end here: running on, it would carry out the parent's checks and the
        // remaining tests a second time.
        if (asRoot) ::_exit(!ok && reported ? 0 : 1);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(reported) << text;
    } else {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The exit status has a meaning only if the child ended by itself and not by a signal.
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
    // The cast keeps the low eight bits. As 7 is odd, 256 steps in a row give each byte value
    // once, nulls and line ends among them, so a read in text mode or up to a null would show.
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7);
    Spit(file, bytes);
    AtomicFile::CFileBytes out;
    EXPECT_EQ(out.Read(file.string()), AtomicFile::ReadResult::ok);
    EXPECT_EQ(out.ToString(), bytes);
    // The same object is read into again: an empty file is a success, and nothing of the 200000
    // bytes may remain.
    Spit(file, "");
    EXPECT_EQ(out.Read(file.string()), AtomicFile::ReadResult::ok);
    EXPECT_EQ(out.Size(), 0u);
}

TEST(AtomicFile, AHeaderIsReadWithoutTheRest) {
    TempEnv env;
    const fs::path file = env.DataDir() / "Evnt.est";
    std::string bytes;
    for (int i = 0; i < 100000; ++i) bytes += static_cast<char>('a' + i % 26);
    Spit(file, bytes);
    AtomicFile::CFileBytes out;
    // The order is Open, ReadUpTo, ReadRest. The first ten bytes are "abcdefghij", and ReadRest
    // adds to them, so afterwards ToString gives the whole file and not only its tail.
    ASSERT_EQ(out.Open(file.string()), AtomicFile::ReadResult::ok);
    ASSERT_EQ(out.ReadUpTo(10), AtomicFile::ReadResult::ok);
    EXPECT_EQ(out.ToString(), bytes.substr(0, 10));
    ASSERT_EQ(out.ReadRest(), AtomicFile::ReadResult::ok);
    EXPECT_EQ(out.ToString(), bytes);
    // A file shorter than the header asked for gives what it has.
    Spit(file, "abc");
    // Opening again starts afresh: three bytes come back, without any of the 100000 held before.
    ASSERT_EQ(out.Open(file.string()), AtomicFile::ReadResult::ok);
    ASSERT_EQ(out.ReadUpTo(10), AtomicFile::ReadResult::ok);
    EXPECT_EQ(out.ToString(), "abc");
}

TEST(AtomicFile, ACopyOfAnOpenFileHoldsWhatWasReadAndTheRest) {
    TempEnv env;
    MessageCapture messages;
    const std::string path = (env.DataDir() / "Evnt.est").string();
    std::string bytes;
    for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 13);
    Spit(path, bytes);
    AtomicFile::CFileBytes file;
    ASSERT_EQ(file.Open(path), AtomicFile::ReadResult::ok);
    // Ten bytes have left the file before the copy is asked for. A copy made only from the current
    // file position would lack them.
    ASSERT_EQ(file.ReadUpTo(10), AtomicFile::ReadResult::ok);
    std::string failure;
    EXPECT_EQ(AtomicFile::KeepDamagedCopy(path, file, failure), path + ".damaged");
    // A second copy of the same open file is whole too, under the next name.
    EXPECT_EQ(AtomicFile::KeepDamagedCopy(path, file, failure), path + ".damaged.1");
    EXPECT_EQ(Slurp(path + ".damaged"), bytes);
    EXPECT_EQ(Slurp(path + ".damaged.1"), bytes);
    EXPECT_EQ(messages.Count(), 0u);  // quiet: the loader tells
    EXPECT_EQ(FilesIn(env.DataDir()), 3u);
}

TEST(AtomicFile, MissingFileIsReportedWithTheNotFoundMessage) {
    TempEnv env;
    MessageCapture messages;
    const std::string path = (env.DataDir() / "Evnt.est").string();
    AtomicFile::CFileBytes out;
    EXPECT_EQ(out.Read(path), AtomicFile::ReadResult::missing);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0], path + " was not found.");
    // With true as second argument the result is the same but no message is shown, so the count
    // stays at the one from the first call.
    EXPECT_EQ(out.Read(path, true), AtomicFile::ReadResult::missing);
    EXPECT_EQ(messages.Count(), 1u);
}

// What a data file must not be: opening never blocks on it, and it is neither read nor saved over.
TEST(AtomicFile, AnythingButARegularFileIsRefusedAndKept) {
    // The lambdas capture nothing and so fit a plain function pointer. An ASSERT inside one
    // returns from that lambda only, not from the test.
    struct Case {
        const char* what;
        void (*make)(const fs::path& path);
    } cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
        {"a link to a FIFO",
         [](const fs::path& p) {
             // The link's target is a bare name, looked up in the folder the link stands in, so
             // the FIFO is made beside it.
             ASSERT_EQ(::mkfifo((p.string() + ".fifo").c_str(), 0600), 0);
             fs::create_symlink(p.filename().string() + ".fifo", p);
         }},
    };
    for (const auto& c : cases) {
        TempEnv env;
        MessageCapture messages;
        const fs::path path = env.DataDir() / "Evnt.est";
        c.make(path);
        AtomicFile::CFileBytes out;
        // No process has the FIFO open for writing, so a blocking open would hang here.
        EXPECT_EQ(out.Read(path.string()), AtomicFile::ReadResult::notRegular) << c.what;
        ASSERT_EQ(messages.Count(), 1u) << c.what;
        EXPECT_EQ(messages.Texts()[0], path.string() + " is not a regular file, so it was not read.") << c.what;

        // symlink_status looks at the link itself. Following it would hide a save that put a
        // regular file in the link's place.
        const auto before = fs::symlink_status(path).type();
        EXPECT_FALSE(AtomicFile::Save(path.string(), "new")) << c.what;
        ASSERT_EQ(messages.Count(), 2u) << c.what;
        EXPECT_EQ(messages.Texts()[1], path.string() + " is not a regular file, so it was not saved over.") << c.what;
        EXPECT_EQ(fs::symlink_status(path).type(), before) << c.what;
        // Temporaries are sought by prefix here, as the number of entries differs: the link to a
        // FIFO has its target beside it.
        for (const auto& entry : fs::directory_iterator(env.DataDir())) {
            EXPECT_NE(entry.path().filename().string().rfind(".Evnt.est.", 0), 0u) << c.what << ": " << entry.path();
        }
    }
}

TEST(AtomicFile, DamagedCopyIsKeptAndNeverOverwritten) {
    TempEnv env;
    MessageCapture messages;
    const std::string path = (env.DataDir() / "Evnt.est").string();
    // This overload takes the bytes and their length, and shows a message for each copy, unlike
    // the one for an open file. No file stands at path itself, so the two copies are all the
    // folder holds at the end.
    EXPECT_EQ(AtomicFile::KeepDamagedCopy(path, "first", 5), path + ".damaged");
    EXPECT_EQ(AtomicFile::KeepDamagedCopy(path, "second", 6), path + ".damaged.1");
    EXPECT_EQ(Slurp(path + ".damaged"), "first");
    EXPECT_EQ(Slurp(path + ".damaged.1"), "second");
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.Texts()[0], Strings::Format(IDS_FILE_DAMAGED, path, path + ".damaged"));
    EXPECT_EQ(FilesIn(env.DataDir()), 2u);
}

}  // namespace

namespace {

// The save goes to the end of the link's chain, in that file's folder; every link stays.
TEST(AtomicFile, SaveThroughASymbolicLinkReplacesTheFileItPointsTo) {
    struct Case {
        const char* what;
        bool absolute;
        bool targetExists;
        bool twoLinks;
    } cases[] = {
        {"relative link", false, true, false},
        {"absolute link", true, true, false},
        {"link to a link", false, true, true},
        {"link to a file not yet there", false, false, false},
    };
    for (const auto& c : cases) {
        TempEnv env;
        MessageCapture messages;
        const fs::path synced = env.Root() / "synced";
        fs::create_directories(synced);
        const fs::path real = synced / "calendar.est";
        if (c.targetExists) {
            Spit(real, "old");
            ::chmod(real.c_str(), 0640);
        }
        const fs::path link = env.DataDir() / "Evnt.est";
        // A relative target counts from the link's own folder, so this one relies on the data
        // folder standing directly in Root().
        fs::path first = c.absolute ? real : fs::path("../synced/calendar.est");
        if (c.twoLinks) {
            fs::create_symlink("calendar.est", synced / "middle.est");
            first = "../synced/middle.est";
        }
        fs::create_symlink(first, link);

        ASSERT_TRUE(AtomicFile::Save(link.string(), "new bytes")) << c.what;
        EXPECT_TRUE(fs::is_symlink(link)) << c.what;
        // read_symlink gives the stored text, so a relative link rewritten as an absolute one
        // would be noticed.
        EXPECT_EQ(fs::read_symlink(link), first) << c.what;
        if (c.twoLinks) {
            EXPECT_TRUE(fs::is_symlink(synced / "middle.est")) << c.what;
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real))) << c.what;
        EXPECT_EQ(Slurp(real), "new bytes") << c.what;
        if (c.targetExists) {
            struct stat st {};
            ASSERT_EQ(::stat(real.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0640u) << c.what;
        }
        // The data folder holds just the link, and the other folder the target and perhaps the
        // middle link. A temporary left in either would raise its count.
        EXPECT_EQ(FilesIn(env.DataDir()), 1u) << c.what;
        EXPECT_EQ(FilesIn(synced), c.twoLinks ? 2u : 1u) << c.what;
        EXPECT_EQ(messages.Count(), 0u) << c.what;
    }
}

TEST(AtomicFile, ALinkThatEndsNowhereIsReported) {
    TempEnv env;
    MessageCapture messages;
    const fs::path link = env.DataDir() / "Evnt.est";
    // The link names itself, so following it never arrives at a file. Save must give up and leave
    // the link in place.
    fs::create_symlink("Evnt.est", link);
    EXPECT_FALSE(AtomicFile::Save(link.string(), "x"));
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0].rfind(link.string() + " could not be saved", 0), 0u) << messages.Texts()[0];
    EXPECT_TRUE(fs::is_symlink(link));
}

// Interrupted saves leave ".<name>.XXXXXX" behind. A later save removes ours and nothing else:
// not other names, not other kinds of file, not another user's, not one a save still writes.
TEST(AtomicFile, ASaveRemovesStaleTemporariesOfItsFileOnly) {
    TempEnv env;
    MessageCapture messages;
    const fs::path dir = env.DataDir();
    const fs::path file = dir / "Evnt.est";
    Spit(file, "old");
    const char* stale[] = {".Evnt.est.AbC123", ".Evnt.est.000000", ".Evnt.est.zzZZ99"};
    for (const char* name : stale) Spit(dir / name, std::string(1000, 's'));
    // These names just miss the pattern of six letters or digits after ".Evnt.est.": five or seven
    // characters, a hyphen, no leading dot, or the name of another file.
    const char* others[] = {".Evnt.est.AbC12",  ".Evnt.est.AbC1234", ".Evnt.est.Ab-123", "Evnt.est.AbC123",
                            ".Type.qvt.AbC123", ".Evnt.es.AbC123x",  ".Evnt.est.damaged"};
    for (const char* name : others) Spit(dir / name, "keep");
    // From here on the names do fit the pattern, so only the kind of file, its owner or a held
    // lock can keep them.
    ASSERT_EQ(::mkfifo((dir / ".Evnt.est.FiFo12").c_str(), 0600), 0);
    fs::create_directory(dir / ".Evnt.est.Dir123");
    Spit(dir / "pointed", "keep");
    fs::create_symlink("pointed", dir / ".Evnt.est.Lnk123");
    Spit(dir / ".Evnt.est.Other1", "keep");
    // Giving a file to another user takes root's privileges, so the test has to run with them.
    ASSERT_EQ(::chown((dir / ".Evnt.est.Other1").c_str(), ::geteuid() + 1, ::getegid()), 0);
    // A save in another process holds the lock of the temporary file it writes.
    Spit(dir / ".Evnt.est.Held12", "in progress");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // The child opens the file itself, so the lock belongs to its own descriptor and lasts
        // until the process ends.
        const int held = ::open((dir / ".Evnt.est.Held12").c_str(), O_RDONLY);
        if (held < 0 || ::flock(held, LOCK_EX) != 0) ::_exit(1);
        if (::write(ready[1], "x", 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    // Waiting for the byte fixes the order. Otherwise the save below could come before the lock
    // and remove the file as stale.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);  // the child holds the lock
    ::close(ready[0]);
    ::close(ready[1]);

    // A failed save removes nothing.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_FALSE(AtomicFile::Save(file.string(), std::string(100, 'n')));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The clearing belongs to a save that succeeded: 100 bytes against a limit of 16 fail, and the
    // old temporaries stay.
    for (const char* name : stale) EXPECT_TRUE(fs::exists(dir / name)) << name;

    ASSERT_TRUE(AtomicFile::Save(file.string(), "new"));
    for (const char* name : stale) EXPECT_FALSE(fs::exists(fs::symlink_status(dir / name))) << name;
    for (const char* name : others) EXPECT_EQ(Slurp(dir / name), "keep") << name;
    for (const char* name :
         {".Evnt.est.FiFo12", ".Evnt.est.Dir123", ".Evnt.est.Lnk123", ".Evnt.est.Other1", ".Evnt.est.Held12"}) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / name))) << name;
    }
    EXPECT_EQ(Slurp(dir / "pointed"), "keep");
    EXPECT_EQ(Slurp(file), "new");

    ::kill(holder, SIGTERM);
    ::waitpid(holder, nullptr, 0);
    // Once no save holds it, it is stale too; the function a caller without Save uses.
    AtomicFile::RemoveStaleTemporaries(file.string());
    // The kernel freed the lock when the child ended, and waitpid made sure that this had happened
    // before the call.
    EXPECT_FALSE(fs::exists(dir / ".Evnt.est.Held12"));
    EXPECT_TRUE(fs::exists(dir / ".Evnt.est.Other1"));
}

TEST(AtomicFile, StaleTemporariesBesideALinksTargetAreRemoved) {
    TempEnv env;
    const fs::path synced = env.Root() / "synced";
    fs::create_directories(synced);
    Spit(synced / "calendar.est", "old");
    Spit(synced / ".calendar.est.Qw3rty", "stale");
    // This name fits the link and not its target. Save clears beside the file it really replaces,
    // under that file's name, so this one stays.
    Spit(env.DataDir() / ".Evnt.est.Qw3rty", "not the target's");
    fs::create_symlink(synced / "calendar.est", env.DataDir() / "Evnt.est");
    ASSERT_TRUE(AtomicFile::Save((env.DataDir() / "Evnt.est").string(), "new"));
    EXPECT_FALSE(fs::exists(synced / ".calendar.est.Qw3rty"));
    EXPECT_TRUE(fs::exists(env.DataDir() / ".Evnt.est.Qw3rty"));
}

}  // namespace
