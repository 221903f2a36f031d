// How the events file and the type file load when they cannot be read whole, and what may then
// be saved over them: the same rules for both lists.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "EventList.h"
#include "EventTypeList.h"
#include "FileBytes.h"
#include "MessageCapture.h"
#include "Strings.h"
#include "TestEnv.h"

namespace {

namespace fs = std::filesystem;

// What the typed tests need to know of a list type. The general template has no body, so a type
// added to Lists without its own specialisation does not compile.
template <typename List>
struct Data;

template <>
struct Data<CEventList> {
    static constexpr const char* kFile = "Evnt.est";
    // CutInTheLastRecord steps back over these bytes first. Otherwise its cut of five would fall
    // into the sublist and leave the last record whole.
    static constexpr size_t kAfterRecords = 12;  // the empty recurring sublist
    static void AddOne(CEventList& list, int i) {
        CQvEvent e;
        e.SetName("event " + std::to_string(i));
        // The remainder keeps the minute valid for long lists: event 75 starts at 9:15.
        e.SetStart(COleDateTime(2027, 5, 3, 9, i % 60, 0));
        list.Add(e);
    }
    static std::string Bytes(CEventList& list) { return list.SaveToBytes(); }
    static CEventList& Process() { return GetEventList(); }
    static void DeleteProcess() { DeleteEventList(); }
};

template <>
struct Data<CEventTypeList> {
    static constexpr const char* kFile = "Type.qvt";
    static constexpr size_t kAfterRecords = 0;
    static void AddOne(CEventTypeList& list, int i) {
        CEventType t;
        t.SetName("type " + std::to_string(i));
        list.Add(t);
    }
    static std::string Bytes(CEventTypeList& list) {
        // The archive gathers in memory what Serialize writes, and TakeBuffer hands it over, so no
        // file is needed to get the bytes.
        CArchive ar;
        list.Serialize(ar);
        return ar.TakeBuffer();
    }
    static CEventTypeList& Process() { return GetEventTypeList(); }
    static void DeleteProcess() { DeleteEventTypeList(); }
};

// The stored bytes of a list of count records.
template <typename List>
std::string WholeFile(int count) {
    List list;
    for (int i = 0; i < count; ++i) Data<List>::AddOne(list, i);
    return Data<List>::Bytes(list);
}

// The same cut in the middle of its last record.
template <typename List>
std::string CutInTheLastRecord(const std::string& whole) {
    // For events 12 + 5 = 17 bytes go, for types 5. With three records, the first two stay whole
    // and the third loses its end.
    return whole.substr(0, whole.size() - Data<List>::kAfterRecords - 5);
}

// Every file of a folder with its contents, to show that a load wrote nothing.
std::map<std::string, std::string> Contents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Only regular files are read: opening a FIFO in Slurp would wait for a writer. Links are
        // not followed and count as special, so a change behind one shows only if its target is in
        // the same folder.
        const auto type = fs::symlink_status(entry.path()).type();
        out[entry.path().filename().string()] = type == fs::file_type::regular ? Slurp(entry.path()) : "(special)";
    }
    return out;
}

template <typename List>
class DataFile : public ::testing::Test {};

using Lists = ::testing::Types<CEventList, CEventTypeList>;
// Each TYPED_TEST below runs once for either list type, which it sees as TypeParam.
TYPED_TEST_SUITE(DataFile, Lists);

// One way a file can be found at load, with what the load must make of it.
struct Case {
    const char* what;
    // Puts the file in place, given the bytes of a whole file of three records.
    std::function<void(const fs::path& path, const std::string& whole)> make;
    CLoadReport::Outcome outcome;
    // Three after a whole load and two after a partial one, as the record held before is replaced.
    // One after a missing or refused file, as the list then stays as it was.
    size_t records;  // in the list after the load (it held one before)
    // Matters only for damaged files: a FIFO or a folder has no bytes to copy, so saving over it
    // stays forbidden even when copies are wanted.
    bool copyable;  // its bytes can be kept aside
    // The first line of the message, for path; empty: no message.
    std::function<std::string(const std::string& path)> reason;
};

