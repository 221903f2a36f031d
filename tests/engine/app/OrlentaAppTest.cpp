#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "AppMessages.h"
#include "ClockMenu.h"
#include "ClockWnd.h"
#include "DataFolderLock.h"
#include "EngineFixture.h"
#include "Folders.h"
#include "OrlentaApp.h"
#include "RunningCopy.h"
#include "SettingsStore.h"
#include "TrayNotice.h"

namespace {

// For its lifetime the data folder cannot be written by this process, which can still read it
// and write its settings. Root writes anywhere: it acts as another user meanwhile.
class CReadOnlyDataFolder {
public:
    explicit CReadOnlyDataFolder(const TempEnv& env) : m_env(env) {
        namespace fs = std::filesystem;
        ::chmod(env.Root().c_str(), 0755);
        for (const auto& entry : fs::recursive_directory_iterator(env.Root())) {
            ::chmod(entry.path().c_str(), entry.is_directory() ? 0777 : 0666);
        }
        for (const auto& entry : fs::directory_iterator(env.DataDir())) ::chmod(entry.path().c_str(), 0644);
        ::chmod(env.DataDir().c_str(), 0555);
        m_asOther = ::geteuid() == 0;
        if (m_asOther) m_ok = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~CReadOnlyDataFolder() {
        if (m_asOther) {
            if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();
        }
        ::chmod(m_env.DataDir().c_str(), 0700);
    }
    bool Ok() const { return m_ok; }

private:
    const TempEnv& m_env;
    bool m_asOther = false;
    bool m_ok = true;
};

}  // namespace

class OrlentaAppTest : public EngineTest {
protected:
    ~OrlentaAppTest() override {
        // An exit ends every event loop and keeps new ones from running until the application's
        // own loop starts again: start it once, so that later tests in this process run theirs.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    static CCheckerThread::Timing Idle() {
        CCheckerThread::Timing t;
        t.firstDelayMs = 3600 * 1000;
        return t;
    }
    static QString DataFile(const char* name) { return Folders::DataDir() + QLatin1Char('/') + QLatin1String(name); }
    static QString Steps(const COrlentaApp& app) { return app.Trace().join(QStringLiteral(", ")); }

    // A calendar whose events file is there and whose type file has gone since the last run.
    void LoseTheTypeFileAfterAFirstRun() {
        {
            COrlentaApp app(services, Idle(), false);
            ASSERT_TRUE(app.InitInstance());
        }
        QFile::remove(DataFile("Type.qvt"));
        DeleteEventList();
        DeleteEventTypeList();
        services.ForgetSettings();
    }

    // The clock's menu as a right click on the clock opens it.
    static QMenu* OpenClockMenu(CClockWnd* clock) {
        QTest::mouseClick(clock, Qt::RightButton, {}, QPoint(5, 5));
        for (QMenu* menu : clock->findChildren<QMenu*>(QStringLiteral("ClockMenu"), Qt::FindDirectChildrenOnly)) {
            if (menu->isVisible()) return menu;
        }
        return nullptr;
    }
    static QAction* Item(QMenu* menu, int command) {
        for (QAction* action : menu->actions()) {
            if (action->data().toInt() == command) return action;
        }
        return nullptr;
    }
    // Picks the item with the mouse, as the user does.
    static void Pick(QMenu* menu, int command) {
        QAction* action = Item(menu, command);
        ASSERT_NE(action, nullptr) << command;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    // The visible modal window of this object name, if any.
    static QWidget* OpenModal(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->isModal() && w->objectName() == name) return w;
        }
        return nullptr;
    }
    // Once a modal window of this name is up (in the nested loop that runs it), sends this
    // process a SIGTERM and waits for the window to go; false when it never came or never went.
    // The context object ends the watch with the test.
    static void TerminateWhenUp(QObject* context, const QString& name, bool* ended) {
        QTimer::singleShot(0, context, [name, ended] {
            if (!QTest::qWaitFor([&] { return OpenModal(name) != nullptr; }, 10000)) return;
            ::kill(::getpid(), SIGTERM);
            *ended = QTest::qWaitFor([&] { return OpenModal(name) == nullptr; }, 10000);
            if (QWidget* left = OpenModal(name)) left->close();  // so that a failure does not hang
        });
    }
};

