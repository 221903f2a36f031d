#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "DateTimeEdit.h"
#include "Clock.h"
#include "Screenshot.h"

namespace {

struct RoundTripCase {
    CDateTimeEdit::Mode mode;
    COleDateTime in;
    COleDateTime expected;
};

COleDateTime At(int y, int mo, int d, int h, int mi, int s) { return COleDateTime(y, mo, d, h, mi, s); }
COleDateTime TimeOfDay(int h, int mi, int s) { return COleDateTime((h * 3600 + mi * 60 + s) / 86400.0); }

class ClockFixture : public testing::Test {
protected:
    void SetUp() override {
        Clock::SetSource([] { return At(2024, 5, 17, 9, 41, 12); });
    }
    void TearDown() override { Clock::SetSource({}); }
};

using DateTimeEditTest = ClockFixture;

}  // namespace

TEST_F(DateTimeEditTest, ValueRoundTripsInEveryMode) {
    const RoundTripCase cases[] = {
        {CDateTimeEdit::DateAndTime, At(2005, 5, 1, 9, 0, 0), At(2005, 5, 1, 9, 0, 0)},
        // Seconds are not shown but kept.
        {CDateTimeEdit::DateAndTime, At(2024, 2, 29, 23, 59, 31), At(2024, 2, 29, 23, 59, 31)},
        {CDateTimeEdit::DateAndTime, COleDateTime(), COleDateTime()},
        // A wall-clock hour that daylight saving skips in many zones.
        {CDateTimeEdit::DateAndTime, At(2024, 3, 31, 2, 30, 0), At(2024, 3, 31, 2, 30, 0)},
        {CDateTimeEdit::DateAndTime, At(100, 1, 2, 0, 0, 0), At(100, 1, 2, 0, 0, 0)},
        {CDateTimeEdit::DateAndTime, At(9999, 12, 31, 23, 59, 59), At(9999, 12, 31, 23, 59, 59)},
        {CDateTimeEdit::DateOnly, At(2010, 12, 31, 0, 0, 0), At(2010, 12, 31, 0, 0, 0)},
        // The date field keeps a time it cannot show.
        {CDateTimeEdit::DateOnly, At(2010, 12, 31, 18, 30, 0), At(2010, 12, 31, 18, 30, 0)},
        // Times of day live on the zero date.
        {CDateTimeEdit::TimeOnly, TimeOfDay(8, 30, 0), TimeOfDay(8, 30, 0)},
        {CDateTimeEdit::TimeOnly, TimeOfDay(0, 0, 0), TimeOfDay(0, 0, 0)},
        {CDateTimeEdit::TimeOnly, TimeOfDay(23, 59, 59), TimeOfDay(23, 59, 59)},
        {CDateTimeEdit::TimeOnly, At(2020, 6, 1, 17, 15, 0), TimeOfDay(17, 15, 0)},
        // Out of range falls back to the zero date.
        {CDateTimeEdit::DateAndTime, COleDateTime(0.0, COleDateTime::invalid), COleDateTime()},
        {CDateTimeEdit::DateAndTime, COleDateTime(3e6), COleDateTime()},
    };
    for (const auto& c : cases) {
        CDateTimeEdit field(c.mode);
        field.SetValue(c.in);
        const COleDateTime out = field.GetValue();
        EXPECT_EQ(out.GetStatus(), COleDateTime::valid) << c.in.m_dt;
        EXPECT_NEAR(out.m_dt, c.expected.m_dt, 0.1 / 86400) << "mode " << c.mode << " in " << c.in.m_dt;
    }
}

TEST_F(DateTimeEditTest, ShowsTheValueInItsMode) {
    const struct {
        CDateTimeEdit::Mode mode;
        const char* text;
    } cases[] = {
        {CDateTimeEdit::DateAndTime, "2005-05-01 09:07"},
        {CDateTimeEdit::DateOnly, "2005-05-01"},
        {CDateTimeEdit::TimeOnly, "09:07"},
    };
    for (const auto& c : cases) {
        CDateTimeEdit field(c.mode);
        field.SetValue(At(2005, 5, 1, 9, 7, 0));
        EXPECT_EQ(field.text().toStdString(), c.text);
        EXPECT_EQ(field.calendarPopup(), c.mode != CDateTimeEdit::TimeOnly);
    }
}