// A template because the place of the cut depends on the list type.
template <typename List>
std::vector<Case> Cases() {
    return {
        {"whole", [](const fs::path& p, const std::string& w) { Spit(p, w); }, CLoadReport::whole, 3, true,
         [](const std::string&) { return std::string(); }},
        {"missing", [](const fs::path&, const std::string&) {}, CLoadReport::missing, 1, true,
         [](const std::string& p) { return Strings::Format(IDS_FILE_NOT_FOUND, p); }},
        {"cut in the last record",
         [](const fs::path& p, const std::string& w) { Spit(p, CutInTheLastRecord<List>(w)); }, CLoadReport::partial, 2,
         true, [](const std::string& p) { return Strings::Format(IDS_FILE_PARTLY_READ, p); }},
        {"cut in the header", [](const fs::path& p, const std::string& w) { Spit(p, w.substr(0, 5)); },
         CLoadReport::refused, 1, true,
         [](const std::string& p) { return Strings::Format(IDS_ARCHIVE_END_OF_FILE, p); }},
        {"empty", [](const fs::path& p, const std::string&) { Spit(p, ""); }, CLoadReport::refused, 1, true,
         [](const std::string& p) { return Strings::Format(IDS_ARCHIVE_END_OF_FILE, p); }},
        {"a FIFO", [](const fs::path& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         CLoadReport::refused, 1, false, [](const std::string& p) { return Strings::Format(IDS_NOT_REGULAR_FILE, p); }},
        {"a folder", [](const fs::path& p, const std::string&) { fs::create_directory(p); }, CLoadReport::refused, 1,
         false, [](const std::string& p) { return Strings::Format(IDS_NOT_REGULAR_FILE, p); }},
        {"a link to a damaged file",
         [](const fs::path& p, const std::string& w) {
             // The damage is in the target, while the report, the message and the copy are
             // expected under the link's name.
             Spit(p.string() + ".real", CutInTheLastRecord<List>(w));
             fs::create_symlink(p.filename().string() + ".real", p);
         },
         CLoadReport::partial, 2, true, [](const std::string& p) { return Strings::Format(IDS_FILE_PARTLY_READ, p); }},
    };
}

TYPED_TEST(DataFile, AFileNotReadWholeIsToldAndNeverSavedOverWithoutACopy) {
    using L = TypeParam;
    const std::string whole = WholeFile<L>(3);
    for (const Case& c : Cases<L>()) {
        // Each case runs in a new TempEnv, with and without copies, so nothing carries over from
        // one to the next.
        for (const bool writeCopy : {true, false}) {
            const std::string where = std::string(c.what) + (writeCopy ? ", keeping a copy" : ", writing nothing");
            TempEnv env;
            MessageCapture messages;
            const fs::path path = env.DataDir() / Data<L>::kFile;
            c.make(path, whole);
            const auto before = Contents(env.DataDir());

            L list;
            // One record is put in beforehand to show whether the load replaces the list or leaves
            // it alone.
            Data<L>::AddOne(list, 99);
            messages.Clear();
            // Only a whole file gives true. A missing one gives false too, although saving stays
            // allowed then.
            EXPECT_EQ(list.LoadFile(writeCopy), c.outcome == CLoadReport::whole) << where;
            const CLoadReport& report = list.LastLoad();
            EXPECT_EQ(report.outcome, c.outcome) << where;
            EXPECT_EQ(report.path, path.string()) << where;
            EXPECT_EQ(list.GetCount(), c.records) << where;

            // A missing file is not damaged: there is nothing that a save could destroy.
            const bool damaged = c.outcome == CLoadReport::partial || c.outcome == CLoadReport::refused;
            const bool copied = damaged && writeCopy && c.copyable;
            const std::string copy = path.string() + ".damaged";
            EXPECT_EQ(report.damagedCopy, copied ? copy : std::string()) << where;
            if (copied) {
                EXPECT_EQ(Slurp(copy), Slurp(path)) << where;
            } else {
                EXPECT_EQ(Contents(env.DataDir()), before) << where << ": the load wrote something";
            }
            // The rule under test: a save is allowed if nothing would be lost or a copy has been
            // kept. A file cut in its header may be saved over with a copy, but not without one; a
            // folder never.
            const bool mayBeSaved = !damaged || copied;
            EXPECT_EQ(list.CanSaveFile(), mayBeSaved) << where;

            // One message, naming the file and what became of it.
            std::string expected = c.reason(path.string());
            if (damaged) {
                // The order matters: when nothing may be written, a FIFO gets the "left as is"
                // line like the other damaged files. A partly read file with a copy gets one text
                // of its own in place of the reason and a second line.
                if (!writeCopy)
                    expected += "\n" + Strings::Load(IDS_LEFT_AS_IS);
                else if (!c.copyable)
                    expected += "\n" + Strings::Load(IDS_NOT_SAVED_OVER);
                else if (c.outcome == CLoadReport::partial)
                    expected = Strings::Format(IDS_FILE_DAMAGED, path.string(), copy);
                else
                    expected += "\n" + Strings::Format(IDS_COPY_KEPT, copy);
            }
            ASSERT_EQ(messages.Count(), expected.empty() ? 0u : 1u) << where;
            if (!expected.empty()) {
                EXPECT_EQ(messages.Texts()[0], expected) << where;
            }

            messages.Clear();
            // Taken after the load, so it includes the damaged copy. A refused save must leave
            // exactly this.
            const auto kept = Contents(env.DataDir());
            EXPECT_EQ(list.SaveFile(), mayBeSaved) << where;
            if (mayBeSaved) {
                EXPECT_EQ(messages.Count(), 0u) << where;
                // A second list reads the result back. After a refused load with a copy kept, that
                // is the one record the list held before.
                L reloaded;
                EXPECT_TRUE(reloaded.LoadFile(writeCopy)) << where;
                EXPECT_EQ(reloaded.GetCount(), c.records) << where;
                if (copied) {
                    EXPECT_EQ(Slurp(copy), kept.at(fs::path(copy).filename().string())) << where;
                }
            } else {
                ASSERT_EQ(messages.Count(), 1u) << where;
                EXPECT_EQ(messages.Texts()[0], Strings::Format(IDS_SAVE_REFUSED, path.string())) << where;
                EXPECT_EQ(Contents(env.DataDir()), kept) << where;
            }
        }
    }
}

// A full disk: the damaged copy cannot be written, so the file it is of keeps all it holds.
TYPED_TEST(DataFile, WhenTheCopyCannotBeWrittenNothingIsSavedOverTheFile) {
    using L = TypeParam;
    const std::string whole = WholeFile<L>(300);
    for (const bool cutHeader : {false, true}) {
        TempEnv env;
        MessageCapture messages;
        const fs::path path = env.DataDir() / Data<L>::kFile;
        // Seven bytes end within the header, so the load is refused. The other cut leaves 299 of
        // 300 records.
        const std::string damaged = cutHeader ? whole.substr(0, 7) : CutInTheLastRecord<L>(whole);
        Spit(path, damaged);
        const std::string reason = cutHeader ? Strings::Format(IDS_ARCHIVE_END_OF_FILE, path.string())
                                             : Strings::Format(IDS_FILE_PARTLY_READ, path.string());

        // The list starts empty here, so a refused load leaves 0 records and not 1.
        L list;
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        struct rlimit small = saved;
        small.rlim_cur = 4;  // less than either damaged file
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // The limit stops writing and not reading, so the load gets as far as the copy and fails
        // there. EXPECT lets the test go on to raise the limit again.
        EXPECT_FALSE(list.LoadFile());
        ::setrlimit(RLIMIT_FSIZE, &saved);

        EXPECT_EQ(list.LastLoad().damagedCopy, "");
        EXPECT_FALSE(list.CanSaveFile());
        EXPECT_EQ(list.GetCount(), cutHeader ? 0u : 299u);
        ASSERT_EQ(messages.Count(), 1u);
        // With the signal ignored, the write past the limit returns EFBIG, and its text is part of
        // the second line.
        EXPECT_EQ(messages.Texts()[0],
                  reason + "\n" +
                      Strings::Format(IDS_COPY_FAILED, std::string("cannot write (") + std::strerror(EFBIG) + ")"));
        // The damaged file is alone in the folder: the beginning of the failed copy was removed
        // too.
        EXPECT_EQ(Contents(env.DataDir()), (std::map<std::string, std::string>{{Data<L>::kFile, damaged}}));

        // Refused for the rest of the run, though the disk has room again.
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(list.SaveFile());
            EXPECT_EQ(messages.Texts().back(), Strings::Format(IDS_SAVE_REFUSED, path.string()));
        }
        EXPECT_EQ(Slurp(path), damaged);
    }
}

