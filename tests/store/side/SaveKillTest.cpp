// A process killed (SIGKILL) at random moments while it saves, again and again: after each
// kill the calendar must load with every event once and each with its own extras.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "EventList.h"
#include "MessageSink.h"
#include "QvEvent.h"
#include "RePattern.h"
#include "TestEnv.h"

namespace {

constexpr int kEvents = 40;

// Event k's name in its generation g; its place and notes follow from the name, its UID from k
// alone, so a loaded event shows whether its extras are its own.
std::string NameOf(int k, int g) { return "event " + std::to_string(k) + " gen " + std::to_string(g); }
std::string UidOf(int k) { return "uid-" + std::to_string(k) + "@test"; }

CQvEvent Make(int k, int g) {
    CQvEvent e;
    e.SetName(NameOf(k, g));
    e.SetStart(COleDateTime(2026, 1 + k % 12, 1 + k % 28, 9, 0, 0));
    if (k % 3 == 0) {
        e.GetRecurrence().SetStart(e.GetStart());
        e.GetRecurrence().SetPatternKind(kDaily);
    }
    CEventExtras& x = e.EditExtras();
    x.uid = UidOf(k);
    x.location = "place of " + e.GetName();
    x.moreReminders = {g % 7 * 60};
    if (g % 2) x.keptICalendar = "X-GEN:" + std::to_string(g) + "\r\n";
    return e;
}

// k and g back from a name; false when it is none of ours.
bool Parse(const std::string& name, int& k, int& g) {
    return std::sscanf(name.c_str(), "event %d gen %d", &k, &g) == 2;
}

// The child: saves for ever, each time renaming, re-placing, or deleting and re-adding events.
[[noreturn]] void SaveForever(unsigned seed) {
    MessageSink::SetHandler([](const std::string&, MessageSink::Icon) {});
    CEventList list;
    list.LoadFile();
    std::mt19937 random(seed);
    std::map<int, uint32_t> ids;  // k -> id
    std::map<int, int> gens;
    for (CEventList::Sublist s : {CEventList::kOneTime, CEventList::kRecurring}) {
        const size_t n = s == CEventList::kOneTime ? list.OneTime().GetCount() : list.Recurring().GetCount();
        for (size_t i = 0; i < n; ++i) {
            const CQvEvent e = list.GetAt(s, static_cast<int>(i));
            int k, g;
            if (!Parse(e.GetName(), k, g)) _exit(3);
            ids[k] = e.GetId();
            gens[k] = g;
        }
    }
    for (int k = 0; k < kEvents; ++k) {
        if (ids.count(k)) continue;
        CQvEvent e = Make(k, 0);
        list.Add(e);
        ids[k] = e.GetId();
        gens[k] = 0;
    }
    for (;;) {
        for (int change = 0; change < 3; ++change) {
            const int k = static_cast<int>(random() % kEvents);
            const int g = ++gens[k];
            CQvEvent e = Make(k, g);
            if (random() % 3 == 0) {
                // Gone and made again: a new id, its UID kept.
                list.Remove(ids[k]);
                list.Add(e);
                ids[k] = e.GetId();
            } else {
                list.Modify(ids[k], e);
            }
        }
        if (!list.SaveFile()) _exit(4);
    }
}

TEST(SaveKill, KilledSavesNeverLoseDoubleOrMismatchAnEvent) {
    TempEnv env;
    std::mt19937 random(20260101);
    int checked = 0;
    for (int round = 0; round < 60; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(static_cast<unsigned>(round));
        // The first round kills only once there is a calendar to check: a slow start (a loaded
        // machine, a sanitizer) must not leave nothing to look at.
        while (round == 0 && !std::filesystem::exists(env.DataDir() / CEventList::kFileName)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Long enough for the child's first save now and then, short enough to catch most in
        // the middle of one.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself: " << status;

        CEventList list;
        ASSERT_TRUE(list.LoadFile()) << "round " << round;
        ++checked;
        std::set<int> seen;
        std::set<std::string> uids;
        for (CEventList::Sublist s : {CEventList::kOneTime, CEventList::kRecurring}) {
            const size_t n = s == CEventList::kOneTime ? list.OneTime().GetCount() : list.Recurring().GetCount();
            for (size_t i = 0; i < n; ++i) {
                const CQvEvent e = list.GetAt(s, static_cast<int>(i));
                int k, g;
                ASSERT_TRUE(Parse(e.GetName(), k, g)) << e.GetName();
                EXPECT_TRUE(seen.insert(k).second) << "round " << round << ": event " << k << " twice";
                ASSERT_NE(e.GetExtras(), nullptr) << "round " << round << ": " << e.GetName() << " lost its extras";
                const CEventExtras expected = Make(k, g).GetExtras() ? *Make(k, g).GetExtras() : CEventExtras();
                const CEventExtras& got = *e.GetExtras();
                EXPECT_EQ(got.uid, expected.uid) << "round " << round;
                EXPECT_EQ(got.location, expected.location) << "round " << round;
                EXPECT_EQ(got.moreReminders, expected.moreReminders) << "round " << round << " " << e.GetName();
                EXPECT_EQ(got.keptICalendar, expected.keptICalendar) << "round " << round << " " << e.GetName();
                uids.insert(got.uid);
            }
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(kEvents)) << "round " << round;
        EXPECT_EQ(uids.size(), static_cast<size_t>(kEvents)) << "round " << round;
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(checked, 60);
}

}  // namespace