TEST_F(DateTimeEditTest, EmptyStateReadsAsZeroDate) {
    for (auto mode : {CDateTimeEdit::DateAndTime, CDateTimeEdit::DateOnly}) {
        CDateTimeEdit field(mode);
        field.SetAllowEmpty(true);
        field.SetValue(At(2005, 5, 1, 9, 0, 0));
        EXPECT_FALSE(field.IsEmpty());
        field.SetEmpty();
        EXPECT_TRUE(field.IsEmpty());
        EXPECT_EQ(field.GetValue(), COleDateTime());
        EXPECT_EQ(field.GetValue().m_dt, 0.0);
        EXPECT_EQ(field.text().trimmed().toStdString(), "");
        // Writing the zero date back leaves it empty, so a stored "no bound" survives a round trip.
        field.SetValue(COleDateTime());
        EXPECT_TRUE(field.IsEmpty());
        field.SetValue(At(2005, 5, 1, 9, 0, 0));
        EXPECT_FALSE(field.IsEmpty());
    }
}

TEST_F(DateTimeEditTest, WithoutEmptyStateTheZeroDateIsAValue) {
    CDateTimeEdit field;
    field.SetValue(COleDateTime());
    EXPECT_FALSE(field.IsEmpty());
    EXPECT_EQ(field.text().toStdString(), "1899-12-30 00:00");
}

TEST_F(DateTimeEditTest, ChangedOnlyForUserEdits) {
    CDateTimeEdit field;
    QSignalSpy spy(&field, &CDateTimeEdit::changed);
    field.SetValue(At(2005, 5, 1, 9, 0, 0));
    field.SetMode(CDateTimeEdit::DateOnly);
    field.SetMode(CDateTimeEdit::DateAndTime);
    field.SetAllowEmpty(true);
    field.SetEmpty();
    field.SetValue(At(2005, 5, 1, 9, 0, 0));
    EXPECT_EQ(spy.count(), 0);

    field.setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(field.GetValue(), At(2005, 5, 2, 9, 0, 0));
}

TEST_F(DateTimeEditTest, TypingChangesTheValue) {
    CDateTimeEdit field(CDateTimeEdit::TimeOnly);
    field.SetValue(TimeOfDay(8, 30, 0));
    QSignalSpy spy(&field, &CDateTimeEdit::changed);
    field.setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(&field, "17");
    EXPECT_GE(spy.count(), 1);
    EXPECT_EQ(field.GetValue(), TimeOfDay(17, 30, 0));
}

TEST_F(DateTimeEditTest, BlankFieldStartsFromTodayAndDeleteClearsIt) {
    CDateTimeEdit field(CDateTimeEdit::DateOnly);
    field.SetAllowEmpty(true);
    field.SetEmpty();
    QSignalSpy spy(&field, &CDateTimeEdit::changed);

    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_FALSE(field.IsEmpty());
    EXPECT_EQ(field.GetValue(), At(2024, 5, 17, 0, 0, 0));
    EXPECT_EQ(spy.count(), 1);

    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_TRUE(field.IsEmpty());
    EXPECT_EQ(field.GetValue(), COleDateTime());
    EXPECT_EQ(spy.count(), 2);

    // Typing a digit replaces the year of today's date.
    QTest::keyClicks(&field, "2030");
    EXPECT_EQ(field.GetValue(), At(2030, 5, 17, 0, 0, 0));
}