// Root reads every file; the load then runs in a child that gave that up.
template <typename Body>
void AsAnotherUser(const TempEnv& env, Body body) {
    // Without root the permissions already apply, so body runs right here and its failures count
    // directly.
    if (::geteuid() != 0) {
        body();
        return;
    }
    ::chmod(env.Root().c_str(), 0755);
    ::chmod(env.DataDir().c_str(), 0755);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group before the user, as setuid takes away the right to change it. The modes set
        // above let the new user enter the folders but not write there.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    // A failure recorded in the child is unknown to this process, so the exit status brings it
    // over: 0 for none, 1 for a failed check, 3 if root could not be given up.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TYPED_TEST(DataFile, AFileTheUserMayNotReadIsNeverSavedOver) {
    using L = TypeParam;
    TempEnv env;
    const fs::path path = env.DataDir() / Data<L>::kFile;
    const std::string whole = WholeFile<L>(4);
    Spit(path, whole);
    ::chmod(path.c_str(), 0);
    AsAnotherUser(env, [&] {
        // Created inside the body, so that it gathers messages in the process that loads the list.
        MessageCapture messages;
        L list;
        EXPECT_FALSE(list.LoadFile());
        EXPECT_EQ(list.LastLoad().outcome, CLoadReport::refused);
        EXPECT_EQ(list.LastLoad().damagedCopy, "");
        EXPECT_FALSE(list.CanSaveFile());
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Texts()[0],
                  Strings::Format(IDS_FILE_ACCESS_DENIED, path.string()) + "\n" + Strings::Load(IDS_NOT_SAVED_OVER));
        Data<L>::AddOne(list, 5);
        EXPECT_FALSE(list.SaveFile());
    });
    ::chmod(path.c_str(), 0600);
    // The mode had to be given back first, because Slurp returns an empty string for a file it
    // cannot open.
    EXPECT_EQ(Slurp(path), whole);
    EXPECT_EQ(Contents(env.DataDir()).size(), 1u);
}

