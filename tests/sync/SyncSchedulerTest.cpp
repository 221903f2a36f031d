// The program's sync passes against a real Radicale: on a worker thread while the event loop
// goes on, the save after a pass that succeeded and none after one that failed, and a request
// during a pass answered by one more pass after it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CalDavClient.h"
#include "DataFolder.h"
#include "DavServers.h"
#include "EventExtras.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "SyncScheduler.h"
#include "SyncState.h"

namespace {

namespace fs = std::filesystem;

std::string RawEvent(const std::string& uid, const std::string& summary) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Another client//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270310T090000Z\r\nDTEND:20270310T100000Z\r\nSUMMARY:" + summary +
           "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

class SyncSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!DavServers::Find("radicale", m_server)) GTEST_SKIP() << "radicale is not installed";
        m_folder = fs::path(DavServers::Folder()) / DavServers::UniqueName("scheduler-data");
        fs::create_directories(m_folder);
        setenv("ORLENTA_DATA_DIR", m_folder.c_str(), 1);
        m_types.AddFirstRunTypes();
        m_http = std::make_unique<CHttpClient>(DavServers::Account());
        m_other = std::make_unique<CCalDavClient>(*m_http);
        m_calendar = m_server.homeUrl + DavServers::UniqueName("scheduler") + "/";
        ASSERT_TRUE(m_other->MakeCalendar(m_calendar, "Scheduler test").Ok());
        Remember(DavServers::Account().password);
    }

    // The account as orlenta-cli sync leaves it: its URL, user and password file.
    void Remember(const std::string& password) {
        const fs::path file = m_folder / "password";
        std::ofstream(file) << password << '\n';
        CSyncState state;
        ASSERT_TRUE(state.Open(DataFolder::FilePath(CEventList::kFileName), true)) << state.Error();
        ASSERT_TRUE(state.Save(CSyncAccount{m_calendar, DavServers::Account().user, file.string(), {}, {}}, {}));
    }

    std::unique_ptr<CSyncScheduler> Scheduler(CHttpOptions http = {}) {
        CSyncScheduler::Hooks hooks;
        hooks.http = std::move(http);
        hooks.saveEvents = [this] {
            ++m_saves;
            return true;
        };
        auto s = std::make_unique<CSyncScheduler>(m_events, m_types, hooks);
        QObject::connect(s.get(), &CSyncScheduler::Finished, [this](const QString&, bool ok, bool cameIn) {
            ++m_finished;
            m_ok = ok;
            m_cameIn = cameIn;
        });
        return s;
    }

    // Runs the event loop until count passes have ended or ms went by, counting the loop's
    // turns meanwhile.
    int WaitFor(int count, int ms = 30000) {
        int turns = 0;
        QTimer beat;
        QObject::connect(&beat, &QTimer::timeout, [&turns] { ++turns; });
        beat.start(1);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (m_finished >= count) loop.quit();
        });
        poll.start(5);
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        return turns;
    }

    size_t ServerCount(const std::string& calendar = {}) {
        const auto listed = m_other->ListVersions(calendar.empty() ? m_calendar : calendar);
        EXPECT_TRUE(listed.Ok()) << listed.message;
        return listed.value.size();
    }

    CDavServer m_server;
    fs::path m_folder;
    CEventList m_events;
    CEventTypeList m_types;
    std::unique_ptr<CHttpClient> m_http;
    std::unique_ptr<CCalDavClient> m_other;
    std::string m_calendar;
    int m_saves = 0;
    int m_finished = 0;
    bool m_ok = false;
    bool m_cameIn = false;
};

TEST_F(SyncSchedulerTest, PassesGoBothWaysOffTheGuiThreadAndSaveAfterSuccess) {
    CQvEvent mine;
    mine.SetName("Dentist");
    mine.SetStart(COleDateTime(2027, 3, 4, 9, 0, 0));
    ASSERT_NE(m_events.Add(mine), nullptr);
    ASSERT_TRUE(m_other->Put(m_calendar + "theirs.ics", RawEvent("theirs-1", "Review"), std::nullopt).Ok());
    auto scheduler = Scheduler();

    scheduler->RunNow();
    EXPECT_TRUE(scheduler->IsRunning());  // RunNow came back before the network answered
    EXPECT_GT(WaitFor(1), 0);  // the loop kept turning during the pass
    EXPECT_TRUE(m_ok) << scheduler->LastResult().toStdString();
    EXPECT_EQ(scheduler->LastResult(), "sent 1, received 1, deleted 0, conflicts 0");
    EXPECT_TRUE(m_cameIn);
    EXPECT_EQ(m_saves, 1);
    EXPECT_EQ(m_events.GetCount(), 2u);
    EXPECT_EQ(ServerCount(), 2u);

    // The state was stored: the next pass has nothing to do.
    scheduler->RunNow();
    WaitFor(2);
    EXPECT_EQ(scheduler->LastResult(), "sent 0, received 0, deleted 0, conflicts 0");
    EXPECT_FALSE(m_cameIn);
    EXPECT_EQ(m_events.GetCount(), 2u);
}