TEST_F(OrlentaAppTest, FirstRunStartsSilentlyWithTypesAndWritesBothFiles) {
    COrlentaApp app(services, Idle(), false);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(DataFile("Evnt.est")));
    EXPECT_TRUE(QFileInfo::exists(DataFile("Type.qvt")));
    CEventType holiday;
    EXPECT_TRUE(GetEventTypeList().FindByName("Holiday", holiday));
    EXPECT_EQ(GetEventTypeList().GetCount(), 10u);
    EXPECT_EQ(Steps(app),
              "icons built, first run set up, clock window created, event list loaded, type list loaded, "
              "reminders started");
    app.ExitInstance();
}

TEST_F(OrlentaAppTest, ExitRunsItsStepsInOrderAndSavesEvenWhenNothingChanged) {
    {
        COrlentaApp app(services, Idle(), false);
        ASSERT_TRUE(app.InitInstance());
        app.ClockWindow()->move(300, 20);
    }
    const QDateTime firstSave = QFileInfo(DataFile("Evnt.est")).lastModified();
    // A second run on the files of the first: no first-run set-up, exit saves again.
    DeleteEventList();
    COrlentaApp app(services, Idle(), false);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(app.ClockWindow()->pos(), QPoint(300, 20));
    QFile::remove(DataFile("Evnt.est"));
    app.ExitInstance();
    EXPECT_EQ(Steps(app),
              "icons built, clock window created, event list loaded, type list loaded, reminders started, "
              "clock window destroyed, events saved, type list deleted, settings saved, icons destroyed");
    EXPECT_TRUE(QFileInfo::exists(DataFile("Evnt.est")));
    EXPECT_GE(QFileInfo(DataFile("Evnt.est")).lastModified(), firstSave);

    CSettingsStore ini;
    EXPECT_EQ(ini.GetInt(CSettingsStore::Settings(), QStringLiteral("ClockLeft"), 0), 300);
    EXPECT_EQ(ini.GetString(CSettingsStore::Var(), QStringLiteral("TimeFormat"), QString()),
              QStringLiteral("hh:nn:ss - m dd,yyyy"));
}

TEST_F(OrlentaAppTest, AMissingFileBesideAnExistingOneIsReportedAtStartNotAtExit) {
    LoseTheTypeFileAfterAFirstRun();
    COrlentaApp app(services, Idle(), false);
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Type.qvt was not found"))) << boxes[0].toStdString();
    boxes.clear();
    app.ExitInstance();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OrlentaAppTest, ExitFromTheClockMenuRunsTheExitSequenceOnlyAfterTheMenuHasReturned) {
    COrlentaApp app(services, Idle(), false);
    ASSERT_TRUE(app.InitInstance());
    CClockWnd* clock = app.ClockWindow();

    // No leaves everything running.
    answer = QMessageBox::No;
    QPointer<QMenu> menu = OpenClockMenu(clock);
    ASSERT_NE(menu, nullptr);
    Pick(menu, CClockMenu::kCmdExit);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Orlenta: Do you really want to exit this programme?")});
    EXPECT_FALSE(app.IsExitRequested());

    // Yes: while the menu's handler runs, the clock window and its menu must stay whole.
    answer = QMessageBox::Yes;
    menu = OpenClockMenu(clock);
    ASSERT_NE(menu, nullptr);
    Pick(menu, CClockMenu::kCmdExit);
    EXPECT_TRUE(app.IsExitRequested());
    EXPECT_EQ(app.ClockWindow(), clock);
    EXPECT_FALSE(menu.isNull());
    EXPECT_EQ(Steps(app),
              "icons built, first run set up, clock window created, event list loaded, type list loaded, "
              "reminders started");

    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.ClockWindow(), nullptr);
    EXPECT_TRUE(menu.isNull());
    EXPECT_TRUE(
        Steps(app).endsWith("clock window destroyed, events saved, type list deleted, settings saved, icons destroyed"))
        << Steps(app).toStdString();
    EXPECT_TRUE(CSettingsStore().Contains(CSettingsStore::Var(), QStringLiteral("TimeFormat")));
}