// A tool that only reads turns the copies off for the process's lists: its loads write nothing.
TYPED_TEST(DataFile, TheProcessListsCanLoadWritingNothing) {
    using L = TypeParam;
    TempEnv env;
    MessageCapture messages;
    const fs::path path = env.DataDir() / Data<L>::kFile;
    const std::string whole = WholeFile<L>(3);
    Spit(path, CutInTheLastRecord<L>(whole));
    const auto before = Contents(env.DataDir());
    // The setting holds for the whole process, so it is turned on again below, before the last
    // load here and the tests that follow.
    SetKeepDamagedCopies(false);
    for (int run = 0; run < 3; ++run) {
        // The process's list is loaded when it is asked for after a delete. Three runs are
        // therefore three loads, with one message each; without DeleteProcess the first list would
        // simply come back.
        L& list = Data<L>::Process();
        EXPECT_EQ(list.LastLoad().outcome, CLoadReport::partial);
        EXPECT_EQ(list.GetCount(), 2u);
        EXPECT_FALSE(list.CanSaveFile());
        Data<L>::DeleteProcess();
    }
    SetKeepDamagedCopies(true);
    EXPECT_EQ(Contents(env.DataDir()), before);
    EXPECT_EQ(messages.Count(), 3u);

    // With copies on again, the same damaged file is kept aside and may be saved over.
    L& list = Data<L>::Process();
    EXPECT_EQ(list.LastLoad().damagedCopy, path.string() + ".damaged");
    EXPECT_TRUE(list.CanSaveFile());
    Data<L>::DeleteProcess();
}

TYPED_TEST(DataFile, ALoadThatWritesNothingCreatesNoDataFolder) {
    using L = TypeParam;
    TempEnv env;
    MessageCapture messages;
    const fs::path folder = env.Root() / "no such folder";
    // The data folder is taken from the environment. This one was never made, and the load must
    // report the path in it without creating it.
    setenv("ORLENTA_DATA_DIR", folder.c_str(), 1);
    L list;
    EXPECT_FALSE(list.LoadFile(false));
    EXPECT_EQ(list.LastLoad().outcome, CLoadReport::missing);
    EXPECT_EQ(list.LastLoad().path, (folder / Data<L>::kFile).string());
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(messages.Count(), 1u);
}

}  // namespace
