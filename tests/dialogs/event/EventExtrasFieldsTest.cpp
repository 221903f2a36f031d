// The event editor's fields for what an event carries beyond its record: location, all day,
// since-year and further reminders, driven as a user drives them, and stored beside what the
// event's extras hold already.

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

#include "DateTimeEdit.h"
#include "DialogTest.h"
#include "DurationEdit.h"
#include "ClockMenu.h"
#include "ClockWnd.h"
#include "EventDlg.h"
#include "EventTypeDlg.h"
#include "RecurrenceDlg.h"
#include "TypeMenu.h"

namespace {

// A Thursday, and the day after the 10 March 2027 that these tests take as today. The text "Weekly
// on Thursday" expected in the last test follows from this weekday.
const COleDateTime kTomorrow(2027, 3, 11, 10, 0, 0);

// A timed event without repeat or extras: 45 minutes (2700 s) from 10:00, with a lead of 10
// minutes (600 s). Tests below compare with these numbers after an edit, so a change here has to
// be carried into them.
CQvEvent OneTime() {
    CQvEvent e;
    e.SetName("Dentist");
    e.SetStart(kTomorrow);
    e.SetDuration(2700);
    e.SetRemindBefore(600);
    return e;
}

// The event and its series hold a start and a length of their own, so both pairs get the same
// values. The pattern's month and day are taken from start, which makes start itself an
// occurrence.
CQvEvent Yearly(const COleDateTime& start) {
    CQvEvent e;
    e.SetName("Mum's birthday");
    e.SetStart(start);
    e.SetDuration(86400);
    e.GetRecurrence().SetStart(start);
    e.GetRecurrence().SetDuration(86400);
    e.GetRecurrence().SetPatternKind(kYearly);
    // GetPattern hands out the base type; the cast holds because the kind was set to yearly just
    // before.
    auto* pattern = static_cast<CYearlyRePattern*>(e.GetRecurrence().GetPattern());
    pattern->SetMonth(start.GetMonth());
    pattern->SetDayOfMonth(start.GetDay());
    return e;
}

// Steps a date field's day as a user does: the day section selected, then the arrow keys.
void StepDay(CDateTimeEdit* field, int days) {
    // A failed ASSERT returns from this helper alone; the test that called it goes on.
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // The arrow keys step the selected section, so without this they could change the month, the
    // year or the time instead.
    field->setSelectedSection(QDateTimeEdit::DaySection);
    // The sign picks the key and the absolute value the number of presses: -5 is five times Down.
    for (int i = 0; i < std::abs(days); ++i) QTest::keyClick(field, days > 0 ? Qt::Key_Up : Qt::Key_Down);
}

}  // namespace

// The tests share one path: load an event into a dialog, work its controls, press OK, then write
// the result back with Store. Until Store runs, the event held by the test is as it was before the
// dialog opened.
class EventExtrasFieldsTest : public EngineTest {
protected:
    // A dialog counts its event as new until ClearNewFlag is called, so isNew false stands for
    // opening an event that exists already. The difference matters for type presets, which the
    // last test shows.
    std::unique_ptr<CEventDlg> Open(const CQvEvent& event, bool isNew = true) {
        auto dlg = std::make_unique<CEventDlg>(services);
        dlg->Load(event);
        if (!isNew) dlg->ClearNewFlag();
        dlg->show();
        // Qt gives the keyboard focus to widgets of the active window, and the mnemonic and Tab
        // test reads that focus.
        QApplication::setActiveWindow(dlg.get());
        return dlg;
    }

    // Both conditions are needed: a refused OK leaves the dialog open, while a cancelled dialog
    // closes with another result.
    static bool PressOk(CEventDlg* dlg) {
        Click(dlg, CommonIds::kOk);
        return !dlg->isVisible() && dlg->result() == QDialog::Accepted;
    }

