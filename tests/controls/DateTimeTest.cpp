/*
 * Checks that the date and time field gives back the automation date it was handed, shows it in
 * the format of its mode, and signals changes made by the user but not those made by code. A field
 * that allows it can also be blank, which reads as the zero date, 0.0. The pinned clock decides
 * what a blank field starts from: the first key or the opened calendar goes to 17 May 2024. Tests
 * of user input bring the field into its starting state, then send keys or clicks and compare the
 * value and the signal count.
 */
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "BCGDateTime.h"
#include "Clock.h"
#include "Screenshot.h"

namespace {

struct RoundTripCase {
    CBCGDateTime::Mode mode;
    COleDateTime in;
    // Differs from the input where the mode drops a part of it or the input is out of range.
    COleDateTime expected;
};

COleDateTime At(int y, int mo, int d, int h, int mi, int s) { return COleDateTime(y, mo, d, h, mi, s); }
// An automation date counts days, so a time alone is a fraction on day 0: 8:30:00 is 30600 /
// 86400, about 0.354. The divisor must be a double, as integer division would turn every time of
// day into 0.
COleDateTime TimeOfDay(int h, int mi, int s) { return COleDateTime((h * 3600 + mi * 60 + s) / 86400.0); }

class ClockFixture : public testing::Test {
protected:
    void SetUp() override { Clock::SetSource([] { return At(2024, 5, 17, 9, 41, 12); }); }
    // Drops the pinned time again, so tests of other fixtures do not inherit it.
    void TearDown() override { Clock::SetSource({}); }
};

using DateTimeTest = ClockFixture;

}  // namespace

TEST_F(DateTimeTest, ValueRoundTripsInEveryMode) {
    // The expected value equals the input except in three rows. Time-only drops the date, so 1
    // June 2020 17:15 comes back as 17:15 on day 0. The invalid date and 3e6 both come back as the
    // zero date, the latter because 31 December 9999 is day 2958465.
    const RoundTripCase cases[] = {
        {CBCGDateTime::DateAndTime, At(2005, 5, 1, 9, 0, 0), At(2005, 5, 1, 9, 0, 0)},
        // Seconds are not shown but kept.
        {CBCGDateTime::DateAndTime, At(2024, 2, 29, 23, 59, 31), At(2024, 2, 29, 23, 59, 31)},
        {CBCGDateTime::DateAndTime, COleDateTime(), COleDateTime()},
        // A wall-clock hour that daylight saving skips in many zones.
        {CBCGDateTime::DateAndTime, At(2024, 3, 31, 2, 30, 0), At(2024, 3, 31, 2, 30, 0)},
        {CBCGDateTime::DateAndTime, At(100, 1, 2, 0, 0, 0), At(100, 1, 2, 0, 0, 0)},
        {CBCGDateTime::DateAndTime, At(9999, 12, 31, 23, 59, 59), At(9999, 12, 31, 23, 59, 59)},
        {CBCGDateTime::DateOnly, At(2010, 12, 31, 0, 0, 0), At(2010, 12, 31, 0, 0, 0)},
        // The date field keeps a time it cannot show.
        {CBCGDateTime::DateOnly, At(2010, 12, 31, 18, 30, 0), At(2010, 12, 31, 18, 30, 0)},
        // Times of day live on the zero date.
        {CBCGDateTime::TimeOnly, TimeOfDay(8, 30, 0), TimeOfDay(8, 30, 0)},
        {CBCGDateTime::TimeOnly, TimeOfDay(0, 0, 0), TimeOfDay(0, 0, 0)},
        {CBCGDateTime::TimeOnly, TimeOfDay(23, 59, 59), TimeOfDay(23, 59, 59)},
        {CBCGDateTime::TimeOnly, At(2020, 6, 1, 17, 15, 0), TimeOfDay(17, 15, 0)},
        // Out of range falls back to the zero date.
        {CBCGDateTime::DateAndTime, COleDateTime(0.0, COleDateTime::invalid), COleDateTime()},
        {CBCGDateTime::DateAndTime, COleDateTime(3e6), COleDateTime()},
    };
    for (const auto& c : cases) {
        CBCGDateTime field(c.mode);
        field.SetValue(c.in);
        const COleDateTime out = field.GetValue();
        // Holds for the invalid input too: the field hands out a usable date whatever it was
        // given.
        EXPECT_EQ(out.GetStatus(), COleDateTime::valid) << c.in.m_dt;
        // A double cannot hold most seconds exactly as a fraction of a day, so a tenth of a second
        // is allowed. A value off by a whole second still fails.
        EXPECT_NEAR(out.m_dt, c.expected.m_dt, 0.1 / 86400) << "mode " << c.mode << " in " << c.in.m_dt;
    }
}

