/*
 * Exercises a duration field that holds whole seconds but shows days, hours and minutes. Numbers
 * become text through SetValue or FormatSeconds; typing and stepping turn edits back into numbers,
 * and ParseText reads text directly. Seconds that the text leaves out stay in the value. Keyboard
 * tests find the inner QLineEdit and place its cursor or selection by character index, so they
 * depend on the exact layout of the text. The translated-unit test changes the shared translator
 * and has to restore it.
 */
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "DurationEdit.h"
#include "Screenshot.h"
#include "Strings.h"

// Seconds are cut off, not rounded: 2147483647 is 24855 days plus 11647 seconds, which is 03:14
// and 7 hidden seconds. A negative value puts its sign before the days even when they are 0.
TEST(DurationEditTest, FormatsDaysHoursAndMinutes) {
    const struct {
        int32_t seconds;
        const char* text;
    } cases[] = {
        {0, "0 Day(s) 00:00"},
        {300, "0 Day(s) 00:05"},
        {86400 + 3600 + 60, "1 Day(s) 01:01"},
        {59, "0 Day(s) 00:00"},
        {86399, "0 Day(s) 23:59"},
        {7 * 86400, "7 Day(s) 00:00"},
        {2147483647, "24855 Day(s) 03:14"},
        {-300, "-0 Day(s) 00:05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CDurationEdit::FormatSeconds(c.seconds).toStdString(), c.text);
        CDurationEdit field;
        field.SetValue(c.seconds);
        EXPECT_EQ(field.text().toStdString(), c.text);
        EXPECT_EQ(field.GetValue(), c.seconds);  // exact, seconds included
    }
}

TEST(DurationEditTest, ShowsParsesAndStepsWithTheUnitOfTheLanguage) {
    // The lookup key includes the spaces on both sides of the unit; any other string passes
    // through unchanged.
    Strings::SetTranslator([](const char* english, const char*) {
        return std::string(english) == " Day(s) " ? std::string(" Tag(e) ") : std::string(english);
    });
    EXPECT_EQ(CDurationEdit::FormatSeconds(90060), QStringLiteral("1 Tag(e) 01:01"));
    int64_t s = 0;
    EXPECT_TRUE(CDurationEdit::ParseText(QStringLiteral("2 Tag(e) 03:04"), s));
    EXPECT_EQ(s, 2 * 86400 + 3 * 3600 + 4 * 60);
    // Parsing follows the current language, so the English unit is refused while the translated
    // one is installed.
    EXPECT_FALSE(CDurationEdit::ParseText(QStringLiteral("2 Day(s) 03:04"), s));
    {
        CDurationEdit field;
        field.SetValue(90060);
        EXPECT_EQ(field.text(), QStringLiteral("1 Tag(e) 01:01"));
        // The hours, after the unit.
        field.findChild<QLineEdit*>()->setCursorPosition(10);
        QTest::keyClick(&field, Qt::Key_Up);
        EXPECT_EQ(field.GetValue(), 90060 + 3600);
    }
    // The checks above are EXPECTs, which do not return on failure, so this restore still runs and
    // later tests get the English unit.
    Strings::SetTranslator(nullptr);
    EXPECT_EQ(CDurationEdit::FormatSeconds(90060), QStringLiteral("1 Day(s) 01:01"));
}

// Code may load values without being told of its own change.
TEST(DurationEditTest, SetValueDoesNotSignal) {
    CDurationEdit field;
    QSignalSpy spy(&field, &CDurationEdit::changed);
    field.SetValue(300);
    field.SetValue(86400);
    EXPECT_EQ(spy.count(), 0);
}

// Indexes 0 and 1 lie on either side of the day digit, 10 is between the hour digits and 14 is the
// end of the text, after the minutes.
TEST(DurationEditTest, ArrowKeysStepTheSectionUnderTheCursor) {
    const struct {
        int cursor;  // in "1 Day(s) 01:01"
        int32_t up;  // value after one Up from 90090 (1 day 1 hour 1 minute 30 seconds)
    } cases[] = {
        {0, 90090 + 86400},
        {1, 90090 + 86400},
        {10, 90090 + 3600},
        {14, 90090 + 60},
    };
    for (const auto& c : cases) {
        CDurationEdit field;
        field.SetValue(90090);
        QSignalSpy spy(&field, &CDurationEdit::changed);
        field.findChild<QLineEdit*>()->setCursorPosition(c.cursor);
        QTest::keyClick(&field, Qt::Key_Up);
        EXPECT_EQ(field.GetValue(), c.up) << "cursor " << c.cursor;
        // An ASSERT, because the next line reads the first recorded signal, whose argument is the
        // new value in seconds.
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.at(0).at(0).toInt(), c.up);
        // The same section keeps stepping.
        QTest::keyClick(&field, Qt::Key_Down);
        EXPECT_EQ(field.GetValue(), 90090) << "cursor " << c.cursor;
    }
}

