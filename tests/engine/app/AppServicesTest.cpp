// The application's services: a popup's answers and the clock menu's commands reach the
// application only through the services they were made with (a test's own implementation here),
// and the program's services keep the calendar window and run the options as the program does.
#include <QPointer>
#include <QPushButton>
#include <utility>
#include <vector>

#include "AppMessages.h"
#include "AppServices.h"
#include "ClockMenu.h"
#include "ClockWnd.h"
#include "EngineFixture.h"
#include "ReminderDlg.h"
#include "TypeMenu.h"

namespace {

// Services that only record what is asked of them.
class CRecordingServices : public IAppServices {
public:
    // No window is offered here or by ClockWindow, so the callers are tested without one to use as
    // owner.
    QWidget* CalendarWindow() const override { return nullptr; }
    void OpenCalendarWindow() override { ++calendarOpenings; }
    QWidget* ClockWindow() const override { return nullptr; }
    bool SaveEvents() override {
        ++saves;
        return true;
    }
    // Keeps the order and the event id, so a test can compare the whole sequence of messages.
    void TellViews(AppMessage change, uint32_t eventId) override { told.emplace_back(change, eventId); }
    // Keeps the text alone and returns the prepared answer; caption, buttons and icon are ignored.
    int ShowBox(Box, const QString& text, QWidget*, QMessageBox::StandardButtons, QMessageBox::Icon) override {
        boxes << text;
        return answer;
    }
    CAppSettings& Settings() override { return settings; }
    // Leaves the event as it came and records its name. A new event is confirmed while confirm is
    // set; an existing one always comes back as cancelled.
    bool EditEvent(QWidget*, CQvEvent& event, bool isNew) override {
        edited.push_back(event.GetName());
        return isNew && confirm;
    }
    void Run(Command command) override { commands.push_back(command); }

    int calendarOpenings = 0;
    int saves = 0;
    std::vector<std::pair<AppMessage, uint32_t>> told;
    // Separate from the fixture's list of the same name. That one fills when a box goes through
    // the program's own path, so the tests expect it to stay empty.
    QStringList boxes;
    int answer = QMessageBox::Yes;
    CAppSettings settings;
    std::vector<std::string> edited;
    bool confirm = true;
    std::vector<Command> commands;
};

// Records the application messages it is told.
class CMessageWindow : public QWidget {
public:
    std::vector<AppMessage> received;

protected:
    void customEvent(QEvent* event) override {
        AppMessage message;
        // Other custom events are dropped, so received holds application messages only, in order
        // of arrival.
        if (IsAppMessage(event, &message)) received.push_back(message);
    }
};

}  // namespace

class AppServicesTest : public EngineTest {
protected:
    // Daily from 1 March 08:00. The recurrence keeps its own start, which has to be set beside the
    // event's.
    uint32_t Recurring() {
        return AddEvent("Pills", COleDateTime(2027, 3, 1, 8, 0, 0), [](CQvEvent& e) {
            e.GetRecurrence().SetStart(e.GetStart());
            e.GetRecurrence().SetPatternKind(kDaily);
        });
    }

    // Destroyed before the fixture's destructor deletes leftover windows, so whatever was made
    // with these services has to go within the test body.
    CRecordingServices recording;
};