TEST_F(DateTimeTest, ShowsTheValueInItsMode) {
    const struct {
        CBCGDateTime::Mode mode;
        const char* text;
    } cases[] = {
        {CBCGDateTime::DateAndTime, "2005-05-01 09:07"},
        {CBCGDateTime::DateOnly, "2005-05-01"},
        {CBCGDateTime::TimeOnly, "09:07"},
    };
    for (const auto& c : cases) {
        CBCGDateTime field(c.mode);
        field.SetValue(At(2005, 5, 1, 9, 7, 0));
        EXPECT_EQ(field.text().toStdString(), c.text);
        // With no date on show there is nothing to pick from a calendar, so time-only has no
        // drop-down.
        EXPECT_EQ(field.calendarPopup(), c.mode != CBCGDateTime::TimeOnly);
    }
}

TEST_F(DateTimeTest, EmptyStateReadsAsZeroDate) {
    for (auto mode : {CBCGDateTime::DateAndTime, CBCGDateTime::DateOnly}) {
        CBCGDateTime field(mode);
        field.SetAllowEmpty(true);
        field.SetValue(At(2005, 5, 1, 9, 0, 0));
        EXPECT_FALSE(field.IsEmpty());
        field.SetEmpty();
        EXPECT_TRUE(field.IsEmpty());
        EXPECT_EQ(field.GetValue(), COleDateTime());
        EXPECT_EQ(field.GetValue().m_dt, 0.0);
        // Trimmed because a blank field may still hold spaces as its text.
        EXPECT_EQ(field.text().trimmed().toStdString(), "");
        // Writing the zero date back leaves it empty, so a stored "no bound" survives a round trip.
        field.SetValue(COleDateTime());
        EXPECT_TRUE(field.IsEmpty());
        field.SetValue(At(2005, 5, 1, 9, 0, 0));
        EXPECT_FALSE(field.IsEmpty());
    }
}

// The counterpart of the test above: unless SetAllowEmpty was called, 0.0 is an ordinary moment,
// midnight on 30 December 1899, and is shown as such.
TEST_F(DateTimeTest, WithoutEmptyStateTheZeroDateIsAValue) {
    CBCGDateTime field;
    field.SetValue(COleDateTime());
    EXPECT_FALSE(field.IsEmpty());
    EXPECT_EQ(field.text().toStdString(), "1899-12-30 00:00");
}

TEST_F(DateTimeTest, ChangedOnlyForUserEdits) {
    CBCGDateTime field;
    // Attached before the first setter, so a signal from any of the calls below would show up in
    // the count of 0.
    QSignalSpy spy(&field, &CBCGDateTime::changed);
    field.SetValue(At(2005, 5, 1, 9, 0, 0));
    field.SetMode(CBCGDateTime::DateOnly);
    field.SetMode(CBCGDateTime::DateAndTime);
    field.SetAllowEmpty(true);
    field.SetEmpty();
    field.SetValue(At(2005, 5, 1, 9, 0, 0));
    EXPECT_EQ(spy.count(), 0);

    // Up steps the current section, so with the day chosen 1 May becomes 2 May and the time stays
    // at 9:00.
    field.setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(field.GetValue(), At(2005, 5, 2, 9, 0, 0));
}

TEST_F(DateTimeTest, TypingChangesTheValue) {
    CBCGDateTime field(CBCGDateTime::TimeOnly);
    field.SetValue(TimeOfDay(8, 30, 0));
    QSignalSpy spy(&field, &CBCGDateTime::changed);
    // With the hour selected, the typed digits replace 08 and leave the minutes alone: 8:30
    // becomes 17:30.
    field.setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(&field, "17");
    // A lower bound, because the two digits may be reported one by one.
    EXPECT_GE(spy.count(), 1);
    EXPECT_EQ(field.GetValue(), TimeOfDay(17, 30, 0));
}

