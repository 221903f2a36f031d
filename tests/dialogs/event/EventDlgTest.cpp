// The event editor as a user drives it: loading and storing, the type button's menu, the
// time-of-day menu, Set Recurrence and Set Sound, the checks of OK, the titles, and the clock
// menu's New Event through it.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "DateTimeEdit.h"
#include "DurationEdit.h"
#include "ClockMenu.h"
#include "ClockWnd.h"
#include "DialogTest.h"
#include "EventDlg.h"
#include "RecurrenceDlg.h"
#include "SoundDlg.h"
#include "SoundLabel.h"

namespace {

// Drives the event editor through its real controls and checks what it writes back. Most tests
// build an event, let Open load it into a shown CEventDlg, work its fields, close it with PressOk
// and then call Store, which carries the edits into an event. A dialog or menu that a click opens
// is handled by a WhenShown callback, which has to be registered before that click, because the
// lines after the click expect the inner window to be finished. The dates rest on a test clock
// standing at 10 March 2027 unless a test moves it with SetNow, so that this constant is in the
// future and OK asks nothing.
const COleDateTime kTomorrow(2027, 3, 11, 10, 0, 0);

}  // namespace

// The helpers keep the tests short; the services, the message box record and its answer, the test
// folder and the clock come from EngineTest.
class EventDlgTest : public EngineTest {
protected:
    // A type named name with icon, duration 2 h, remind-before 15 min and a sound; with a
    // default start when useStart is set.
    uint32_t AddFullType(const std::string& name, int icon, bool useStart = false) {
        CEventType t;
        t.SetName(name);
        t.SetIcon(icon);
        t.SetDuration(7200);
        t.SetRemindBefore(900);
        t.SetSound(name + ".wav");
        // The start below is stored even when this flag is 0, so a test with useStart off proves
        // that the flag decides, not the mere presence of a date.
        t.SetUseStart(useStart ? 1 : 0);
        t.SetStart(COleDateTime(2027, 6, 1, 7, 45, 0));
        GetEventTypeList().Add(t);
        return t.GetId();
    }

    // A one-time event with no type and no pattern. Its 45 minutes and its reminder of 10 minutes
    // differ from the 2 hours and 15 minutes of AddFullType, so a check can tell whose value a
    // field shows.
    static CQvEvent OneTime(const COleDateTime& start = kTomorrow) {
        CQvEvent e;
        e.SetName("Dentist");
        e.SetNote("Bring the card");
        e.SetStart(start);
        e.SetDuration(2700);
        e.SetRemindBefore(600);
        e.SetSound("chime.wav");
        return e;
    }

    // The series starts on 1 February at 8:00 while the event's own start stays 11 March at 10:00.
    // The two differ on purpose for the checks: an expected value shows which one the editor took.
    static CQvEvent Daily() {
        CQvEvent e = OneTime();
        e.GetRecurrence().SetStart(COleDateTime(2027, 2, 1, 8, 0, 0));
        e.GetRecurrence().SetPatternKind(kDaily);
        return e;
    }

    // A loaded dialog counts as new until ClearNewFlag is called, which is why the flag is cleared
    // after Load and before the dialog is shown. The caller owns the dialog, so it can still call
    // Store once OK has hidden it.
    std::unique_ptr<CEventDlg> Open(const CQvEvent& event, bool isNew = true) {
        auto dlg = std::make_unique<CEventDlg>(services);
        dlg->Load(event);
        if (!isNew) dlg->ClearNewFlag();
        dlg->show();
        return dlg;
    }

    // True only when the dialog has closed and was accepted. When OK is refused the dialog stays
    // visible and this returns false, so tests can check for either outcome.
    static bool PressOk(CEventDlg* dlg) {
        Click(dlg, CommonIds::kOk);
        return !dlg->isVisible() && dlg->result() == QDialog::Accepted;
    }

    static CDateTimeEdit* StartField(CEventDlg* dlg) { return Control<CDateTimeEdit>(dlg, EventDlgIds::kStart); }
    static CDurationEdit* DurationField(CEventDlg* dlg) { return Control<CDurationEdit>(dlg, EventDlgIds::kDuration); }
    static QString RecurrenceText(CEventDlg* dlg) { return Control<QLabel>(dlg, EventDlgIds::kRecurrenceText)->text(); }
};