TEST_F(SyncSchedulerTest, FailedPassSavesNothingAndSaysWhy) {
    Remember("not the password");
    auto scheduler = Scheduler();
    scheduler->RunNow();
    WaitFor(1);
    EXPECT_FALSE(m_ok);
    EXPECT_FALSE(scheduler->LastResult().isEmpty());
    EXPECT_FALSE(scheduler->LastResult().startsWith("sent "));
    EXPECT_EQ(m_saves, 0);
}

// The names in the list, and how many times each.
std::multiset<std::string> Names(const CEventList& events) {
    std::multiset<std::string> names;
    for (int s = 0; s < 2; ++s) {
        const auto sublist = static_cast<CEventList::Sublist>(s);
        const int count = s == 0 ? int(events.OneTime().GetCount()) : int(events.Recurring().GetCount());
        for (int i = 0; i < count; ++i) names.insert(events.GetAt(sublist, i).GetName());
    }
    return names;
}

TEST_F(SyncSchedulerTest, ACutPassLeavesTheListAsItWasAndTheNextConverges) {
    // Each cut after a different number of requests: finding the calendar, listing, fetching, writing.
    for (int cutAt : {2, 3, 4, 5, 6}) {
        SCOPED_TRACE("cut at request " + std::to_string(cutAt));
        m_events.RemoveAll();
        m_calendar = m_server.homeUrl + DavServers::UniqueName("scheduler-cut") + "/";
        ASSERT_TRUE(m_other->MakeCalendar(m_calendar, "Cut test").Ok());
        {
            CSyncState state;
            ASSERT_TRUE(state.Open(DataFolder::FilePath(CEventList::kFileName), true));
            std::vector<CSyncAccount> old;
            ASSERT_TRUE(state.Accounts(old));
            for (const CSyncAccount& a : old) ASSERT_TRUE(state.Remove(a.collectionUrl));
        }
        Remember(DavServers::Account().password);
        CQvEvent mine;
        mine.SetName("Mine");
        mine.SetStart(COleDateTime(2027, 3, 4, 9, 0, 0));
        ASSERT_NE(m_events.Add(mine), nullptr);
        const std::string uidBefore = mine.GetExtras() ? mine.GetExtras()->uid : std::string();
        // Written after the server's events have come in (the pass goes by UID), so a cut there
        // finds them in the list.
        CQvEvent later;
        later.SetName("Later");
        later.SetStart(COleDateTime(2027, 3, 5, 9, 0, 0));
        CEventExtras laterUid;
        laterUid.uid = "zz-later";
        later.SetExtras(laterUid);
        ASSERT_NE(m_events.Add(later), nullptr);
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(m_other
                            ->Put(m_calendar + "theirs-" + std::to_string(i) + ".ics",
                                  RawEvent("theirs-" + std::to_string(i), "Theirs " + std::to_string(i)), std::nullopt)
                            .Ok());
        }
        const std::multiset<std::string> before = Names(m_events);

        auto requests = std::make_shared<int>(0);
        CHttpOptions cut;
        cut.beforeSend = [requests, cutAt](const CHttpRequest&) { return ++*requests < cutAt; };
        m_finished = 0;
        m_saves = 0;
        auto scheduler = Scheduler(cut);
        scheduler->RunNow();
        WaitFor(1);
        ASSERT_EQ(m_finished, 1);
        EXPECT_FALSE(m_ok) << "the pass was not cut: " << *requests << " requests";
        EXPECT_EQ(m_saves, 0);
        EXPECT_EQ(Names(m_events), before);
        CQvEvent now;
        ASSERT_TRUE(m_events.Lookup(mine.GetId(), now));
        EXPECT_EQ(now.GetExtras() ? now.GetExtras()->uid : std::string(), uidBefore);

        auto whole = Scheduler();
        whole->RunNow();
        WaitFor(2);
        EXPECT_TRUE(m_ok) << whole->LastResult().toStdString();
        whole->RunNow();
        WaitFor(3);
        EXPECT_EQ(whole->LastResult(), "sent 0, received 0, deleted 0, conflicts 0");
        EXPECT_EQ(Names(m_events), (std::multiset<std::string>{"Later", "Mine", "Theirs 1", "Theirs 2", "Theirs 3"}));
        EXPECT_EQ(ServerCount(), 5u);
    }
}

