// The calendar window beside the program's sync passes, against a real Radicale: the result in
// the status bar, and a conflict that a pass made told there once and listed under
// View > Conflicts...
#include <QLabel>
#include <QStatusBar>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <memory>

#include "BaseView.h"
#include "CalDavClient.h"
#include "CommandIds.h"
#include "ConflictsDlg.h"
#include "DataFolder.h"
#include "DavServers.h"
#include "SyncScheduler.h"
#include "SyncState.h"
#include "dialogs/DialogTest.h"
#include "window/WindowFixture.h"

namespace {

namespace fs = std::filesystem;

std::string RawEvent(const std::string& uid, const std::string& summary) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Another client//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270310T090000Z\r\nDTEND:20270310T100000Z\r\nSUMMARY:" + summary +
           "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

class SyncWindowTest : public WindowTest {
protected:
    void SetUp() override {
        if (!DavServers::Find("radicale", m_server)) GTEST_SKIP() << "radicale is not installed";
        m_http = std::make_unique<CHttpClient>(DavServers::Account());
        m_other = std::make_unique<CCalDavClient>(*m_http);
        m_calendar = m_server.homeUrl + DavServers::UniqueName("window") + "/";
        ASSERT_TRUE(m_other->MakeCalendar(m_calendar, "Window test").Ok());
        const fs::path password = env.Root() / "password";
        std::ofstream(password) << DavServers::Account().password << '\n';
        CSyncState state;
        ASSERT_TRUE(state.Open(DataFolder::FilePath(CEventList::kFileName), true)) << state.Error();
        ASSERT_TRUE(state.Save(CSyncAccount{m_calendar, DavServers::Account().user, password.string(), {}, {}}, {}));
        CSyncScheduler::Hooks hooks;
        hooks.saveEvents = [] { return GetEventList().SaveFile(); };
        m_sync = std::make_unique<CSyncScheduler>(GetEventList(), GetEventTypeList(), hooks);
        CSyncScheduler::SetProgram(m_sync.get());
    }
    void TearDown() override {
        if (window) window->close();
        Settle();
        CSyncScheduler::SetProgram(nullptr);
    }

    void Pass() {
        m_sync->RunNow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !m_sync->IsRunning(); }, 30000));
        Settle();
    }

    QString Shown() const { return window->statusBar()->currentMessage(); }
    QString Result() const { return window->statusBar()->findChild<QLabel*>(QStringLiteral("SyncResult"))->text(); }

    CDavServer m_server;
    std::unique_ptr<CHttpClient> m_http;
    std::unique_ptr<CCalDavClient> m_other;
    std::string m_calendar;
    std::unique_ptr<CSyncScheduler> m_sync;
};

}  // namespace

TEST_F(SyncWindowTest, ANewConflictIsToldOnceAndListed) {
    ASSERT_TRUE(m_other->Put(m_calendar + "both.ics", RawEvent("both-1", "Planning"), std::nullopt).Ok());
    Pass();
    ASSERT_EQ(GetEventList().GetCount(), 1u);
    Open();
    EXPECT_EQ(Result(), "sent 0, received 1, deleted 0, conflicts 0");
    EXPECT_EQ(Shown(), "Ready");

    // The name changed here and on the server.
    CQvEvent here = GetEventList().GetAt(CEventList::kOneTime, 0);
    here.SetName("Planning here");
    ASSERT_TRUE(GetEventList().Modify(here.GetId(), here));
    const auto listed = m_other->ListVersions(m_calendar);
    ASSERT_TRUE(listed.Ok() && listed.value.size() == 1u);
    ASSERT_TRUE(m_other->Put(listed.value[0].url, RawEvent("both-1", "Planning there"), listed.value[0].etag).Ok());
    Pass();
    EXPECT_EQ(Result(), "sent 1, received 0, deleted 0, conflicts 1");
    EXPECT_EQ(Shown(), "New conflict: Planning here (View > Conflicts...)");
    SaveScreenshot(window, QStringLiteral("conflict-announced"));

    // Told once: the next pass finds nothing new to tell.
    window->statusBar()->clearMessage();
    Pass();
    EXPECT_EQ(Result(), "sent 0, received 0, deleted 0, conflicts 0");
    EXPECT_EQ(Shown(), "Ready");

    WhenShown<CConflictsDlg>([](CConflictsDlg* dlg) {
        ASSERT_EQ(dlg->List()->topLevelItemCount(), 1);
        EXPECT_TRUE(dlg->List()->topLevelItem(0)->text(0).startsWith("Planning here (conflict copy)"));
        EXPECT_TRUE(dlg->List()->topLevelItem(0)->text(1).startsWith("Planning there"));
        dlg->reject();
    });
    Pick("ViewMenu", MainCmd::kConflicts);
}