TEST_F(OrlentaAppTest, ExitPickedInTheEventLoopEndsTheLoopAndTheRunWithStatusZero) {
    COrlentaApp app(services, Idle(), false);
    ASSERT_TRUE(app.InitInstance());
    answer = QMessageBox::Yes;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        if (QMenu* menu = OpenClockMenu(app.ClockWindow())) Pick(menu, CClockMenu::kCmdExit);
    });
    // Whatever goes wrong, the loop must not wait for ever.
    QTimer::singleShot(30000, &context, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(Steps(app).endsWith("settings saved, icons destroyed")) << Steps(app).toStdString();
}

TEST_F(OrlentaAppTest, ASignalWhileTheAboutBoxIsUpClosesItAndEndsTheRunAfterTheMenuHasReturned) {
    COrlentaApp app(services, Idle(), false);
    ASSERT_TRUE(app.InitInstance());
    CClockWnd* clock = app.ClockWindow();
    QPointer<QMenu> menu = OpenClockMenu(clock);
    ASSERT_NE(menu, nullptr);
    QObject context;
    bool ended = false;
    TerminateWhenUp(&context, QStringLiteral("AboutDlg"), &ended);
    Pick(menu, CClockMenu::kCmdAbout);  // returns when the About box has closed
    EXPECT_TRUE(ended);
    EXPECT_TRUE(app.IsExitRequested());
    EXPECT_EQ(app.ClockWindow(), clock);

    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.ClockWindow(), nullptr);
    EXPECT_TRUE(Steps(app).endsWith("settings saved, icons destroyed")) << Steps(app).toStdString();
}

TEST_F(OrlentaAppTest, ASignalDuringAStartUpBoxEndsTheProgramWithoutWaitingForTheBox) {
    LoseTheTypeFileAfterAFirstRun();
    MessageBoxes::SetAnswerer(nullptr);  // real boxes, which only the signal closes

    COrlentaApp app(services, Idle(), false);
    QObject context;
    bool ended = false;
    TerminateWhenUp(&context, QStringLiteral("MessageBox"), &ended);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(ended);
    EXPECT_TRUE(app.IsExitRequested());
    // The clock is up before the loads whose box this is, but no reminder starts for a program
    // about to end, and the clock goes with the exit.
    ASSERT_NE(app.ClockWindow(), nullptr);
    EXPECT_FALSE(app.ClockWindow()->Checker().IsStarted());
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.ClockWindow(), nullptr);
    EXPECT_EQ(Steps(app),
              "icons built, clock window created, event list loaded, type list loaded, clock window destroyed, "
              "events saved, type list deleted, settings saved, icons destroyed");
    EXPECT_TRUE(QFileInfo::exists(DataFile("Evnt.est")));
}