// One day down from 120 would give -86280; the step lands on 0 instead of being refused.
TEST(DurationEditTest, SteppingStopsAtZero) {
    CDurationEdit field;
    field.SetValue(120);
    field.findChild<QLineEdit*>()->setCursorPosition(0);  // days
    QTest::keyClick(&field, Qt::Key_Down);
    EXPECT_EQ(field.GetValue(), 0);
    EXPECT_EQ(field.text().toStdString(), "0 Day(s) 00:00");
}

TEST(DurationEditTest, TypingChangesTheValueAndKeepsHiddenSeconds) {
    CDurationEdit field;
    field.SetValue(330);  // 5 minutes 30 seconds
    QSignalSpy spy(&field, &CDurationEdit::changed);
    QLineEdit* edit = field.findChild<QLineEdit*>();
    // In "0 Day(s) 00:05" the hours are characters 9 and 10. Overtyping them with "2" gives 2:05,
    // so the value is 7200 + 300 + the hidden 30 = 7530.
    edit->setSelection(9, 2);  // the hours
    QTest::keyClicks(edit, "2");
    EXPECT_EQ(field.GetValue(), 2 * 3600 + 330);
    EXPECT_EQ(spy.count(), 1);
    // Text that is not a duration is refused.
    edit->setCursorPosition(3);
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text().toStdString(), "0 Day(s) 2:05");
    // Leaving the field writes the value out in full.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(field.text().toStdString(), "0 Day(s) 02:05");
    EXPECT_EQ(field.GetValue(), 2 * 3600 + 330);
}

TEST(DurationEditTest, ParsesItsOwnText) {
    // Starts at a value the text cannot give, so the check below proves that parsing wrote the
    // result.
    int64_t s = -1;
    EXPECT_TRUE(CDurationEdit::ParseText(QStringLiteral("1 Day(s) 01:01"), s));
    EXPECT_EQ(s, 90060);
    // Hours end at 23 and minutes at 59; an excess is refused, not carried into the next unit.
    EXPECT_FALSE(CDurationEdit::ParseText(QStringLiteral("1 Day(s) 24:00"), s));
    EXPECT_FALSE(CDurationEdit::ParseText(QStringLiteral("1 Day(s) 00:60"), s));
    EXPECT_FALSE(CDurationEdit::ParseText(QStringLiteral("1 days 00:00"), s));
}

TEST(DurationEditTest, Screenshot) {
    CDurationEdit field;
    field.SetValue(300);
    field.resize(field.sizeHint());
    // At its size hint the field has room for the longest value, so the picture shows it whole.
    const QLineEdit* edit = field.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    const QFontMetrics metrics(edit->font());
    EXPECT_GE(edit->width(), metrics.horizontalAdvance(CDurationEdit::FormatSeconds(2147483647)));

    // A picture left by an earlier run must not satisfy the checks below.
    QFile::remove(ScreenshotPath(QStringLiteral("duration")));
    ASSERT_TRUE(SaveScreenshot(&field, QStringLiteral("duration")));
    const QImage shot(ScreenshotPath(QStringLiteral("duration")));
    ASSERT_FALSE(shot.isNull());
    // The grabbed picture is in device pixels, the widget's size in logical ones.
    EXPECT_EQ(shot.size(), field.size() * field.devicePixelRatio());
    // The field's frame and text are drawn: the picture is not one flat colour.
    const QRgb corner = shot.pixel(0, 0);
    bool drawn = false;
    // Both loops stop at the first differing pixel; going on would let a later pixel overwrite the
    // result.
    for (int y = 0; y < shot.height() && !drawn; ++y) {
        for (int x = 0; x < shot.width() && !drawn; ++x) drawn = shot.pixel(x, y) != corner;
    }
    EXPECT_TRUE(drawn);
}