TEST_F(EventDlgTest, ShowsTheEventAndStoresTheEditsBackInOrder) {
    const uint32_t type = AddFullType("Appointment", 2);
    CQvEvent event = OneTime();
    // The type's defaults differ from the event's values, so the checks below also show that
    // loading an event does not apply them: the duration reads 2700, not the type's 7200.
    event.SetTypeId(type);
    event.SetEnabled(0);
    auto dlg = Open(event);
    EXPECT_EQ(Control<QLineEdit>(dlg.get(), EventDlgIds::kName)->text(), "Dentist");
    EXPECT_EQ(Control<QPlainTextEdit>(dlg.get(), EventDlgIds::kNote)->toPlainText(), "Bring the card");
    EXPECT_EQ(StartField(dlg.get())->GetValue(), kTomorrow);
    EXPECT_EQ(DurationField(dlg.get())->GetValue(), 2700);
    EXPECT_EQ(Control<CDurationEdit>(dlg.get(), EventDlgIds::kRemindBefore)->GetValue(), 600);
    EXPECT_EQ(Control<CSoundLabel>(dlg.get(), EventDlgIds::kSound)->Text(), "chime.wav");
    EXPECT_FALSE(Control<QCheckBox>(dlg.get(), EventDlgIds::kEnable)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dlg.get(), EventDlgIds::kAccepted)->isChecked());
    EXPECT_TRUE(StartField(dlg.get())->isEnabled());
    EXPECT_EQ(RecurrenceText(dlg.get()), "");

    TypeInto(dlg.get(), EventDlgIds::kName, "Dentist, Dr Lee");
    auto* note = Control<QPlainTextEdit>(dlg.get(), EventDlgIds::kNote);
    note->setFocus();
    // With the cursor at the end, the new line and "Room 4" are added after the existing note
    // instead of in front of it.
    note->moveCursor(QTextCursor::End);
    QTest::keyClick(note, Qt::Key_Return);  // a new line, not OK
    QTest::keyClicks(note, "Room 4");
    EXPECT_TRUE(dlg->isVisible());
    // The numbers are days, hours and minutes: 0, 1, 30 gives 5400 seconds, and 1, 0, 0 for the
    // reminder below gives 86400.
    TypeDuration(DurationField(dlg.get()), 0, 1, 30);
    TypeDuration(Control<CDurationEdit>(dlg.get(), EventDlgIds::kRemindBefore), 1, 0, 0);
    // The event was loaded disabled, so one click turns the box on and the stored flag is expected
    // to be 1.
    Click(dlg.get(), EventDlgIds::kEnable);
    ASSERT_TRUE(PressOk(dlg.get()));

    // The stored record starts from the type's defaults, and every field of the editor wins.
    CQvEvent stored = event;
    dlg->Store(stored);
    EXPECT_EQ(stored.GetTypeId(), type);
    EXPECT_EQ(stored.GetName(), "Dentist, Dr Lee");
    EXPECT_EQ(stored.GetNote(), "Bring the card\nRoom 4");
    EXPECT_EQ(stored.GetStart(), kTomorrow);
    EXPECT_EQ(stored.GetDuration(), 5400);
    EXPECT_EQ(stored.GetRemindBefore(), 86400);
    EXPECT_EQ(stored.GetSound(), "chime.wav");
    EXPECT_EQ(stored.GetEnabled(), 1);
    EXPECT_FALSE(stored.IsRecurring());
    EXPECT_EQ(stored.GetState(), kActive);
}