    // Edits event in a dialog with act, presses OK and stores into event.
    void Edit(CQvEvent& event, const std::function<void(CEventDlg*)>& act) {
        auto dlg = Open(event, false);
        act(dlg.get());
        // When OK is refused this returns before Store, so the event keeps its old values and the
        // checks after the call in the test report the difference.
        ASSERT_TRUE(PressOk(dlg.get()));
        dlg->Store(event);
    }
};

// One dialog is taken through the whole path and stored, then a second one is loaded from the
// stored event. The last day moves 11, 13, 14, 12, 13 March while the first goes from 11 to 12.
TEST_F(EventExtrasFieldsTest, AllDayMakesStartAndEndDatesAndComesBackTheSame) {
    CQvEvent event = OneTime();
    auto dlg = Open(event);
    auto* start = Control<CDateTimeEdit>(dlg.get(), EventDlgIds::kStart);
    auto* lastDay = Control<CDateTimeEdit>(dlg.get(), EventDlgIds::kLastDay);
    EXPECT_FALSE(lastDay->isVisible());
    // The duration and the last day take turns: a timed event shows its length, an all-day one its
    // last day.
    EXPECT_TRUE(Control(dlg.get(), EventDlgIds::kDuration)->isVisible());

    Click(dlg.get(), EventDlgIds::kAllDay);
    EXPECT_EQ(start->GetMode(), CDateTimeEdit::DateOnly);
    EXPECT_FALSE(Control(dlg.get(), EventDlgIds::kTimeMenu)->isVisible());
    EXPECT_FALSE(Control(dlg.get(), EventDlgIds::kDuration)->isVisible());
    ASSERT_TRUE(lastDay->isVisible());
    // 45 minutes fit in the one day it starts on.
    EXPECT_EQ(lastDay->GetValue(), COleDateTime(2027, 3, 11, 0, 0, 0));
    StepDay(lastDay, 2);
    EXPECT_EQ(lastDay->GetValue(), COleDateTime(2027, 3, 13, 0, 0, 0));
    // Moving the first day moves the last with it: the event keeps its three days.
    StepDay(start, 1);
    EXPECT_EQ(lastDay->GetValue(), COleDateTime(2027, 3, 14, 0, 0, 0));
    // A last day before the first is taken back to the first.
    StepDay(lastDay, -5);
    EXPECT_EQ(lastDay->GetValue(), COleDateTime(2027, 3, 12, 0, 0, 0));
    StepDay(lastDay, 1);
    ASSERT_TRUE(PressOk(dlg.get()));
    dlg->Store(event);

    EXPECT_TRUE(event.IsAllDay());
    EXPECT_EQ(event.GetStart(), COleDateTime(2027, 3, 12, 0, 0, 0));
    // The last day is counted in: from the 12th to the 13th are two days, 172800 s.
    EXPECT_EQ(event.GetDuration(), 2 * 86400);
    // The lead it had now counts from midnight: the reminder rings the evening before.
    EXPECT_EQ(event.GetRemindBefore(), 600);
    // Midnight of the 12th less 600 s is 23:50 on the 11th.
    EXPECT_EQ(event.GetReminderTime(event.GetStart()), COleDateTime(2027, 3, 11, 23, 50, 0));

    // Loaded again, it shows as it was stored; cleared, it stays where it was, from midnight.
    auto again = Open(event, false);
    EXPECT_TRUE(Control<QCheckBox>(again.get(), EventDlgIds::kAllDay)->isChecked());
    EXPECT_EQ(Control<CDateTimeEdit>(again.get(), EventDlgIds::kStart)->GetMode(), CDateTimeEdit::DateOnly);
    // The reverse of the count above: the 12th plus two days, less one, gives the 13th.
    EXPECT_EQ(Control<CDateTimeEdit>(again.get(), EventDlgIds::kLastDay)->GetValue(),
              COleDateTime(2027, 3, 13, 0, 0, 0));
    // The stored all-day event no longer holds 10:00 or 45 minutes, so clearing the box in this
    // second dialog has nothing to go back to. It keeps midnight and the two days.
    Click(again.get(), EventDlgIds::kAllDay);
    EXPECT_EQ(Control<CDateTimeEdit>(again.get(), EventDlgIds::kStart)->GetMode(), CDateTimeEdit::DateAndTime);
    ASSERT_TRUE(PressOk(again.get()));
    again->Store(event);
    EXPECT_FALSE(event.IsAllDay());
    EXPECT_EQ(event.GetStart(), COleDateTime(2027, 3, 12, 0, 0, 0));
    EXPECT_EQ(event.GetDuration(), 2 * 86400);
}