TEST_F(OrlentaAppTest, BoxesComeUpAboveTheRemindersAndTakeTheInputAgainWhenAnotherPopsUp) {
    COrlentaApp app(services, Idle(), false);
    ASSERT_TRUE(app.InitInstance());
    const uint32_t id = AddEvent("Standup", COleDateTime(2027, 3, 10, 11, 0, 0));
    ASSERT_TRUE(services.Settings().GetReminderOnTop());
    PostAppMessage(app.ClockWindow(), AppMessage::EventPop, id);
    QCoreApplication::sendPostedEvents(app.ClockWindow());
    MessageBoxes::SetAnswerer(nullptr);

    QObject context;
    struct Seen {
        bool onTop = false, activeFirst = false, secondPopupUp = false, activeAfterPopup = false;
    } seen;
    QTimer::singleShot(0, &context, [&] {
        QWidget* box = nullptr;
        if (!QTest::qWaitFor([&] { return (box = OpenModal(QStringLiteral("MessageBox"))) != nullptr; }, 10000)) return;
        seen.onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.activeFirst = QTest::qWaitFor([&] { return QApplication::activeWindow() == box; }, 5000);
        // A reminder that falls due while the box waits comes up over it; the box must come back
        // in front, or its popup and the box would both be out of reach.
        PostAppMessage(app.ClockWindow(), AppMessage::EventPop, id);
        seen.secondPopupUp = QTest::qWaitFor(
            [] {
                int popups = 0;
                for (QWidget* w : QApplication::topLevelWidgets())
                    popups += w->objectName() == "ReminderDlg" && w->isVisible();
                return popups == 2;
            },
            5000);
        seen.activeAfterPopup = QTest::qWaitFor([&] { return QApplication::activeWindow() == box; }, 5000);
        static_cast<QDialog*>(box)->reject();
    });
    services.ShowText(QStringLiteral("A question"), nullptr, QMessageBox::Ok);
    EXPECT_TRUE(seen.onTop);
    EXPECT_TRUE(seen.activeFirst);
    // Else the box would only have kept the input, never won it back.
    EXPECT_TRUE(seen.secondPopupUp);
    EXPECT_TRUE(seen.activeAfterPopup);

    // The About box the same way.
    bool aboutOnTop = false;
    QTimer::singleShot(0, &context, [&] {
        QWidget* about = nullptr;
        if (!QTest::qWaitFor([&] { return (about = OpenModal(QStringLiteral("AboutDlg"))) != nullptr; }, 10000)) return;
        aboutOnTop = about->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
                     QTest::qWaitFor([&] { return QApplication::activeWindow() == about; }, 5000);
        static_cast<QDialog*>(about)->reject();
    });
    services.Run(IAppServices::Command::about);
    EXPECT_TRUE(aboutOnTop);
    app.ExitInstance();
}

TEST_F(OrlentaAppTest, AFailedSettingsSaveAtExitIsReported) {
    COrlentaApp app(services, Idle(), false);
    ASSERT_TRUE(app.InitInstance());
    // The settings folder replaced by a file: nothing can be written there.
    const QString folder = QFileInfo(Folders::ConfigFile()).absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    boxes.clear();
    app.ExitInstance();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.join(QLatin1Char('\n')).contains(Folders::ConfigFile() + QStringLiteral(" could not be saved")))
        << boxes.join(QLatin1Char('\n')).toStdString();
    // One box for the one problem, though the clock's position and the settings are two saves.
    EXPECT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OrlentaAppTest, TheNoTrayNoticeComesOnceAndAgainOnlyAfterATrayHasBeenSeen) {
    // The offscreen platform has no tray.
    int notices = 0;
    MessageBoxes::SetAnswerer([&](const QString&, const QString& text) {
        notices += text == UiStrings::Load(IDS_NO_TRAY_NOTICE);
        return int(QMessageBox::Ok);
    });
    for (int start = 0; start < 3; ++start) {
        COrlentaApp app(services, Idle(), false);
        ASSERT_TRUE(app.InitInstance());
    }
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(GetWindowSetting(QStringLiteral("NoTrayNoticeShown")), 1);

    // A start with a tray clears the flag; the next start without one tells again.
    EXPECT_FALSE(NoTrayNoticeDue(true));
    EXPECT_EQ(GetWindowSetting(QStringLiteral("NoTrayNoticeShown")), 0);
    EXPECT_FALSE(NoTrayNoticeDue(true));
    {
        COrlentaApp app(services, Idle(), false);
        ASSERT_TRUE(app.InitInstance());
    }
    EXPECT_EQ(notices, 2);
    EXPECT_TRUE(NoTrayNoticeDue(true) == false && NoTrayNoticeDue(false));
}