TEST_F(DateTimeTest, BlankFieldStartsFromTodayAndDeleteClearsIt) {
    CBCGDateTime field(CBCGDateTime::DateOnly);
    field.SetAllowEmpty(true);
    field.SetEmpty();
    QSignalSpy spy(&field, &CBCGDateTime::changed);

    // The first step on a blank field lands on today itself, not on a day next to it, and the
    // clock's 9:41:12 is cut off in this mode.
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_FALSE(field.IsEmpty());
    EXPECT_EQ(field.GetValue(), At(2024, 5, 17, 0, 0, 0));
    EXPECT_EQ(spy.count(), 1);

    // Clearing by key is a user edit and raises the count to 2, whereas SetEmpty called by code
    // stays silent.
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_TRUE(field.IsEmpty());
    EXPECT_EQ(field.GetValue(), COleDateTime());
    EXPECT_EQ(spy.count(), 2);

    // Typing a digit replaces the year of today's date.
    QTest::keyClicks(&field, "2030");
    EXPECT_EQ(field.GetValue(), At(2030, 5, 17, 0, 0, 0));
}

TEST_F(DateTimeTest, CalendarOfABlankFieldOpensOnToday) {
    CBCGDateTime field(CBCGDateTime::DateOnly);
    field.SetAllowEmpty(true);
    field.SetEmpty();
    // The mouse click below aims 6 pixels in from the right edge at half height, so the field
    // needs its proper size to have the button there.
    field.resize(field.sizeHint());
    field.show();
    QSignalSpy spy(&field, &CBCGDateTime::changed);
    QTest::keyClick(&field, Qt::Key_F4);
    ASSERT_TRUE(field.calendarWidget()->isVisible());
    EXPECT_EQ(field.calendarWidget()->yearShown(), 2024);
    EXPECT_EQ(field.calendarWidget()->monthShown(), 5);
    // Opening the calendar only points it at today. The field stays blank and silent until a day
    // is picked, so a user who just looks changes nothing.
    EXPECT_TRUE(field.IsEmpty());
    EXPECT_EQ(spy.count(), 0);
    // Closes the window that holds the calendar, so the next way of opening it starts from a
    // closed state.
    field.calendarWidget()->window()->close();

    // The mouse opens the same calendar from the drop-down button at the right end.
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(field.width() - 6, field.height() / 2));
    EXPECT_TRUE(field.calendarWidget()->isVisible());
    field.calendarWidget()->window()->close();

    // Alt+Down, and picking a day fills the field.
    QTest::keyClick(&field, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(field.calendarWidget()->isVisible());
    field.calendarWidget()->setSelectedDate(QDate(2024, 5, 20));
    // Return goes to the item view inside the calendar and confirms the day selected above, which
    // both closes the calendar and fills the field.
    QTest::keyClick(field.calendarWidget()->findChild<QAbstractItemView*>(), Qt::Key_Return);
    EXPECT_FALSE(field.calendarWidget()->isVisible());
    EXPECT_EQ(field.GetValue(), At(2024, 5, 20, 0, 0, 0));
    EXPECT_GE(spy.count(), 1);
}

TEST_F(DateTimeTest, Screenshots) {
    CBCGDateTime full;
    full.SetValue(At(2024, 5, 17, 9, 41, 0));
    full.resize(full.sizeHint());
    SaveScreenshot(&full, QStringLiteral("datetime"));
    CBCGDateTime date(CBCGDateTime::DateOnly);
    date.SetValue(At(2024, 5, 17, 0, 0, 0));
    date.resize(date.sizeHint());
    SaveScreenshot(&date, QStringLiteral("date"));
    CBCGDateTime time(CBCGDateTime::TimeOnly);
    time.SetValue(TimeOfDay(8, 30, 0));
    time.resize(time.sizeHint());
    SaveScreenshot(&time, QStringLiteral("time"));
    CBCGDateTime blank;
    blank.SetAllowEmpty(true);
    blank.SetEmpty();
    blank.resize(blank.sizeHint());
    // A blank field must ask for at least the width of a filled one, or a date entered later would
    // not fit.
    EXPECT_GE(blank.sizeHint().width(), full.sizeHint().width());
    SaveScreenshot(&blank, QStringLiteral("datetime-empty"));
}