// Both clicks fall in one dialog, which still knows the time and length it hid. That is the
// difference from the test above, where the event was stored and loaded again in between.
TEST_F(EventExtrasFieldsTest, ClearingAllDayInTheSameEditGivesBackTheTimeAndLength) {
    CQvEvent event = OneTime();
    Edit(event, [](CEventDlg* dlg) {
        Click(dlg, EventDlgIds::kAllDay);
        Click(dlg, EventDlgIds::kAllDay);
    });
    EXPECT_FALSE(event.IsAllDay());
    EXPECT_EQ(event.GetStart(), kTomorrow);
    EXPECT_EQ(event.GetDuration(), 2700);
}

TEST_F(EventExtrasFieldsTest, AllDayTodayIsNotInThePast) {
    // Midnight has gone by, but the day has not: no question before OK.
    CQvEvent event = OneTime();
    // Today at 8:00; ticking all day moves the start back to 00:00 of the same date. A check that
    // compared the moment and not the day would ask about the past here.
    event.SetStart(COleDateTime(2027, 3, 10, 8, 0, 0));
    auto dlg = Open(event);
    Click(dlg.get(), EventDlgIds::kAllDay);
    ASSERT_TRUE(PressOk(dlg.get()));
    // The list holds the texts of the message boxes shown, so an empty one means OK closed without
    // a question; otherwise the texts are printed.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(EventExtrasFieldsTest, ARepeatingAllDayEventKeepsItsSeriesOnMidnightsAndWholeDays) {
    CQvEvent event = Yearly(COleDateTime(2026, 5, 4, 9, 30, 0));
    // The series alone gets one hour; the event's own length is still the 86400 s from the helper.
    // The series' 86400 expected below therefore has to come from rounding its hour up to a whole
    // day.
    event.GetRecurrence().SetDuration(3600);
    Edit(event, [](CEventDlg* dlg) { Click(dlg, EventDlgIds::kAllDay); });
    EXPECT_TRUE(event.IsAllDay());
    // The 9:30 is dropped from both starts. If the series and the event disagreed here,
    // occurrences would be counted from another moment than the one the event shows.
    EXPECT_EQ(event.GetRecurrence().GetStart(), COleDateTime(2026, 5, 4, 0, 0, 0));
    EXPECT_EQ(event.GetStart(), COleDateTime(2026, 5, 4, 0, 0, 0));
    EXPECT_EQ(event.GetRecurrence().GetDuration(), 86400);
    EXPECT_EQ(event.GetDuration(), 86400);
}