TEST_F(OrlentaAppTest, ADueEventPopsUpThroughTheRealChecker) {
    CCheckerThread::Timing fast;
    fast.firstDelayMs = 0;
    fast.tickMs = 10;
    fast.messageGapMs = 10;
    COrlentaApp app(services, fast, false);
    ASSERT_TRUE(app.InitInstance());
    AddEvent("Overdue", COleDateTime(2027, 3, 10, 8, 0, 0), [](CQvEvent& e) { e.SetTypeId(2); });
    QWidget* popup = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QStringLiteral("ReminderDlg")) popup = w;
            }
            return popup != nullptr;
        },
        10000);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("Birthday - Overdue"));
    app.ExitInstance();
}

TEST_F(OrlentaAppTest, HelpWithoutItsFileSaysSoInTheWarningBox) {
    const auto empty = env.Root() / "share";
    std::filesystem::create_directories(empty);
    setenv("ORLENTA_SHARE_DIR", empty.c_str(), 1);
    COrlentaApp app(services, Idle(), false);
    services.Run(IAppServices::Command::help);
    unsetenv("ORLENTA_SHARE_DIR");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Warning: Help file NOT found!")});
}

TEST_F(OrlentaAppTest, TheRunningProgramHoldsItsDataFolderUntilItsFilesAreSaved) {
    const std::string folder = Folders::DataDir().toStdString();
    {
        COrlentaApp app(services, Idle(), false);
        ASSERT_TRUE(app.InitInstance());
        // A write command finds the program running on this very folder, and waiting cannot help.
        CDataFolderLock writer;
        ASSERT_EQ(writer.Acquire(folder, 2000, CDataFolderLock::Hold::oneChange), CDataFolderLock::Result::busy);
        EXPECT_EQ(writer.CurrentHolder().pid, ::getpid());
        EXPECT_EQ(writer.CurrentHolder().hold, CDataFolderLock::Hold::wholeRun);

        // Another copy on the same folder is refused with the box of old.
        COrlentaApp second(services, Idle(), false);
        EXPECT_FALSE(second.InitInstance());
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Orlenta: Orlenta is running!")});
        EXPECT_EQ(Steps(second), "already running");
        app.ExitInstance();
        EXPECT_EQ(writer.Acquire(folder, 0, CDataFolderLock::Hold::oneChange), CDataFolderLock::Result::acquired);
    }
    boxes.clear();

    // A write command in progress at start is waited for, then the program starts.
    CDataFolderLock writer;
    ASSERT_EQ(writer.Acquire(folder, 0, CDataFolderLock::Hold::oneChange), CDataFolderLock::Result::acquired);
    std::thread release([&writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        writer.Release();
    });
    COrlentaApp app(services, Idle(), false);
    const bool started = app.InitInstance();
    release.join();
    EXPECT_TRUE(started);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    app.ExitInstance();

    // One that does not finish keeps the program from starting, and the user learns who holds it.
    ASSERT_EQ(writer.Acquire(folder, 0, CDataFolderLock::Hold::oneChange), CDataFolderLock::Result::acquired);
    COrlentaApp blocked(services, Idle(), false);
    EXPECT_FALSE(blocked.InitInstance());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(Folders::DataDir() + QStringLiteral(" is in use by orlenta_engine_tests (pid ")))
        << boxes[0].toStdString();
}