TEST_F(SyncSchedulerTest, EachNewConflictIsToldOnce) {
    ASSERT_TRUE(m_other->Put(m_calendar + "both.ics", RawEvent("both-1", "Planning"), std::nullopt).Ok());
    auto scheduler = Scheduler();
    scheduler->RunNow();
    WaitFor(1);
    ASSERT_TRUE(m_ok) << scheduler->LastResult().toStdString();
    EXPECT_TRUE(scheduler->TakeNewConflicts().isEmpty());
    ASSERT_EQ(m_events.GetCount(), 1u);

    // The name changed on both sides.
    CQvEvent here = m_events.GetAt(CEventList::kOneTime, 0);
    here.SetName("Planning here");
    ASSERT_TRUE(m_events.Modify(here.GetId(), here));
    const auto listed = m_other->ListVersions(m_calendar);
    ASSERT_TRUE(listed.Ok() && listed.value.size() == 1u);
    ASSERT_TRUE(m_other->Put(listed.value[0].url, RawEvent("both-1", "Planning there"), listed.value[0].etag).Ok());
    scheduler->RunNow();
    WaitFor(2);
    ASSERT_TRUE(m_ok) << scheduler->LastResult().toStdString();
    EXPECT_EQ(scheduler->LastResult(), "sent 1, received 0, deleted 0, conflicts 1");
    EXPECT_EQ(scheduler->TakeNewConflicts(), QStringList{"Planning here"});
    EXPECT_TRUE(scheduler->TakeNewConflicts().isEmpty());

    // The copy goes on being synced, no longer new.
    scheduler->RunNow();
    WaitFor(3);
    EXPECT_TRUE(m_ok) << scheduler->LastResult().toStdString();
    EXPECT_TRUE(scheduler->TakeNewConflicts().isEmpty());
    EXPECT_EQ(Names(m_events), (std::multiset<std::string>{"Planning there", "Planning here (conflict copy)"}));
}

TEST_F(SyncSchedulerTest, RequestDuringPassRunsOneMoreAfterIt) {
    auto scheduler = Scheduler();
    scheduler->RunNow();
    ASSERT_TRUE(m_other->Put(m_calendar + "late.ics", RawEvent("late-1", "Late"), std::nullopt).Ok());
    scheduler->RunNow();
    scheduler->RunNow();
    WaitFor(2);
    WaitFor(3, 500);  // the two requests made one pass, not two
    EXPECT_EQ(m_finished, 2);
    EXPECT_EQ(m_events.GetCount(), 1u);
}

TEST_F(SyncSchedulerTest, LocalChangeRunsAPassAfterTheDelay) {
    auto scheduler = Scheduler();
    scheduler->LocalChange(50);
    scheduler->LocalChange(50);
    EXPECT_FALSE(scheduler->IsRunning());
    WaitFor(1);
    EXPECT_EQ(m_finished, 1);
    EXPECT_TRUE(m_ok) << scheduler->LastResult().toStdString();
}

TEST_F(SyncSchedulerTest, EachAccountSyncsItsOwnEventsAndACalendarRememberedTwiceOnce) {
    const std::string second = m_server.homeUrl + DavServers::UniqueName("scheduler-second") + "/";
    ASSERT_TRUE(m_other->MakeCalendar(second, "Scheduler test, the second account").Ok());
    ASSERT_TRUE(
        m_other->Put(second + "b.ics", RawEvent("b-" + DavServers::UniqueName("event"), "From B"), std::nullopt).Ok());
    {
        CSyncState state;
        ASSERT_TRUE(state.Open(DataFolder::FilePath(CEventList::kFileName), true)) << state.Error();
        const std::string file = (m_folder / "password").string();
        for (const std::string& url : {second, second.substr(0, second.size() - 1)}) {
            ASSERT_TRUE(state.Save(CSyncAccount{url, DavServers::Account().user, file, {}, {}}, {}));
        }
    }
    CQvEvent mine;
    mine.SetName("Mine");
    mine.SetStart(COleDateTime(2027, 3, 4, 9, 0, 0));
    ASSERT_NE(m_events.Add(mine), nullptr);
    auto scheduler = Scheduler();
    scheduler->RunNow();
    WaitFor(1);
    ASSERT_TRUE(m_ok) << scheduler->LastResult().toStdString();
    EXPECT_EQ(scheduler->LastResult().toStdString(), "sent 1, received 1, deleted 0, conflicts 0");
    EXPECT_EQ(m_events.GetCount(), 2u);
    EXPECT_EQ(ServerCount(), 1u);
    EXPECT_EQ(ServerCount(second), 1u);
    CSyncState state;
    std::vector<CSyncAccount> accounts;
    ASSERT_TRUE(state.Open(DataFolder::FilePath(CEventList::kFileName), false));
    ASSERT_TRUE(state.Accounts(accounts));
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].collectionUrl, m_calendar);
    EXPECT_EQ(accounts[1].collectionUrl, second);

    // Made here: to the first account only.
    CQvEvent added;
    added.SetName("New here");
    added.SetStart(COleDateTime(2027, 3, 5, 9, 0, 0));
    ASSERT_NE(m_events.Add(added), nullptr);
    scheduler->RunNow();
    WaitFor(2);
    ASSERT_TRUE(m_ok) << scheduler->LastResult().toStdString();
    EXPECT_EQ(scheduler->LastResult().toStdString(), "sent 1, received 0, deleted 0, conflicts 0");
    EXPECT_EQ(ServerCount(), 2u);
    EXPECT_EQ(ServerCount(second), 1u);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