TEST_F(DateTimeEditTest, CalendarOfABlankFieldOpensOnToday) {
    CDateTimeEdit field(CDateTimeEdit::DateOnly);
    field.SetAllowEmpty(true);
    field.SetEmpty();
    field.resize(field.sizeHint());
    field.show();
    QSignalSpy spy(&field, &CDateTimeEdit::changed);
    QTest::keyClick(&field, Qt::Key_F4);
    ASSERT_TRUE(field.calendarWidget()->isVisible());
    EXPECT_EQ(field.calendarWidget()->yearShown(), 2024);
    EXPECT_EQ(field.calendarWidget()->monthShown(), 5);
    EXPECT_TRUE(field.IsEmpty());
    EXPECT_EQ(spy.count(), 0);
    field.calendarWidget()->window()->close();

    // The mouse opens the same calendar from the drop-down button at the right end.
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(field.width() - 6, field.height() / 2));
    EXPECT_TRUE(field.calendarWidget()->isVisible());
    field.calendarWidget()->window()->close();

    // Alt+Down, and picking a day fills the field.
    QTest::keyClick(&field, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(field.calendarWidget()->isVisible());
    field.calendarWidget()->setSelectedDate(QDate(2024, 5, 20));
    QTest::keyClick(field.calendarWidget()->findChild<QAbstractItemView*>(), Qt::Key_Return);
    EXPECT_FALSE(field.calendarWidget()->isVisible());
    EXPECT_EQ(field.GetValue(), At(2024, 5, 20, 0, 0, 0));
    EXPECT_GE(spy.count(), 1);
}

TEST_F(DateTimeEditTest, Screenshots) {
    CDateTimeEdit full;
    full.SetValue(At(2024, 5, 17, 9, 41, 0));
    full.resize(full.sizeHint());
    SaveScreenshot(&full, QStringLiteral("datetime"));
    CDateTimeEdit date(CDateTimeEdit::DateOnly);
    date.SetValue(At(2024, 5, 17, 0, 0, 0));
    date.resize(date.sizeHint());
    SaveScreenshot(&date, QStringLiteral("date"));
    CDateTimeEdit time(CDateTimeEdit::TimeOnly);
    time.SetValue(TimeOfDay(8, 30, 0));
    time.resize(time.sizeHint());
    SaveScreenshot(&time, QStringLiteral("time"));
    CDateTimeEdit blank;
    blank.SetAllowEmpty(true);
    blank.SetEmpty();
    blank.resize(blank.sizeHint());
    EXPECT_GE(blank.sizeHint().width(), full.sizeHint().width());
    SaveScreenshot(&blank, QStringLiteral("datetime-empty"));
}

namespace {

// A field in a window with an edit before it, so that keys reach it as they reach a field in a
// dialog: the window is active and the field has the keyboard focus.
struct FieldInWindow {
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    CDateTimeEdit* field = new CDateTimeEdit(CDateTimeEdit::DateAndTime, &window);

    explicit FieldInWindow(const COleDateTime& value) {
        field->move(0, 40);
        field->resize(field->sizeHint());
        field->SetValue(value);
        window.resize(300, 100);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Tab from the edit before into the field, as a user comes to it.
    void TabIn() {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_TRUE(field->hasFocus());
    }

    // A mouse click on the character at this position of the shown text.
    void ClickAt(int position) {
        auto* edit = field->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        const int old = edit->cursorPosition();
        edit->setCursorPosition(position);
        const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        edit->setCursorPosition(old);
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, caret.center());
        EXPECT_EQ(edit->cursorPosition(), position);
    }

    // The keys go wherever the focus is, as the keyboard sends them.
    static void Type(const char* keys) { QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys)); }
    static void Enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
};

}  // namespace

