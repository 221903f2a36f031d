/*
 * Starts and ends the whole application object and checks what a run leaves behind: the data
 * files, the message boxes, the trace of its steps and the settings. A second run in the same test
 * reads the files of the first. The event and type lists belong to the process, not to the
 * application object, so tests drop them between runs to make the next one load from disk.
 */
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <filesystem>

#include "ClockWnd.h"
#include "EngineFixture.h"
#include "Folders.h"
#include "OrlentaApp.h"
#include "SettingsStore.h"

class OrlentaAppTest : public EngineTest {
protected:
    // The first check comes after an hour, so no reminder can disturb a test that looks at boxes
    // or steps.
    static CCheckerThread::Timing Idle() {
        CCheckerThread::Timing t;
        t.firstDelayMs = 3600 * 1000;
        return t;
    }
    static QString DataFile(const char* name) { return Folders::DataDir() + QLatin1Char('/') + QLatin1String(name); }
};

TEST_F(OrlentaAppTest, FirstRunStartsSilentlyWithTypesAndWritesBothFiles) {
    COrlentaApp app(Idle(), false);
    ASSERT_TRUE(app.InitInstance());
    // With both files missing there is nothing to report; one missing beside the other is a
    // different case, tested below.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(DataFile("Evnt.est")));
    EXPECT_TRUE(QFileInfo::exists(DataFile("Type.qvt")));
    CEventType holiday;
    EXPECT_TRUE(GetEventTypeList().FindByName("Holiday", holiday));
    EXPECT_EQ(GetEventTypeList().GetCount(), 10u);
    EXPECT_EQ(app.Trace(), (QStringList{"icons built", "first run set up", "event list loaded",
                                        "clock window created"}));
    app.ExitInstance();
}

TEST_F(OrlentaAppTest, ExitRunsItsStepsInOrderAndSavesEvenWhenNothingChanged) {
    {
        COrlentaApp app(Idle(), false);
        ASSERT_TRUE(app.InitInstance());
        // The block ends this run without a call to ExitInstance. The position must reach the
        // settings all the same, since the second run expects it.
        app.ClockWindow()->move(300, 20);
    }
    const QDateTime firstSave = QFileInfo(DataFile("Evnt.est")).lastModified();
    // A second run on the files of the first: no first-run set-up, exit saves again.
    DeleteEventList();
    COrlentaApp app(Idle(), false);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(app.ClockWindow()->pos(), QPoint(300, 20));
    // With the file removed and no event changed, its presence after the exit proves that the exit
    // wrote it.
    QFile::remove(DataFile("Evnt.est"));
    app.ExitInstance();
    EXPECT_EQ(app.Trace(), (QStringList{"icons built", "event list loaded", "clock window created",
                                        "clock window destroyed", "events saved", "type list deleted",
                                        "settings saved", "icons destroyed"}));
    EXPECT_TRUE(QFileInfo::exists(DataFile("Evnt.est")));
    // Not strictly later, because two saves close together can carry the same timestamp.
    EXPECT_GE(QFileInfo(DataFile("Evnt.est")).lastModified(), firstSave);

    CSettingsStore ini;
    EXPECT_EQ(ini.GetInt(CSettingsStore::Settings(), QStringLiteral("ClockLeft"), 0), 300);
    // The fallback is an empty string, so a key that was never written would fail here.
    EXPECT_EQ(ini.GetString(CSettingsStore::Var(), QStringLiteral("TimeFormat"), QString()),
              QStringLiteral("hh:nn:ss - m dd,yyyy"));
}

TEST_F(OrlentaAppTest, AMissingFileBesideAnExistingOneIsReported) {
    {
        COrlentaApp app(Idle(), false);
        ASSERT_TRUE(app.InitInstance());
    }
    // The event file stays, so this does not count as a first run and the loss has to be reported.
    QFile::remove(DataFile("Type.qvt"));
    DeleteEventList();
    DeleteEventTypeList();
    COrlentaApp app(Idle(), false);
    ASSERT_TRUE(app.InitInstance());
    // Asking for the list makes sure it has been loaded before the boxes are counted, whichever
    // step loads it.
    GetEventTypeList();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Type.qvt was not found"))) << boxes[0].toStdString();
}

TEST_F(OrlentaAppTest, ADueEventPopsUpThroughTheRealChecker) {
    CCheckerThread::Timing fast;
    fast.firstDelayMs = 0;
    fast.tickMs = 10;
    fast.messageGapMs = 10;
    COrlentaApp app(fast, false);
    ASSERT_TRUE(app.InitInstance());
    // Four hours overdue at the fixed now, and added once the application is running. Type 2
    // supplies the "Birthday" in the title expected below.
    AddEvent("Overdue", COleDateTime(2027, 3, 10, 8, 0, 0), [](CQvEvent& e) { e.SetTypeId(2); });
    QWidget* popup = nullptr;
    (void)QTest::qWaitFor([&] {
        // Nobody hands the popup out, so it is looked for by object name while the event loop
        // runs, for ten seconds at most.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("ReminderDlg")) popup = w;
        }
        return popup != nullptr;
    }, 10000);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("Birthday - Overdue"));
    app.ExitInstance();
}

TEST_F(OrlentaAppTest, HelpWithoutItsFileSaysSoInTheWarningBox) {
    const auto empty = env.Root() / "share";
    std::filesystem::create_directories(empty);
    // Points the program at a folder without the help file, so the result does not depend on what
    // is installed. It is unset before the check, to keep it from later tests.
    setenv("ORLENTA_SHARE_DIR", empty.c_str(), 1);
    COrlentaApp app(Idle(), false);
    app.ShowHelp();
    unsetenv("ORLENTA_SHARE_DIR");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Warning: Help file NOT found!")});
}