TEST_F(OrlentaAppTest, AFailedEventsSaveAtExitOffersToTryAgainOrToKeepTheProgramRunning) {
    COrlentaApp app(services, Idle(), false);
    ASSERT_TRUE(app.InitInstance());
    // A change that only the exit's save would keep.
    const uint32_t id = AddEvent("Dentist", COleDateTime(2027, 3, 11, 10, 0, 0));
    // The events file replaced by a folder: no save can replace it while that is there.
    const QString file = DataFile("Evnt.est");
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkdir(file));
    int asked = 0;
    MessageBoxes::SetAnswerer([&](const QString& caption, const QString& text) {
        boxes << caption + QStringLiteral(": ") + text;
        ++asked;
        if (asked == 1) return int(QMessageBox::Cancel);  // keep running
        if (asked == 2) return int(QMessageBox::Retry);  // in vain: asked again
        QDir(file).removeRecursively();  // the cause mended
        return int(QMessageBox::Retry);
    });

    app.RequestExit(false);
    QObject context;
    bool ranOn = false;
    // After the Cancel the program runs its event loop again, and the user exits once more.
    QTimer::singleShot(0, &context, [&] {
        ranOn = app.ClockWindow() != nullptr && app.ClockWindow()->isVisible() && !app.IsExitRequested();
        app.RequestExit(false);
    });
    QTimer::singleShot(30000, &context, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(app.Run(), 0);

    EXPECT_TRUE(ranOn);
    ASSERT_EQ(boxes.size(), 3) << boxes.join(QLatin1Char('\n')).toStdString();
    for (const QString& box : boxes) {
        EXPECT_TRUE(box.startsWith(QStringLiteral("Orlenta: ") + file +
                                   QStringLiteral(" is not a regular file, so it was not saved over.\n\n")))
            << box.toStdString();
        EXPECT_TRUE(
            box.endsWith(QStringLiteral("If Orlenta ends now, the changes since the last save are lost. "
                                        "Retry the save, or Cancel to keep Orlenta running.")))
            << box.toStdString();
    }
    EXPECT_TRUE(
        Steps(app).contains(QStringLiteral("reminders started, exit cancelled, clock window destroyed, events saved")))
        << Steps(app).toStdString();
    CEventList fromFile;
    ASSERT_TRUE(fromFile.LoadFile());
    CQvEvent kept;
    EXPECT_TRUE(fromFile.Lookup(id, kept));
}

TEST_F(OrlentaAppTest, AReadOnlyDataFolderIsToldOnceAtStartAndTheExitThenAsksNothing) {
    {
        COrlentaApp first(services, Idle(), false);
        ASSERT_TRUE(first.InitInstance());
    }
    DeleteEventList();
    DeleteEventTypeList();
    services.ForgetSettings();
    boxes.clear();

    CReadOnlyDataFolder readOnly(env);
    ASSERT_TRUE(readOnly.Ok());
    COrlentaApp app(services, Idle(), false);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Orlenta: The data folder ") + Folders::DataDir() +
                                 QStringLiteral(" cannot be written to, so Orlenta cannot keep the changes you make: "
                                                "they are lost when it ends.")});
    // A change, and its failed save told as every failed save is.
    AddEvent("Dentist", COleDateTime(2027, 3, 11, 10, 0, 0));
    boxes.clear();
    EXPECT_FALSE(GetEventList().SaveFile());
    EXPECT_EQ(boxes.size(), 1);
    boxes.clear();

    // The exit knows it cannot save and ends without a word on the events.
    app.RequestExit(false);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Steps(app).endsWith(QStringLiteral("settings saved, icons destroyed"))) << Steps(app).toStdString();
}