// The extras are filled with values that have no field in this test's steps, then the location
// alone is typed. Comparing the extras as a whole shows whether the edit lost or changed one of
// the others.
TEST_F(EventExtrasFieldsTest, LocationIsStoredAndTheRestOfTheExtrasStayAsTheyWere) {
    CQvEvent event = Yearly(COleDateTime(2026, 5, 4, 0, 0, 0));
    // A reference into the event's own extras, so the lines below write straight to the event.
    CEventExtras& kept = event.EditExtras();
    kept.uid = "3f1c@example.org";
    kept.sequence = 4;
    kept.keptICalendar = "X-FOO:bar\r\n";
    COccurrenceChange skipped;
    // Changes are keyed by day number: the date's value in whole days, with the time of day cut
    // off. 4 May 2027 is an occurrence of this yearly series.
    skipped.day = static_cast<int32_t>(COleDateTime(2027, 5, 4, 0, 0, 0).DateOnly().m_dt);
    skipped.skipped = true;
    kept.changes.push_back(skipped);
    // A copy, not a second reference: it has to keep the state from before the dialog.
    const CEventExtras before = kept;

    auto dlg = Open(event, false);
    EXPECT_EQ(Control<QLineEdit>(dlg.get(), EventDlgIds::kLocation)->text(), "");
    TypeInto(dlg.get(), EventDlgIds::kLocation, QStringLiteral("Caf"));
    // A letter QTest cannot name by key, as a keyboard layout sends it.
    auto* location = Control<QLineEdit>(dlg.get(), EventDlgIds::kLocation);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("é"));
    QApplication::sendEvent(location, &letter);
    QTest::keyClicks(location, " Zentral, Wien");
    ASSERT_TRUE(PressOk(dlg.get()));
    dlg->Store(event);
    // Stops the test before the dereference below if the location did not create or keep the
    // extras.
    ASSERT_NE(event.GetExtras(), nullptr);
    CEventExtras expected = before;
    expected.location = "Café Zentral, Wien";
    EXPECT_EQ(*event.GetExtras(), expected);

    auto again = Open(event, false);
    EXPECT_EQ(Control<QLineEdit>(again.get(), EventDlgIds::kLocation)->text(), "Café Zentral, Wien");
}

TEST_F(EventExtrasFieldsTest, AnEventWithNothingBeyondItsRecordGetsNoExtras) {
    // A calendar that uses none of the new fields must not grow a side store by an edit.
    CQvEvent event = OneTime();
    // Only the name is edited here, so the new fields stay at their defaults, and storing defaults
    // must leave the extras null.
    Edit(event, [](CEventDlg* dlg) { TypeInto(dlg, EventDlgIds::kName, "Dentist, Dr Lee"); });
    EXPECT_EQ(event.GetExtras(), nullptr);

    // The opposite way: extras holding nothing but a location are given up once that text is
    // emptied, and the pointer is null again.
    event.EditExtras().location = "Room 4";
    Edit(event, [](CEventDlg* dlg) { TypeInto(dlg, EventDlgIds::kLocation, QString()); });
    EXPECT_EQ(event.GetExtras(), nullptr);
}

// Each case opens an event, types a year if the field is open, and reads the age label before OK
// and the stored year after it. The age is the year of the next occurrence less the year typed.
TEST_F(EventExtrasFieldsTest, SinceYearOnlyForAYearlyRepeatWithTheAgeOfTheNextOccurrence) {
    struct Case {
        const char* name;
        CQvEvent event;
        QString typed;
        bool open;
        QString age;
        // 0 stands for no year.
        int32_t stored;
    };
    CQvEvent daily = OneTime();
    daily.GetRecurrence().SetStart(kTomorrow);
    daily.GetRecurrence().SetPatternKind(kDaily);
    CQvEvent birthday = Yearly(COleDateTime(2000, 3, 11, 0, 0, 0));
    // Today, 10 March 2027, the birthday on 11 March comes next; one on 9 March is next year's.
    CQvEvent gone = Yearly(COleDateTime(2000, 3, 9, 0, 0, 0));
    // With 1962 the next occurrence gives 2027 - 1962 = 65 for 11 March, and 2028 - 1962 = 66 for
    // 9 March, which has gone by this year. With 2030 the result would be below zero, so the label
    // stays empty, yet the year is stored.
    const Case cases[] = {
        {"a one-time event", OneTime(), QString(), false, QString(), 0},
        {"a daily one", daily, QString(), false, QString(), 0},
        {"a yearly one, this year's day to come", birthday, "1962", true, "reaches 65 on Mar 11, 2027", 1962},
        {"a yearly one, this year's day gone", gone, "1962", true, "reaches 66 on Mar 09, 2028", 1962},
        {"a yearly one, left blank", birthday, QString(), true, QString(), 0},
        {"a year after the occurrence shows no age", birthday, "2030", true, QString(), 2030},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Store writes into the event, and the cases are const, so the dialog works with a copy.
        CQvEvent event = c.event;
        auto dlg = Open(event);
        auto* year = Control<QLineEdit>(dlg.get(), EventDlgIds::kSinceYear);
        EXPECT_EQ(year->isEnabled(), c.open);
        // Typing is left out where the field is closed; those cases check that label and stored
        // year stay empty.
        if (c.open) TypeInto(year, c.typed);
        EXPECT_EQ(Control<QLabel>(dlg.get(), EventDlgIds::kSinceAge)->text(), c.age);
        ASSERT_TRUE(PressOk(dlg.get()));
        dlg->Store(event);
        // An event without extras reads as 0, the same as extras with no year in them.
        EXPECT_EQ(event.GetExtras() ? event.GetExtras()->sinceYear : 0, c.stored);
    }
}