// The box has only two positions but the event has three states. A clear box therefore stands for
// active as well as snoozed, and the state may change only when the user changes the box.
TEST_F(EventDlgTest, AcceptedBoxFollowsAndSetsTheReminderState) {
    struct Case {
        const char* name;
        std::function<void(CQvEvent&)> prepare;
        bool shownTicked;
        bool click;
        int32_t state;
    };
    const std::vector<Case> cases = {
        {"a finished event shows ticked and stays finished", [](CQvEvent& e) { e.Accept(); }, true, false, kFinished},
        {"unticking a finished event makes it active", [](CQvEvent& e) { e.Accept(); }, true, true, kActive},
        {"ticking an active one-time event finishes it", nullptr, false, true, kFinished},
        {"a snoozed event left clear stays snoozed", [](CQvEvent& e) { e.Snooze(300); }, false, false, kSnoozed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQvEvent event = OneTime();
        // An empty std::function throws when it is called, so a case without preparation has to be
        // skipped here.
        if (c.prepare) c.prepare(event);
        auto dlg = Open(event);
        EXPECT_EQ(Control<QCheckBox>(dlg.get(), EventDlgIds::kAccepted)->isChecked(), c.shownTicked);
        if (c.click) Click(dlg.get(), EventDlgIds::kAccepted);
        ASSERT_TRUE(PressOk(dlg.get()));
        // Store writes into the same event that was loaded and prepared, so the state it had
        // before editing is there to be kept or replaced.
        dlg->Store(event);
        EXPECT_EQ(event.GetState(), c.state);
    }
}

TEST_F(EventDlgTest, ASnoozedEventStaysSnoozedUnlessItsStartIsChanged) {
    // A type with a default start must not count as a change of the start.
    const uint32_t type = AddFullType("Payment", 6, true);
    struct Case {
        const char* name;
        bool changeStart;
        int32_t state;
    };
    // Both events are snoozed and accepted with OK; the start alone differs. Stepping the hour up
    // once moves 10:00 to 11:00, and a new start ends the snooze.
    const Case cases[] = {{"start kept", false, kSnoozed}, {"start changed", true, kActive}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQvEvent event = OneTime();
        event.SetTypeId(type);
        event.Snooze(600);
        auto dlg = Open(event);
        if (c.changeStart) {
            auto* start = StartField(dlg.get());
            start->setFocus();
            // The Up key steps the selected section, so the hour has to be chosen first for the
            // step to be exactly one hour.
            start->setSelectedSection(QDateTimeEdit::HourSection);
            QTest::keyClick(start, Qt::Key_Up);
        }
        ASSERT_TRUE(PressOk(dlg.get()));
        dlg->Store(event);
        EXPECT_EQ(event.GetState(), c.state);
        EXPECT_EQ(event.GetStart(), c.changeStart ? COleDateTime(2027, 3, 11, 11, 0, 0) : kTomorrow);
    }
}

TEST_F(EventDlgTest, AcceptedOnARecurringEventRecordsTheMomentAndStaysActive) {
    CQvEvent event = Daily();
    auto dlg = Open(event);
    Click(dlg.get(), EventDlgIds::kAccepted);
    // The clock is moved after the tick and before OK. The expected 12:34:56 thus shows that the
    // moment is taken when the edit is confirmed, not when the box is clicked, and that its
    // seconds are kept.
    SetNow(COleDateTime(2027, 3, 10, 12, 34, 56));
    ASSERT_TRUE(PressOk(dlg.get()));
    dlg->Store(event);
    EXPECT_TRUE(event.IsRecurring());
    // Accepting one occurrence does not finish the series, unlike the one-time event above, which
    // becomes finished.
    EXPECT_EQ(event.GetState(), kActive);
    EXPECT_EQ(event.GetRecurrence().GetLastAccepted(), COleDateTime(2027, 3, 10, 12, 34, 56));
}

TEST_F(EventDlgTest, TitleSaysNewOrModifyAndTheTypesName) {
    const uint32_t birthday = AddFullType("Birthday", 1);
    struct Case {
        const char* name;
        uint32_t typeId;
        bool isNew;
        QString title;
    };
    // The last id belongs to no type. The title then falls back to "Undefined", and the window
    // must still have an icon.
    const Case cases[] = {
        {"new Birthday", birthday, true, "New Birthday"},
        {"changed Birthday", birthday, false, "Modify Birthday"},
        {"an id no type has", 4711, true, "New Undefined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQvEvent event = OneTime();
        event.SetTypeId(c.typeId);
        auto dlg = Open(event, c.isNew);
        EXPECT_EQ(dlg->windowTitle(), c.title);
        EXPECT_FALSE(dlg->windowIcon().isNull());
        ASSERT_TRUE(PressOk(dlg.get()));
        dlg->Store(event);
        // Storing writes the id even when no type has it.
        EXPECT_EQ(event.GetTypeId(), c.typeId);
    }
}

TEST_F(EventDlgTest, CancelOnSetRecurrenceLeavesAOneTimeEventOneTime) {
    CQvEvent event = OneTime();
    auto dlg = Open(event);
    WhenShown<CRecurrenceDlg>([](CRecurrenceDlg* rec) {
        // It opens on the Daily page, started at the editor's start.
        EXPECT_TRUE(Control(rec, DailyPageIds::kPage)->isVisible());
        EXPECT_EQ(Control<CDateTimeEdit>(rec, RecurrenceIds::kStart)->GetValue(), kTomorrow);
        Click(rec, CommonIds::kCancel);
    });
    Click(dlg.get(), EventDlgIds::kSetRecurrence);
    // Cancel must leave the editor's recurrence without a pattern, although the dialog was already
    // showing the Daily page.
    EXPECT_FALSE(dlg->Recurrence().HasPattern());
    EXPECT_TRUE(StartField(dlg.get())->isEnabled());
    EXPECT_TRUE(DurationField(dlg.get())->isEnabled());
    EXPECT_EQ(RecurrenceText(dlg.get()), "");
    ASSERT_TRUE(PressOk(dlg.get()));
    dlg->Store(event);
    EXPECT_FALSE(event.IsRecurring());
}

TEST_F(EventDlgTest, SetRecurrenceGivesAOneTimeEventItsPatternAndDisablesStartAndDuration) {
    CQvEvent event = OneTime();
    auto dlg = Open(event);
    WhenShown<CRecurrenceDlg>([](CRecurrenceDlg* rec) {
        TypeInto(rec, DailyPageIds::kEvery, "2");
        Click(rec, CommonIds::kOk);
    });
    Click(dlg.get(), EventDlgIds::kSetRecurrence);
    // Once there is a pattern, the start and duration belong to the series and are set in the
    // recurrence dialog, so the editor's own fields are locked.
    EXPECT_FALSE(StartField(dlg.get())->isEnabled());
    EXPECT_FALSE(DurationField(dlg.get())->isEnabled());
    EXPECT_EQ(RecurrenceText(dlg.get()), "Every 2 days");
    ASSERT_TRUE(PressOk(dlg.get()));
    dlg->Store(event);
    ASSERT_TRUE(event.IsRecurring());
    // The user gave no start for the series, so it takes over the start the editor showed.
    EXPECT_EQ(event.GetRecurrence().GetStart(), kTomorrow);
    // GetInterval belongs to the daily pattern only. The cast holds because the dialog opened on
    // its Daily page and the callback did not leave it.
    EXPECT_EQ(static_cast<const CDailyRePattern*>(event.GetRecurrence().GetPattern())->GetInterval(), 2);
}

TEST_F(EventDlgTest, AYearlyRecurrenceGivenToAOneTimeEventFallsOnItsStartDay) {
    const COleDateTime start(2027, 12, 28, 9, 0, 0);
    CQvEvent event = OneTime(start);
    auto dlg = Open(event);
    WhenShown<CRecurrenceDlg>([](CRecurrenceDlg* rec) {
        // Only the kind is chosen here; month and day are left as the dialog fills them in, which
        // is from the start: 12 and 28.
        Click(rec, RecurrenceIds::kYearly);
        Click(rec, CommonIds::kOk);
    });
    Click(dlg.get(), EventDlgIds::kSetRecurrence);
    ASSERT_TRUE(PressOk(dlg.get()));
    dlg->Store(event);
    ASSERT_TRUE(event.IsRecurring());
    // The kind is asserted before the cast below, since a cast to the wrong pattern class would
    // read fields that are not there.
    ASSERT_EQ(event.GetRecurrence().GetPatternKind(), kYearly);
    const auto* yearly = static_cast<const CYearlyRePattern*>(event.GetRecurrence().GetPattern());
    EXPECT_EQ(yearly->GetMonth(), 12);
    EXPECT_EQ(yearly->GetDayOfMonth(), 28);

    // Once it repeats, the dialog shows the stored pattern, not the start: here Tuesday's box
    // stays off for a weekly pattern on Fridays.
    CQvEvent weekly = OneTime(start);
    weekly.GetRecurrence().SetStart(start);
    weekly.GetRecurrence().SetPatternKind(kWeekly);
    // Each weekday is one bit, and Friday is bit 5, value 32. If the dialog added the Tuesday of
    // the start, bit 2, the stored value would be 36 and the last check would fail.
    static_cast<CWeeklyRePattern*>(weekly.GetRecurrence().GetPattern())->SetDays(1 << 5);
    auto again = Open(weekly, false);
    WhenShown<CRecurrenceDlg>([](CRecurrenceDlg* rec) { Click(rec, CommonIds::kOk); });
    Click(again.get(), EventDlgIds::kSetRecurrence);
    ASSERT_TRUE(PressOk(again.get()));
    again->Store(weekly);
    EXPECT_EQ(static_cast<const CWeeklyRePattern*>(weekly.GetRecurrence().GetPattern())->GetDays(), 1 << 5);
}

TEST_F(EventDlgTest, ARecurringEventOpensWithItsDescriptionUntilItsRecurrenceIsRemoved) {
    CQvEvent event = Daily();
    auto dlg = Open(event);
    EXPECT_FALSE(StartField(dlg.get())->isEnabled());
    EXPECT_FALSE(DurationField(dlg.get())->isEnabled());
    // A repeating event shows the start of its series, 1 February at 8:00, and not its own start
    // in March.
    EXPECT_EQ(StartField(dlg.get())->GetValue(), COleDateTime(2027, 2, 1, 8, 0, 0));
    EXPECT_EQ(RecurrenceText(dlg.get()), "Daily");
    SaveScreenshot(dlg.get(), QStringLiteral("event-recurring"));

    // Removing the recurrence also closes the dialog, so no click on OK follows.
    WhenShown<CRecurrenceDlg>([](CRecurrenceDlg* rec) { Click(rec, RecurrenceIds::kRemove); });
    Click(dlg.get(), EventDlgIds::kSetRecurrence);
    EXPECT_TRUE(StartField(dlg.get())->isEnabled());
    EXPECT_TRUE(DurationField(dlg.get())->isEnabled());
    EXPECT_EQ(RecurrenceText(dlg.get()), "");
    ASSERT_TRUE(PressOk(dlg.get()));
    dlg->Store(event);
    EXPECT_FALSE(event.IsRecurring());
    // The start the field showed, the series' start, is the event's start now.
    EXPECT_EQ(event.GetStart(), COleDateTime(2027, 2, 1, 8, 0, 0));
}

TEST_F(EventDlgTest, TimeOfDayMenuSetsTheStartsTimeAndKeepsItsDay) {
    // The clock goes back to 2005 so that the event on 5 May is still to come; otherwise OK would
    // ask about a start in the past.
    SetNow(COleDateTime(2005, 5, 1, 12, 0, 0));
    CQvEvent event = OneTime(COleDateTime(2005, 5, 5, 8, 10, 0));
    auto dlg = Open(event);
    WhenShown<QMenu>([](QMenu* menu) {
        EXPECT_EQ(menu->objectName(), "TimeMenu");
        // The entries of this menu are tool buttons named after their time, so one is found by its
        // object name and not by a menu action.
        auto* item = menu->findChild<QToolButton*>(QStringLiteral("13:30"));
        ASSERT_NE(item, nullptr);
        Click(item);
    });
    Click(dlg.get(), EventDlgIds::kTimeMenu);
    EXPECT_EQ(StartField(dlg.get())->GetValue(), COleDateTime(2005, 5, 5, 13, 30, 0));
    // The field and the editor's own start must agree: 8:10 became 13:30 while the day stayed 5
    // May.
    EXPECT_EQ(dlg->Start(), COleDateTime(2005, 5, 5, 13, 30, 0));
    ASSERT_TRUE(PressOk(dlg.get()));
    dlg->Store(event);
    EXPECT_EQ(event.GetStart(), COleDateTime(2005, 5, 5, 13, 30, 0));
}

TEST_F(EventDlgTest, ADateTypedIntoStartAfterTabbingThereIsTheStart) {
    const struct {
        const char* typed;
        COleDateTime start;
    } cases[] = {
        {"2026-12-21 10:00", COleDateTime(2026, 12, 21, 10, 0, 0)},  // in the past: answered Yes
        {"2027-12-21 10:00", COleDateTime(2027, 12, 21, 10, 0, 0)},
        {"2027-4-2 9:5", COleDateTime(2027, 4, 2, 9, 5, 0)},
        {"2027/04/02 09:05", COleDateTime(2027, 4, 2, 9, 5, 0)},
        {"20280229 2359", COleDateTime(2028, 2, 29, 23, 59, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A start with seconds the field does not show: what the user types replaces them too.
        CQvEvent event = OneTime(COleDateTime(2027, 3, 11, 10, 0, 2));
        // Opened as a changed event because a new one loses its seconds on loading, which would
        // hide what this test is after.
        auto dlg = Open(event, false);
        dlg->activateWindow();
        // Qt reports a focus widget only for the active window, so the checks on the focus below
        // need this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        QWidget* typeButton = Control(dlg.get(), EventDlgIds::kTypeButton);
        typeButton->setFocus();
        // The start is reached with Tab from the type button, as a user would do it, so the typing
        // begins from the state the field has after tabbing and not from a selection the test
        // made.
        QTest::keyClick(typeButton, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), StartField(dlg.get()));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        ASSERT_TRUE(PressOk(dlg.get()));
        // Whatever form was typed, with single digits, slashes or no separators, the field ends up
        // showing the one full form, such as 2027-04-02 09:05 for "2027-4-2 9:5".
        EXPECT_EQ(StartField(dlg.get())->text(), c.start.Format("%Y-%m-%d %H:%M").c_str());
        dlg->Store(event);
        EXPECT_EQ(event.GetStart(), c.start);
    }
}

TEST_F(EventDlgTest, AStartFromNewOrSetByTheUserIsOnAWholeMinute) {
    AddFullType("Payment", 6, true);
    CEventType payment;
    ASSERT_TRUE(GetEventTypeList().FindByName("Payment", payment));
    // AddFullType stores 7:45:00, which would not show whether seconds are dropped. With 30
    // seconds set here, the expected 7:45:00 proves that they are cut off and not rounded up to
    // 7:46.
    payment.SetStart(COleDateTime(2027, 6, 1, 7, 45, 30));
    // FindByName filled a separate CEventType, so the changed start reaches the list only through
    // Modify.
    GetEventTypeList().Modify(payment.GetId(), payment);
    const COleDateTime pressed(2027, 3, 11, 10, 0, 2);  // the moment New gave
    struct Case {
        const char* name;
        bool isNew;
        std::function<void(CEventDlg*)> act;
        COleDateTime start;
    };
    // The first two cases load the same start: as a new event it loses its 2 seconds, while an
    // existing event that nobody touches keeps them. Command 2024 in the last case is the first
    // type in the list, here the only one, "Payment".
    const std::vector<Case> cases = {
        {"New", true, nullptr, COleDateTime(2027, 3, 11, 10, 0, 0)},
        {"a changed event's start nobody touched", false, nullptr, pressed},
        {"the hour stepped", false,
         [](CEventDlg* dlg) {
             CDateTimeEdit* start = StartField(dlg);
             start->setFocus();
             start->setSelectedSection(QDateTimeEdit::HourSection);
             QTest::keyClick(start, Qt::Key_Up);
         },
         COleDateTime(2027, 3, 11, 11, 0, 0)},
        {"a type's default start", false, [](CEventDlg* dlg) { dlg->OnTypeCommand(2024); },
         COleDateTime(2027, 6, 1, 7, 45, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQvEvent event = OneTime(pressed);
        auto dlg = Open(event, c.isNew);
        if (c.act) c.act(dlg.get());
        // What the field shows is what is stored.
        EXPECT_EQ(StartField(dlg.get())->GetValue(), c.start);
        ASSERT_TRUE(PressOk(dlg.get()));
        dlg->Store(event);
        EXPECT_EQ(event.GetStart(), c.start);
    }
}

TEST_F(EventDlgTest, TheEditorAndTheRecurrenceDialogShowTheOneDurationThatIsStored) {
    CQvEvent event = OneTime();  // 45 minutes; its series keeps the default 30
    auto dlg = Open(event);
    // Five minutes are 300 seconds, a value that neither the event (2700) nor the series default
    // (1800) has, so the dialog can only have got it from the editor's field.
    TypeDuration(DurationField(dlg.get()), 0, 0, 5);
    const auto recurrenceDuration = [](CRecurrenceDlg* rec) {
        return Control<CDurationEdit>(rec, RecurrenceIds::kDuration);
    };

    // The dialog opens on the editor's duration; what it is given there the editor shows after OK.
    int32_t shown = -1;
    // The callback writes to shown by reference, and the value is checked after the click, when
    // the dialog is closed again.
    WhenShown<CRecurrenceDlg>([&](CRecurrenceDlg* rec) {
        shown = recurrenceDuration(rec)->GetValue();
        // 1 hour 15 minutes is 4500 seconds, the value both the editor and the stored event must
        // show from here on.
        TypeDuration(recurrenceDuration(rec), 0, 1, 15);
        Click(rec, CommonIds::kOk);
    });
    Click(dlg.get(), EventDlgIds::kSetRecurrence);
    EXPECT_EQ(shown, 300);
    EXPECT_EQ(DurationField(dlg.get())->GetValue(), 4500);

    // Cancel changes nothing; Remove Recurrence keeps the duration it was confirmed with.
    WhenShown<CRecurrenceDlg>([&](CRecurrenceDlg* rec) {
        shown = recurrenceDuration(rec)->GetValue();
        // Fifty minutes would be 3000 seconds. After Cancel the editor must still show 4500.
        TypeDuration(recurrenceDuration(rec), 0, 0, 50);
        Click(rec, CommonIds::kCancel);
    });
    Click(dlg.get(), EventDlgIds::kSetRecurrence);
    EXPECT_EQ(shown, 4500);
    EXPECT_EQ(DurationField(dlg.get())->GetValue(), 4500);
    ASSERT_TRUE(PressOk(dlg.get()));
    // A copy receives the result, and it is this copy, now recurring, that the second editor
    // opens.
    CQvEvent recurring = event;
    dlg->Store(recurring);
    ASSERT_TRUE(recurring.IsRecurring());
    EXPECT_EQ(recurring.GetDuration(), 4500);
    // The event and its series each hold a duration, and storing has to give both the same value.
    EXPECT_EQ(recurring.GetRecurrence().GetDuration(), 4500);

    auto again = Open(recurring, false);
    WhenShown<CRecurrenceDlg>([&](CRecurrenceDlg* rec) {
        // The 20 minutes are typed before the recurrence is removed, so 1200 must survive as the
        // duration of the event that is one-time again.
        TypeDuration(recurrenceDuration(rec), 0, 0, 20);
        Click(rec, RecurrenceIds::kRemove);
    });
    Click(again.get(), EventDlgIds::kSetRecurrence);
    EXPECT_EQ(DurationField(again.get())->GetValue(), 1200);
    ASSERT_TRUE(PressOk(again.get()));
    again->Store(recurring);
    EXPECT_FALSE(recurring.IsRecurring());
    EXPECT_EQ(recurring.GetDuration(), 1200);
}

TEST_F(EventDlgTest, ARecurringEventWhoseTwoDurationsDifferShowsAndStoresTheSeriesDuration) {
    CQvEvent event = Daily();  // the event lasts 45 minutes
    // The series now says 3600 while the event still says 2700. The editor and the recurrence
    // dialog both show the series' value, and storing writes it to the event too, which ends the
    // difference.
    event.GetRecurrence().SetDuration(3600);
    auto dlg = Open(event, false);
    EXPECT_EQ(DurationField(dlg.get())->GetValue(), 3600);
    int32_t shown = -1;
    WhenShown<CRecurrenceDlg>([&](CRecurrenceDlg* rec) {
        shown = Control<CDurationEdit>(rec, RecurrenceIds::kDuration)->GetValue();
        Click(rec, CommonIds::kCancel);
    });
    Click(dlg.get(), EventDlgIds::kSetRecurrence);
    EXPECT_EQ(shown, 3600);
    ASSERT_TRUE(PressOk(dlg.get()));
    dlg->Store(event);
    EXPECT_EQ(event.GetDuration(), 3600);
    EXPECT_EQ(event.GetRecurrence().GetDuration(), 3600);
}

TEST_F(EventDlgTest, TheTypeMenuAppliesATypesDefaultsAndItsStartOnlyWhenItHasOne) {
    AddFullType("Meeting", 5, false);
    AddFullType("Payment", 6, true);
    struct Case {
        const char* type;
        COleDateTime start;
    };
    // Both types have the same date stored and differ only in the flag for using it, so "Meeting"
    // must leave the start at 11 March.
    const Case cases[] = {
        {"Meeting", kTomorrow},  // keeps the start
        {"Payment", COleDateTime(2027, 6, 1, 7, 45, 0)},  // the type's date and time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CQvEvent event = Daily();
        // The event is one-time again, but its recurrence still carries the start of 1 February.
        // The check of the start thus also shows that this leftover date is ignored once the
        // pattern is gone.
        event.GetRecurrence().RemovePattern();
        // Disabled, so that the check further down would notice if choosing a type reset the flag.
        event.SetEnabled(0);
        auto dlg = Open(event);
        const QString typeName = QString::fromLatin1(c.type);
        WhenShown<QMenu>([typeName](QMenu* menu) {
            EXPECT_EQ(menu->objectName(), "TypeMenu");
            ChooseMenuItem(menu, typeName);
        });
        Click(dlg.get(), EventDlgIds::kTypeButton);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("New ") + typeName);
        EXPECT_EQ(StartField(dlg.get())->GetValue(), c.start);
        EXPECT_EQ(DurationField(dlg.get())->GetValue(), 7200);
        EXPECT_EQ(Control<CDurationEdit>(dlg.get(), EventDlgIds::kRemindBefore)->GetValue(), 900);
        EXPECT_EQ(Control<CSoundLabel>(dlg.get(), EventDlgIds::kSound)->Text(), typeName + ".wav");
        // Name, note and flags stay.
        EXPECT_EQ(Control<QLineEdit>(dlg.get(), EventDlgIds::kName)->text(), "Dentist");
        EXPECT_FALSE(Control<QCheckBox>(dlg.get(), EventDlgIds::kEnable)->isChecked());
        ASSERT_TRUE(PressOk(dlg.get()));
        dlg->Store(event);
        CEventType type;
        // Fetches the type from the list to learn its id, which the test did not keep when adding
        // it.
        GetEventTypeList().FindByName(c.type, type);
        EXPECT_EQ(event.GetTypeId(), type.GetId());
        EXPECT_EQ(event.GetStart(), c.start);
        EXPECT_EQ(event.GetName(), "Dentist");
    }
}

TEST_F(EventDlgTest, TypeCommandsOutsideTheListChangeNothing) {
    AddFullType("Meeting", 5);
    CQvEvent event = OneTime();
    auto dlg = Open(event);
    // Type commands count up from 2024 in list order. With one type in the list, only 2024 itself
    // names one.
    dlg->OnTypeCommand(2024 + 1);  // one past the last type
    dlg->OnTypeCommand(3025);  // "Customize...", with no application object to open it
    EXPECT_EQ(dlg->TypeId(), 0u);
    EXPECT_EQ(dlg->windowTitle(), "New Undefined");
    // The type's duration is 7200, so 2700 shows that none of its defaults were applied.
    EXPECT_EQ(DurationField(dlg.get())->GetValue(), 2700);
}

TEST_F(EventDlgTest, OkRefusesAnEmptyNameAndAsksAboutAOneTimeStartInThePast) {
    struct Case {
        const char* name;
        std::function<void(CQvEvent&)> prepare;
        int answer;
        QStringList expectedBoxes;
        bool closes;
    };
    const QString empty = ProductBox("Name cannot be empty!");
    const QString past = ProductBox("This event occurs in the past, do you want to continue?");
    // One day before the test clock's date. The cases below refer to it by reference and run while
    // it still exists.
    const COleDateTime yesterday(2027, 3, 9, 10, 0, 0);
    // In the cases that expect no box the answer is No. If the question did appear after all, the
    // dialog would stay open and the case would fail twice. The empty name is refused even with
    // Yes, because that box only informs.
    const std::vector<Case> cases = {
        {"empty name", [](CQvEvent& e) { e.SetName(""); }, QMessageBox::Yes, {empty}, false},
        {"yesterday, answered No", [&](CQvEvent& e) { e.SetStart(yesterday); }, QMessageBox::No, {past}, false},
        {"yesterday, answered Yes", [&](CQvEvent& e) { e.SetStart(yesterday); }, QMessageBox::Yes, {past}, true},
        {"yesterday but recurring",
         [&](CQvEvent& e) {
             e.SetStart(yesterday);
             // The series gets the past start as well, so the case closes because the event
             // repeats and not because its series begins later.
             e.GetRecurrence().SetStart(yesterday);
             e.GetRecurrence().SetPatternKind(kWeekly);
         },
         QMessageBox::No,
         {},
         true},
        {"tomorrow", nullptr, QMessageBox::No, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record of boxes and the answer belong to the fixture and last through all cases, so
        // both are set anew each time.
        boxes.clear();
        answer = c.answer;
        CQvEvent event = OneTime();
        if (c.prepare) c.prepare(event);
        auto dlg = Open(event);
        EXPECT_EQ(PressOk(dlg.get()), c.closes);
        EXPECT_EQ(boxes, c.expectedBoxes);
    }
}

TEST_F(EventDlgTest, ANameLongerThan255CharactersCannotBeTyped) {
    auto dlg = Open(OneTime());
    // Of the 300 typed characters the field keeps 255 and drops the rest.
    TypeInto(dlg.get(), EventDlgIds::kName, QString(300, QLatin1Char('x')));
    EXPECT_EQ(Control<QLineEdit>(dlg.get(), EventDlgIds::kName)->text().size(), 255);
}

TEST_F(EventDlgTest, SetSoundPicksFromTheSoundFolderAndShowsTheName) {
    std::filesystem::create_directories(env.DataDir() / "Sound");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the sound dialog looks into the folder.
    std::ofstream(env.DataDir() / "Sound" / "bell.wav") << "RIFF";
    CQvEvent event = OneTime();
    event.SetSound("gone.wav");
    auto dlg = Open(event);
    WhenShown<CSoundDlg>([](CSoundDlg* sound) {
        // The event's sound is in neither sound folder: "<No Sound>" is selected.
        EXPECT_EQ(Control<QComboBox>(sound, SoundDlgIds::kList)->currentText(), "<No Sound>");
        // Picking the file in the list and pressing OK replaces the missing "gone.wav" with
        // "bell.wav" in the editor first; the event gets it only through Store.
        Choose(sound, SoundDlgIds::kList, "bell.wav");
        Click(sound, CommonIds::kOk);
    });
    Click(dlg.get(), EventDlgIds::kSetSound);
    EXPECT_EQ(Control<CSoundLabel>(dlg.get(), EventDlgIds::kSound)->Text(), "bell.wav");
    ASSERT_TRUE(PressOk(dlg.get()));
    dlg->Store(event);
    EXPECT_EQ(event.GetSound(), "bell.wav");
}

TEST_F(EventDlgTest, TheSoundLineShowsAmpersandsAndShortensLongNamesInTheMiddle) {
    CQvEvent event = OneTime();
    event.SetSound("Tom & Jerry.wav");
    auto dlg = Open(event);
    auto* label = Control<CSoundLabel>(dlg.get(), EventDlgIds::kSound);
    // A plain label would take the ampersand as a shortcut mark and hide it; here it has to be
    // part of what is shown.
    EXPECT_EQ(label->ShownText(), "Tom & Jerry.wav");
    // 208 characters are far more than the line can show. The beginning and the end with the file
    // extension have to remain, with an ellipsis, U+2026, between them.
    event.SetSound(std::string(200, 'a') + "-end.wav");
    auto longer = Open(event);
    label = Control<CSoundLabel>(longer.get(), EventDlgIds::kSound);
    const QString shown = label->ShownText();
    EXPECT_TRUE(shown.startsWith("aaa")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("-end.wav")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
}

TEST_F(EventDlgTest, EditEventStoresOnlyWhenConfirmed) {
    CQvEvent event = OneTime();
    WhenShown<CEventDlg>([](CEventDlg* dlg) {
        TypeInto(dlg, EventDlgIds::kName, "Changed");
        Click(dlg, CommonIds::kCancel);
    });
    // The event is changed only when this returns true. After Cancel it still has its old name,
    // although "Changed" was typed into the field.
    EXPECT_FALSE(EditEvent(services, nullptr, event, true));
    EXPECT_EQ(event.GetName(), "Dentist");

    WhenShown<CEventDlg>([](CEventDlg* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Modify Undefined");
        TypeInto(dlg, EventDlgIds::kName, "Changed");
        // In the one-line name field Enter confirms the dialog, while in the note it starts a new
        // line, as the first test checks.
        QTest::keyClick(Control(dlg, EventDlgIds::kName), Qt::Key_Return);  // Enter is OK
    });
    EXPECT_TRUE(EditEvent(services, nullptr, event, false));
    EXPECT_EQ(event.GetName(), "Changed");
}

TEST_F(EventDlgTest, TheClockMenusNewEventAddsTheEventOnlyOnOk) {
    AddFullType("Birthday", 1);
    // The clock's menu opens the editor through this entry, so it is set to the real function
    // before the clock is used.
    windows.editEvent = &EditEvent;
    CClockWnd clock(services);

    WhenShown<CEventDlg>([](CEventDlg* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "New Birthday");
        EXPECT_EQ(Control<QLineEdit>(dlg, EventDlgIds::kName)->text(), "Birthday");
        Click(dlg, CommonIds::kCancel);
    });
    // Index 0 is "Birthday", the only type. The new event is offered with the type's name as its
    // own, and after Cancel the list must still be empty.
    clock.Menu().NewEventOfType(0);
    EXPECT_EQ(GetEventList().GetCount(), 0u);

    WhenShown<CEventDlg>([](CEventDlg* dlg) {
        TypeInto(dlg, EventDlgIds::kName, "Anna");
        Click(dlg, CommonIds::kOk);
    });
    clock.Menu().NewEventOfType(0);
    ASSERT_EQ(GetEventList().GetCount(), 1u);
    // A second list read from disk shows that the event was also saved to the file, not only added
    // in memory.
    CEventList fromFile;
    fromFile.LoadFile();
    ASSERT_EQ(fromFile.GetCount(), 1u);
}

TEST_F(EventDlgTest, Screenshots) {
    AddFullType("Birthday", 1);
    CQvEvent event = OneTime();
    event.SetTypeId(1);
    auto dlg = Open(event);
    // Lets the layout settle first, because the checks below compare real positions and sizes.
    QApplication::processEvents();
    // The "..." button is a square of the start field's height, 5 pixels to its right.
    const QWidget* start = StartField(dlg.get());
    const QWidget* dots = Control(dlg.get(), EventDlgIds::kTimeMenu);
    EXPECT_EQ(dots->width(), dots->height());
    EXPECT_EQ(dots->height(), start->height());
    EXPECT_EQ(dots->x(), start->x() + start->width() + 5);
    EXPECT_EQ(dots->y(), start->y());
    SaveScreenshot(dlg.get(), QStringLiteral("event-new"));
}