// The question must not hold the end of a session: a signal while it is up ends the program.
TEST_F(OrlentaAppTest, ASignalWhileTheExitAsksAboutAFailedSaveEndsTheProgram) {
    COrlentaApp app(services, Idle(), false);
    ASSERT_TRUE(app.InitInstance());
    const QString file = DataFile("Evnt.est");
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkdir(file));
    MessageBoxes::SetAnswerer(nullptr);  // the real box, which only the signal closes

    QObject context;
    bool asked = false;
    QTimer watch(&context);
    QObject::connect(&watch, &QTimer::timeout, &context, [&] {
        if (OpenModal(QStringLiteral("MessageBox")) == nullptr) return;
        asked = true;
        watch.stop();
        ::kill(::getpid(), SIGTERM);
    });
    watch.start(20);
    QTimer::singleShot(0, &context, [&] { app.RequestExit(false); });  // Exit, picked in the loop
    QTimer::singleShot(30000, &context, [] {
        if (QWidget* box = OpenModal(QStringLiteral("MessageBox"))) box->close();
        QCoreApplication::exit(3);
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(Steps(app).contains(QStringLiteral("exit cancelled"))) << Steps(app).toStdString();
    EXPECT_TRUE(Steps(app).endsWith(QStringLiteral("settings saved, icons destroyed"))) << Steps(app).toStdString();
    QDir(file).removeRecursively();
}

namespace {

// Asks from another thread, as a second start would from its own process, while this thread's
// event loop lets the running copy answer. Returns the second start's verdict.
bool AskFromAnotherStart() {
    std::atomic<int> answer{-1};
    std::thread second([&answer] { answer = RunningCopy::AskToShowCalendar() ? 1 : 0; });
    const bool ended = QTest::qWaitFor([&answer] { return answer >= 0; }, 10000);
    second.join();
    return ended && answer == 1;
}

// A socket file that nobody listens on, as a copy killed without its exit leaves behind.
bool LeaveStaleSocket(const QString& name) {
    const QByteArray path = name.startsWith(QLatin1Char('/'))
                                ? name.toLocal8Bit()
                                : (QDir::tempPath() + QLatin1Char('/') + name).toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(path.size()) >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0) ::close(fd);
    return bound && QFileInfo::exists(QString::fromLocal8Bit(path));
}

}  // namespace

TEST_F(OrlentaAppTest, AnotherStartHasTheRunningCopyShowItsCalendarWindow) {
    QPointer<QWidget> calendar;
    windows.makeCalendarWindow = [&calendar](IAppServices&) {
        calendar = new QWidget;
        return calendar.data();
    };
    // Nobody runs yet: a start is on its own.
    EXPECT_FALSE(RunningCopy::AskToShowCalendar());

    for (const bool stale : {false, true}) {
        SCOPED_TRACE(stale ? "over a socket left behind" : "on a fresh socket");
        if (stale) {
            ASSERT_TRUE(LeaveStaleSocket(RunningCopy::ServerName()));
        }
        COrlentaApp app(services, Idle(), false);
        ASSERT_TRUE(app.InitInstance());
        ASSERT_TRUE(AskFromAnotherStart());
        ASSERT_FALSE(calendar.isNull());
        EXPECT_TRUE(calendar->isVisible());
        // Once more with the window open but minimized: it comes back.
        calendar->showMinimized();
        ASSERT_TRUE(AskFromAnotherStart());
        EXPECT_FALSE(calendar->isMinimized());
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
        app.ExitInstance();
        delete calendar;
        // An ended copy takes no more requests.
        EXPECT_FALSE(RunningCopy::AskToShowCalendar());
    }
}

TEST_F(OrlentaAppTest, ASocketSomeoneStillAnswersOnIsLeftToIt) {
    QLocalServer other;
    ASSERT_TRUE(other.listen(RunningCopy::ServerName()));
    int opened = 0;
    windows.makeCalendarWindow = [&opened](IAppServices&) {
        ++opened;
        return nullptr;
    };
    COrlentaApp app(services, Idle(), false);
    ASSERT_TRUE(app.InitInstance());
    // The other listener still has its socket, and takes what comes to it.
    QLocalSocket client;
    client.connectToServer(RunningCopy::ServerName());
    ASSERT_TRUE(client.waitForConnected(2000));
    EXPECT_TRUE(QTest::qWaitFor([&other] { return other.hasPendingConnections(); }, 2000));
    EXPECT_EQ(opened, 0);
    app.ExitInstance();
}