TEST_F(EventExtrasFieldsTest, SinceYearIsShownAndDroppedWithTheYearlyRepeat) {
    CQvEvent event = Yearly(COleDateTime(2000, 3, 11, 0, 0, 0));
    event.EditExtras().sinceYear = 1962;
    auto dlg = Open(event, false);
    EXPECT_EQ(Control<QLineEdit>(dlg.get(), EventDlgIds::kSinceYear)->text(), "1962");
    EXPECT_EQ(Control<QLabel>(dlg.get(), EventDlgIds::kSinceAge)->text(), "reaches 65 on Mar 11, 2027");
    // The age goes in brackets behind the name of the given occurrence: 2027 - 1962 = 65.
    EXPECT_EQ(event.GetNameOn(COleDateTime(2027, 3, 11, 0, 0, 0)), "Mum's birthday (65)");

    // Without the yearly repeat the year means nothing: it closes, and goes with the repeat.
    WhenShown<CRecurrenceDlg>([](CRecurrenceDlg* rec) { Click(rec, RecurrenceIds::kRemove); });
    Click(dlg.get(), EventDlgIds::kSetRecurrence);
    EXPECT_FALSE(Control(dlg.get(), EventDlgIds::kSinceYear)->isEnabled());
    EXPECT_EQ(Control<QLabel>(dlg.get(), EventDlgIds::kSinceAge)->text(), "");
    ASSERT_TRUE(PressOk(dlg.get()));
    dlg->Store(event);
    EXPECT_FALSE(event.IsRecurring());
    // The year was the one value in the extras, so dropping it leaves nothing to keep.
    EXPECT_EQ(event.GetExtras(), nullptr);
}

TEST_F(EventExtrasFieldsTest, FurtherRemindersAreAddedAndRemovedBesideTheFirst) {
    CQvEvent event = OneTime();
    // Leads are held in seconds: 3600 is the "0 Day(s) 01:00" shown below.
    event.EditExtras().moreReminders = {3600};
    auto dlg = Open(event, false);
    auto* list = Control<QListWidget>(dlg.get(), EventDlgIds::kMoreReminders);
    auto* lead = Control<CDurationEdit>(dlg.get(), EventDlgIds::kNewLead);
    auto* remove = Control<QPushButton>(dlg.get(), EventDlgIds::kRemoveLead);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "0 Day(s) 01:00");
    // Remove needs a selected row, and loading the list selects none.
    EXPECT_FALSE(remove->isEnabled());

    // The arguments are days, hours and minutes: 1, 0, 0 makes 86400 s and 0, 0, 5 makes 300 s.
    TypeDuration(lead, 1, 0, 0);
    Click(dlg.get(), EventDlgIds::kAddLead);
    TypeDuration(lead, 0, 0, 5);
    Click(dlg.get(), EventDlgIds::kAddLead);
    // A lead the list has already is not added twice.
    TypeDuration(lead, 1, 0, 0);
    Click(dlg.get(), EventDlgIds::kAddLead);
    ASSERT_EQ(list->count(), 3);
    // The list keeps the order of adding: 3600, 86400, 300. Trying to add 86400 again selects the
    // row that has it, row 1, which also opens Remove.
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_TRUE(remove->isEnabled());

    // Row 0 is the hour the event came with, so the two leads added here remain.
    list->setCurrentRow(0);
    Click(remove);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "1 Day(s) 00:00");
    // The first lead stays the record's Remind Before.
    ASSERT_TRUE(PressOk(dlg.get()));
    dlg->Store(event);
    EXPECT_EQ(event.GetRemindBefore(), 600);
    ASSERT_NE(event.GetExtras(), nullptr);
    EXPECT_EQ(event.GetExtras()->moreReminders, (std::vector<int32_t>{86400, 300}));

    // All removed, the event has no further reminders.
    Edit(event, [](CEventDlg* d) {
        auto* l = Control<QListWidget>(d, EventDlgIds::kMoreReminders);
        // Row 0 is selected before every click, so the loop does not depend on what is selected
        // after a removal.
        while (l->count() > 0) {
            l->setCurrentRow(0);
            Click(d, EventDlgIds::kRemoveLead);
        }
    });
    EXPECT_EQ(event.GetExtras(), nullptr);
}