TEST_F(AppServicesTest, APopupsAnswersSaveAndTellTheViewsThroughItsServices) {
    using Told = std::vector<std::pair<AppMessage, uint32_t>>;
    // One row for each answer to a popup. The messages are listed without an id, because each pass
    // adds a new event and the id is known only then.
    const struct {
        const char* what;
        const char* button;
        bool recurring;
        int answer;  // to the question of a recurring event's Delete
        bool kept;
        int saves;
        std::vector<AppMessage> told;
        int questions;
    } cases[] = {
        {"Accept", "Accept", false, QMessageBox::Yes, true, 1, {AppMessage::Invalidate}, 0},
        {"Snooze", "Snooze", false, QMessageBox::Yes, true, 1, {AppMessage::Invalidate}, 0},
        {"Delete", "Delete", false, QMessageBox::Yes, false, 1, {AppMessage::EventDel}, 0},
        {"Delete of a repeating event, answered Yes",
         "Delete",
         true,
         QMessageBox::Yes,
         false,
         1,
         {AppMessage::EventDel},
         1},
        {"Delete of a repeating event, answered No", "Delete", true, QMessageBox::No, true, 0, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is shared by the rows, so its counters and lists start empty for each.
        recording.saves = 0;
        recording.told.clear();
        recording.boxes.clear();
        recording.answer = c.answer;
        // A new event for each row, as the Delete rows remove theirs.
        const uint32_t id = c.recurring ? Recurring() : AddEvent("Dentist", COleDateTime(2027, 3, 10, 10, 0, 0));
        const CQvEvent e = Stored(id);
        // Turns null when the popup is destroyed, which is how the test sees that it is gone.
        QPointer<CReminderDlg> popup =
            new CReminderDlg(recording, id, e.GetTypeId(), e.GetName(), e.GetNote(), e.GetSound());
        popup->Create();
        popup->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        // No event loop runs here, so a deletion posted by the click is delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Holds for the row answered No as well: the popup goes although the event is kept and
        // nothing is saved.
        EXPECT_TRUE(popup.isNull());
        CQvEvent left;
        EXPECT_EQ(GetEventList().Lookup(id, left), c.kept);
        EXPECT_EQ(recording.saves, c.saves);
        Told expected;
        // Joins the row's messages to the id of this pass, giving the pairs the recorder keeps.
        for (AppMessage m : c.told) expected.emplace_back(m, id);
        EXPECT_EQ(recording.told, expected);
        EXPECT_EQ(recording.boxes.size(), c.questions);
        // Nothing went the program's way past the services given.
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(AppServicesTest, TheClockMenusCommandsGoToItsServices) {
    // The only type in the list, so the first type command further down means this one.
    AddType("Birthday", 1);
    CCheckerThread::Timing idle;
    idle.firstDelayMs = 3600 * 1000;
    CClockWnd clock(recording, idle);
    clock.Create();
    using Command = IAppServices::Command;
    // Restore opens the calendar directly; the others pass through Run. Both results are compared
    // in each row, so a command that did the other thing as well would fail.
    const struct {
        int command;
        int calendarOpenings;
        std::vector<Command> commands;
    } cases[] = {
        {CClockMenu::kCmdRestore, 1, {}},
        {CClockMenu::kCmdOption, 0, {Command::options}},
        {CClockMenu::kCmdHelp, 0, {Command::help}},
        {CClockMenu::kCmdAbout, 0, {Command::about}},
        {TypeMenu::kCustomizeCommand, 0, {Command::eventTypes}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        recording.calendarOpenings = 0;
        recording.commands.clear();
        // Called with the command's number, so no menu has to be shown or clicked.
        clock.Menu().OnCommand(c.command);
        EXPECT_EQ(recording.calendarOpenings, c.calendarOpenings);
        EXPECT_EQ(recording.commands, c.commands);
    }

    // New Event: the editor of the services, then the event saved and the views told.
    clock.Menu().OnCommand(TypeMenu::kFirstTypeCommand);
    // The new event reaches the editor already named after its type.
    EXPECT_EQ(recording.edited, std::vector<std::string>{"Birthday"});
    EXPECT_EQ(GetEventList().GetCount(), 1u);
    // Neither this counter nor told was reset in this test, so the check also shows that the
    // commands of the table saved nothing and told the views nothing.
    EXPECT_EQ(recording.saves, 1);
    // The process's list was empty, and its first event has id 1.
    EXPECT_EQ(recording.told, (std::vector<std::pair<AppMessage, uint32_t>>{{AppMessage::Refresh, 1}}));

    // Exit asks through them too.
    recording.answer = QMessageBox::No;
    clock.Menu().OnCommand(CClockMenu::kCmdExit);
    EXPECT_EQ(recording.boxes, QStringList{QStringLiteral("Do you really want to exit this programme?")});
    clock.Destroy();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
}

TEST_F(AppServicesTest, AClosedCalendarWindowIsGoneAtOnceAndTheNextOpeningMakesANewOne) {
    std::vector<QPointer<CMessageWindow>> made;
    // Puts a test window in place of the real calendar window and remembers each one made, so
    // their number and lifetime can be followed.
    windows.makeCalendarWindow = [&made](IAppServices&) {
        auto* w = new CMessageWindow;
        w->setAttribute(Qt::WA_DeleteOnClose);
        made.emplace_back(w);
        return w;
    };
    services.OpenCalendarWindow();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(services.CalendarWindow(), made[0].data());
    services.TellViews(AppMessage::Invalidate, 7);
    // The message is posted, not sent. Naming the window and the type delivers just that one and
    // leaves other events queued.
    QCoreApplication::sendPostedEvents(made[0], AppMessageType(AppMessage::Invalidate));
    EXPECT_EQ(made[0]->received, std::vector<AppMessage>{AppMessage::Invalidate});

    // Closed, it waits for its deletion; until then nothing may reopen it or post to it.
    made[0]->close();
    // With WA_DeleteOnClose, close() only posts the deletion. The object lives until that event is
    // delivered, although the services no longer hand it out.
    EXPECT_FALSE(made[0].isNull());
    EXPECT_EQ(services.CalendarWindow(), nullptr);
    services.TellViews(AppMessage::Refresh);
    // Delivers refreshes alone. The pending deletion stays queued, so the window is still there to
    // show that it received nothing.
    QCoreApplication::sendPostedEvents(made[0], AppMessageType(AppMessage::Refresh));
    ASSERT_FALSE(made[0].isNull());
    // Still the one Invalidate from before the close.
    EXPECT_EQ(made[0]->received.size(), 1u);
    services.OpenCalendarWindow();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(services.CalendarWindow(), made[1].data());
    // The old window goes while the new one, never closed, stays.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(made[0].isNull());
    made[1]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AppServicesTest, TheOptionsRunOverTheCalendarWindowAndAfterOkTheClockFollowsTheSettings) {
    QPointer<CMessageWindow> calendar;
    windows.makeCalendarWindow = [&calendar](IAppServices&) {
        calendar = new CMessageWindow;
        calendar->setAttribute(Qt::WA_DeleteOnClose);
        return calendar.data();
    };
    CCheckerThread::Timing idle;
    idle.firstDelayMs = 3600 * 1000;
    CClockWnd clock(services, idle);
    clock.Create();
    // The services need the clock to refit it after OK. It is a local object, so the link is cut
    // again at the end of the test.
    services.SetClock(&clock);
    // Cancel comes first on purpose. The larger font is set in both passes, but the clock keeps
    // its old size after Cancel, so the OK pass still has a change to show. In the other order the
    // clock would already fit the font.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const QSize before = clock.size();
        QWidget* owner = nullptr;
        // Takes the place of the options sheet: it notes its owner and changes the font in both
        // passes, so that only the returned value differs.
        windows.runOptions = [&](IAppServices& s, QWidget* sheetOwner) {
            owner = sheetOwner;
            LOGFONT font;
            s.Settings().GetFont(font);
            font.lfHeight = 40;
            s.Settings().SetFont(font);
            return ok;
        };
        services.Run(IAppServices::Command::options);
        // The test never opened the calendar, so it was the command that made it before running
        // the sheet.
        ASSERT_FALSE(calendar.isNull());
        EXPECT_EQ(owner, calendar.data());
        // Refitted at once after OK; after Cancel at the next tick, as every second.
        EXPECT_EQ(clock.size() != before, ok);
        QCoreApplication::sendPostedEvents(calendar, AppMessageType(AppMessage::Refresh));
        // One refresh in either pass: the views are told after Cancel too.
        EXPECT_EQ(calendar->received, std::vector<AppMessage>{AppMessage::Refresh});
        calendar->received.clear();
    }
    clock.Destroy();
    services.SetClock(nullptr);
}