TEST_F(DateTimeEditTest, ADateTypedAsItIsWrittenIsTheDateTyped) {
    const struct {
        const char* typed;
        COleDateTime expected;
    } cases[] = {
        {"2026-12-21 10:00", At(2026, 12, 21, 10, 0, 0)},
        {"20261221 1000", At(2026, 12, 21, 10, 0, 0)},
        {"2026/12/21 10:00", At(2026, 12, 21, 10, 0, 0)},
        {"2026.12.21 10.00", At(2026, 12, 21, 10, 0, 0)},
        {"2026-12-21 10:00:", At(2026, 12, 21, 10, 0, 0)},
        // A separator after a section the user left short moves on to the next section.
        {"2026-1-2 3:4", At(2026, 1, 2, 3, 4, 0)},
        // A digit that can only be the whole section moves on at once; the separator after it
        // is the one the user meant for that.
        {"2026-2-5 9:05", At(2026, 2, 5, 9, 5, 0)},
        {"2026-02-28 23:59", At(2026, 2, 28, 23, 59, 0)},
        // The date alone keeps the time of day, without the seconds nobody saw.
        {"2026-12-21", At(2026, 12, 21, 9, 41, 0)},
        // A year not typed to the end is taken back: the value stays as it was.
        {"7", At(2024, 5, 31, 9, 41, 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FieldInWindow w(At(2024, 5, 31, 9, 41, 12));
        w.TabIn();
        FieldInWindow::Type(c.typed);
        FieldInWindow::Enter();
        EXPECT_EQ(w.field->GetValue(), c.expected);
    }
}

TEST_F(DateTimeEditTest, TypingWhereTheCursorStandsReplacesThatSection) {
    const struct {
        int position;  // in "2024-05-17 09:41", where the mouse puts the cursor
        const char* typed;
        COleDateTime expected;
    } cases[] = {
        {0, "2027", At(2027, 5, 17, 9, 41, 0)},
        {2, "2027", At(2027, 5, 17, 9, 41, 0)},
        {4, "2027", At(2027, 5, 17, 9, 41, 0)},
        {6, "7", At(2024, 7, 17, 9, 41, 0)},
        {7, "11", At(2024, 11, 17, 9, 41, 0)},
        {9, "3", At(2024, 5, 3, 9, 41, 0)},
        {10, "25", At(2024, 5, 25, 9, 41, 0)},
        {11, "14", At(2024, 5, 17, 14, 41, 0)},
        {13, "7", At(2024, 5, 17, 7, 41, 0)},
        {15, "30", At(2024, 5, 17, 9, 30, 0)},
        {16, "5", At(2024, 5, 17, 9, 5, 0)},
        // Backspace corrects the digit before the cursor; what is typed next goes on from there.
        {4, "\b6", At(2026, 5, 17, 9, 41, 0)},
        {16, "\b\b35", At(2024, 5, 17, 9, 35, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " " + c.typed);
        FieldInWindow w(At(2024, 5, 17, 9, 41, 12));
        w.ClickAt(c.position);
        FieldInWindow::Type(c.typed);
        FieldInWindow::Enter();
        EXPECT_EQ(w.field->GetValue(), c.expected);
    }
}

TEST_F(DateTimeEditTest, AValueTheUserChangedIsOnAWholeMinute) {
    struct Case {
        const char* name;
        CDateTimeEdit::Mode mode;
        QDateTimeEdit::Section section;
        COleDateTime in;
        COleDateTime stepped;  // after one Up in that section
    };
    const Case cases[] = {
        {"date and time", CDateTimeEdit::DateAndTime, QDateTimeEdit::HourSection, At(2024, 5, 17, 9, 41, 12),
         At(2024, 5, 17, 10, 41, 0)},
        {"a new day keeps the time but not its seconds", CDateTimeEdit::DateAndTime, QDateTimeEdit::DaySection,
         At(2024, 5, 17, 9, 41, 12), At(2024, 5, 18, 9, 41, 0)},
        {"time of day", CDateTimeEdit::TimeOnly, QDateTimeEdit::MinuteSection, TimeOfDay(8, 30, 45),
         TimeOfDay(8, 31, 0)},
        // A date field has no time to show: it keeps what it was given.
        {"date alone", CDateTimeEdit::DateOnly, QDateTimeEdit::DaySection, At(2010, 12, 30, 18, 30, 15),
         At(2010, 12, 31, 18, 30, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDateTimeEdit field(c.mode);
        field.SetValue(c.in);
        EXPECT_EQ(field.GetValue(), c.in);  // untouched, the seconds stay
        field.setCurrentSection(c.section);
        QTest::keyClick(&field, Qt::Key_Up);
        EXPECT_NEAR(field.GetValue().m_dt, c.stepped.m_dt, 0.1 / 86400);
        // A value set again keeps its seconds until the next change.
        field.SetValue(c.in);
        EXPECT_EQ(field.GetValue(), c.in);
    }
}