// Two checks for each case: Alt with the field's letter moves the focus to it, and repeated Tab
// presses reach it. Two events are needed because the last day and the since-year are not open for
// the same one here.
TEST_F(EventExtrasFieldsTest, EveryNewFieldHasAMnemonicAndATabStop) {
    struct Field {
        Qt::Key key;  // with Alt; 0 for a button reached by Tab only
        ControlId control;
    };
    struct Case {
        const char* name;
        CQvEvent event;
        std::vector<Field> fields;
    };
    // The last day shows for an all-day event whose days are its own (not a series'); the
    // since-year opens for a yearly repeat.
    CQvEvent allDay = OneTime();
    allDay.EditExtras().allDay = true;
    const Case cases[] = {
        {"an all-day one-time event",
         allDay,
         {{Qt::Key_L, EventDlgIds::kLocation},
          {Qt::Key_D, EventDlgIds::kAllDay},
          {Qt::Key_E, EventDlgIds::kLastDay},
          {Qt::Key_M, EventDlgIds::kNewLead},
          {Qt::Key(0), EventDlgIds::kAddLead},
          {Qt::Key(0), EventDlgIds::kMoreReminders}}},
        {"a yearly event", Yearly(COleDateTime(2000, 3, 11, 0, 0, 0)), {{Qt::Key_Y, EventDlgIds::kSinceYear}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dlg = Open(c.event);
        QWidget* name = Control(dlg.get(), EventDlgIds::kName);
        // The field named id, or null: the focus may be on a part of it (a spin box's line edit).
        const auto focused = [&dlg](const ControlId& id) -> const QWidget* {
            // Walks from the focused widget up through its parents and stops at the dialog, so a
            // hit on an inner part counts for the field that holds it.
            for (const QWidget* w = QApplication::focusWidget(); w != nullptr && w != dlg.get();
                 w = w->parentWidget()) {
                if (w->objectName() == QLatin1String(id.name)) return w;
            }
            return nullptr;
        };
        for (const Field& f : c.fields) {
            // Fields without a letter are left to the Tab walk below.
            if (f.key == Qt::Key(0)) continue;
            SCOPED_TRACE(f.control.name);
            // The focus goes back to the name first, so a field that has it afterwards got it from
            // the mnemonic and not from the step before.
            name->setFocus();
            QTest::keyClick(dlg.get(), f.key, Qt::AltModifier);
            EXPECT_NE(focused(f.control), nullptr);
        }
        // Tab from the name visits each of them.
        std::vector<bool> reached(c.fields.size(), false);
        name->setFocus();
        // What was reached is noted before each Tab and kept for the rest of the walk, so the
        // order of the fields does not matter, just that the focus was on each within 40 steps.
        for (int i = 0; i < 40; ++i) {
            for (size_t k = 0; k < c.fields.size(); ++k) reached[k] = reached[k] || focused(c.fields[k].control);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        for (size_t k = 0; k < c.fields.size(); ++k) EXPECT_TRUE(reached[k]) << c.fields[k].control.name;
    }
}

TEST_F(EventExtrasFieldsTest, TheNewFieldsFitTheirWordsInTheLightAndDarkPalettes) {
    // setStyle does not take ownership, so the style has to outlive the dialogs that use it.
    // Declared first, it is destroyed last.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette dark;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    // The first entry names the pair type and the braces after it convert to that type. Setting a
    // role without a group changes it for active, inactive and disabled widgets alike.
    for (const auto& [role, colour] : {std::pair{QPalette::Window, window},
                                       {QPalette::WindowText, text},
                                       {QPalette::Base, base},
                                       {QPalette::Text, text},
                                       {QPalette::Button, window},
                                       {QPalette::ButtonText, text},
                                       {QPalette::Light, QColor(80, 80, 80)},
                                       {QPalette::Dark, QColor(25, 25, 25)}}) {
        dark.setColor(role, colour);
    }
    const struct {
        const char* name;
        QPalette palette;
    } looks[] = {{"light", fusion->standardPalette()}, {"dark", dark}};
    // All the extras' fields under test are filled, so the all-day look has its labels, list and
    // age text to fit. The timed look uses the plain one-time event.
    CQvEvent birthday = Yearly(COleDateTime(2000, 3, 11, 0, 0, 0));
    CEventExtras& x = birthday.EditExtras();
    x.allDay = true;
    x.location = "Grandmother's garden";
    x.sinceYear = 1962;
    x.moreReminders = {7 * 86400, 3600};
    for (const auto& look : looks) {
        for (const bool allDay : {false, true}) {
            SCOPED_TRACE(std::string(look.name) + (allDay ? ", all day" : ", timed"));
            // Built here and not through Open, because style and palette are to be set before the
            // dialog is loaded and shown.
            auto dlg = std::make_unique<CEventDlg>(services);
            dlg->setStyle(fusion.get());
            // A style set on a dialog does not pass to its children, so each of them gets it by
            // itself; the palette does pass down.
            for (QWidget* w : dlg->findChildren<QWidget*>()) w->setStyle(fusion.get());
            dlg->setPalette(look.palette);
            dlg->Load(allDay ? birthday : OneTime());
            dlg->show();
            // Lets pending layout work finish, so the widths measured below are the final ones.
            QApplication::processEvents();
            for (const QLabel* label : dlg->findChildren<QLabel*>()) {
                // Hidden and empty labels have no text to cut off, and a wrapping label may be
                // narrower than its hint because it grows in height.
                if (!label->isVisible() || label->text().isEmpty() || label->wordWrap()) continue;
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
            for (const QAbstractButton* button : dlg->findChildren<QAbstractButton*>()) {
                // The "..." beside the start is a square of the field's height by design.
                if (!button->isVisible() || button->text().isEmpty() || button->maximumWidth() < QWIDGETSIZE_MAX)
                    continue;
                EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
            }
            SaveScreenshot(dlg.get(), QStringLiteral("event-extras-%1-%2").arg(look.name, allDay ? "allday" : "timed"));
        }
        // The type editor's preset fields beside the defaults they go with.
        CEventTypeDlg typeDlg;
        typeDlg.setStyle(fusion.get());
        for (QWidget* w : typeDlg.findChildren<QWidget*>()) w->setStyle(fusion.get());
        typeDlg.setPalette(look.palette);
        CEventType type;
        type.SetName("Birthday");
        // A preset is a repeat kind and whether the event lasts all day.
        type.SetPreset({kYearly, true});
        typeDlg.Load(type);
        typeDlg.show();
        QApplication::processEvents();
        const QWidget* allDayBox = Control(&typeDlg, EventTypeDlgIds::kAllDay);
        EXPECT_GE(allDayBox->width(), allDayBox->sizeHint().width());
        SaveScreenshot(&typeDlg, QStringLiteral("event-type-preset-%1").arg(look.name));
    }
}

// Two ways to a preset are driven: the clock's menu, which makes an event of a type at once, and
// the type menu inside an open editor. The order of adding matters, since the types are picked by
// position: birthday is 0 and meeting is 1.
TEST_F(EventExtrasFieldsTest, ANewEventStartsAsItsTypePresetsIt) {
    CEventType birthday;
    birthday.SetName("Birthday");
    birthday.SetDuration(86400);
    birthday.SetRemindBefore(86400);
    birthday.SetPreset({kYearly, true});
    GetEventTypeList().Add(birthday);
    CEventType meeting;
    meeting.SetName("Meeting");
    meeting.SetDuration(3600);
    meeting.SetPreset({kWeekly, false});
    GetEventTypeList().Add(meeting);

    // From the clock's New Event menu, through the editor, into the list.
    windows.editEvent = &EditEvent;
    CClockWnd clock(services);
    // Set up before the menu call below, since that call brings up the editor this works in.
    WhenShown<CEventDlg>([](CEventDlg* dlg) {
        EXPECT_TRUE(Control<QCheckBox>(dlg, EventDlgIds::kAllDay)->isChecked());
        EXPECT_EQ(Control<QLabel>(dlg, EventDlgIds::kRecurrenceText)->text(), "Yearly on March 10");
        EXPECT_TRUE(Control(dlg, EventDlgIds::kSinceYear)->isEnabled());
        TypeInto(dlg, EventDlgIds::kName, "Mum's birthday");
        TypeInto(dlg, EventDlgIds::kSinceYear, "1962");
        Click(dlg, CommonIds::kOk);
    });
    clock.Menu().NewEventOfType(0);
    ASSERT_EQ(GetEventList().GetCount(), 1u);
    const CQvEvent added = GetEventList().GetAt(CEventList::kRecurring, 0);
    EXPECT_TRUE(added.IsAllDay());
    EXPECT_EQ(added.GetRecurrence().GetPatternKind(), kYearly);
    // The preset's yearly pattern and its start are both made from today, at midnight because the
    // event is all-day.
    EXPECT_EQ(added.GetRecurrence().GetStart(), COleDateTime(2027, 3, 10, 0, 0, 0));
    EXPECT_EQ(added.GetDuration(), 86400);
    // 2028 - 1962 = 66.
    EXPECT_EQ(added.GetNameOn(COleDateTime(2028, 3, 10, 0, 0, 0)), "Mum's birthday (66)");

    // In the editor, a new event given the type from the type button's menu takes its preset; a
    // change of an event's type leaves its repeat and days alone.
    for (const bool isNew : {true, false}) {
        SCOPED_TRACE(isNew ? "new" : "changed");
        CQvEvent event = OneTime();
        auto dlg = Open(event, isNew);
        dlg->OnTypeCommand(TypeMenu::kFirstTypeCommand + 1);
        EXPECT_EQ(dlg->TypeId(), meeting.GetId());
        // The type itself changes in both rounds, but the weekly preset gives a pattern to the new
        // event alone.
        EXPECT_EQ(dlg->Recurrence().HasPattern(), isNew);
        dlg->OnTypeCommand(TypeMenu::kFirstTypeCommand);
        EXPECT_EQ(Control<QCheckBox>(dlg.get(), EventDlgIds::kAllDay)->isChecked(), isNew);
        ASSERT_TRUE(PressOk(dlg.get()));
        dlg->Store(event);
        EXPECT_EQ(event.IsAllDay(), isNew);
        // The weekly preset came first; the birthday's yearly finds a series there already.
        EXPECT_EQ(event.GetRecurrence().GetPatternKind(), isNew ? kWeekly : kNoPattern);
        if (isNew) {
            // The start is 11 March 2027, a Thursday, and the weekly pattern takes its day from
            // there.
            EXPECT_EQ(event.GetRecurrence().GetDescription(), "Weekly on Thursday");
        }
    }
}
