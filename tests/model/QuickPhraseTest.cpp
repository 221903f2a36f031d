/*
 * Turns typed phrases into events and compares the outcome. EventOf presets an event with the
 * values a new one would have, applies the parsed parts over them and writes the result as one
 * line of text, so a part that the phrase leaves out shows up as its preset. The last test looks
 * at the parsed parts themselves, once with all of them present and once with none. Each parse
 * gets the same fixed moment, because words such as "tomorrow" are resolved against it.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModelTestSupport.h"
#include "QuickPhrase.h"
#include "QvEvent.h"

namespace {

// A Thursday morning; New would start an event at the next whole minute, 10:21.
const COleDateTime kNow = At(2026, 12, 31, 10, 20, 30);

// The event a phrase makes over one that New would make at kNow (a type's 30 minutes, no
// lead), as "name | start | duration | lead | repeat | first occurrence".
std::string EventOf(const std::string& text) {
    CQvEvent event;
    event.SetName("Appointment");
    // A new event takes its start from the clock, so the start is set here; otherwise the expected
    // 10:21 would depend on when the test runs.
    event.SetStart(At(2026, 12, 31, 10, 21));
    event.SetDuration(1800);
    // ApplyTo comes after the presets and overwrites just what was read: "tomorrow 9:00" leaves no
    // words for a name, so "Appointment" stays.
    CQuickPhrase::Parse(text, kNow).ApplyTo(event);
    // The start and the first occurrence are printed apart because they can differ in a series:
    // "every 2 weeks on Friday 10am" starts on 2026-12-25, before kNow, while the occurrence found
    // from kNow is 2027-01-01. Duration and lead are in seconds, and an empty description means no
    // repeat.
    return event.GetName() + " | " + event.GetStart().Format("%Y-%m-%d %H:%M") + " | " +
           std::to_string(event.GetDuration()) + " | " + std::to_string(event.GetRemindBefore()) + " | " +
           event.GetRecurrence().GetDescription() + " | " + event.GetOccurrence(kNow).Format("%Y-%m-%d %H:%M");
}

// Days resolve forward from Thursday 31 December 2026, today included. "on Thursday" is today and
// "next Thursday" a week later, yet "next fri" is tomorrow, the same day as plain "Friday". A date
// without a year takes the first one not yet past: Dec 24 falls in 2027, December 31st stays in
// 2026, and Feb 29 waits for the leap year 2028.
TEST(QuickPhrase, ReadsTheDayTimeLengthRepeatAndLeadAndLeavesTheRestAsTheName) {
    const struct {
        // An hour without am or pm is read on the 24-hour clock, so "at 9" is 09:00. An end time
        // is turned into a duration, and one earlier than the start belongs to the next day: 10pm
        // until 1am is 3 hours, 10800 seconds.
        const char* phrase;
        // Text that resembles a part but has impossible values goes into the name whole, as with
        // 25:00, Feb 30, 31.13. and "every 400 days". "May the force" has no day number after the
        // month, so it is no date. A word can also count twice: "Weekly review" keeps its first
        // word in the name and still sets the repeat, while "Pills daily" gives the word up.
        const char* event;
    } cases[] = {
        // The day.
        {"Lunch with the team tomorrow 1pm for 1h",
         "Lunch with the team | 2027-01-01 13:00 | 3600 | 0 |  | 2027-01-01 13:00"},
        {"Dentist today 13:00", "Dentist | 2026-12-31 13:00 | 1800 | 0 |  | 2026-12-31 13:00"},
        {"Review Friday", "Review | 2027-01-01 10:21 | 1800 | 0 |  | 2027-01-01 10:21"},
        {"Review on Thursday", "Review | 2026-12-31 10:21 | 1800 | 0 |  | 2026-12-31 10:21"},
        {"Review next Thursday", "Review | 2027-01-07 10:21 | 1800 | 0 |  | 2027-01-07 10:21"},
        {"Review next fri", "Review | 2027-01-01 10:21 | 1800 | 0 |  | 2027-01-01 10:21"},
        {"Party Dec 24", "Party | 2027-12-24 10:21 | 1800 | 0 |  | 2027-12-24 10:21"},
        {"Party December 31st", "Party | 2026-12-31 10:21 | 1800 | 0 |  | 2026-12-31 10:21"},
        {"Party 24 Dec", "Party | 2027-12-24 10:21 | 1800 | 0 |  | 2027-12-24 10:21"},
        {"Party Jan 5, 2028", "Party | 2028-01-05 10:21 | 1800 | 0 |  | 2028-01-05 10:21"},
        {"Party 24.12.", "Party | 2027-12-24 10:21 | 1800 | 0 |  | 2027-12-24 10:21"},
        {"Party 2.1.", "Party | 2027-01-02 10:21 | 1800 | 0 |  | 2027-01-02 10:21"},
        {"Party 24.12.2028", "Party | 2028-12-24 10:21 | 1800 | 0 |  | 2028-12-24 10:21"},
        {"Trip 2027-01-05", "Trip | 2027-01-05 10:21 | 1800 | 0 |  | 2027-01-05 10:21"},
        {"Bills on the 1st", "Bills | 2027-01-01 10:21 | 1800 | 0 |  | 2027-01-01 10:21"},
        {"Bills the 31st", "Bills | 2026-12-31 10:21 | 1800 | 0 |  | 2026-12-31 10:21"},
        {"Party on the 24th of December", "Party | 2027-12-24 10:21 | 1800 | 0 |  | 2027-12-24 10:21"},
        {"Check in 3 days", "Check | 2027-01-03 10:21 | 1800 | 0 |  | 2027-01-03 10:21"},
        {"Check in a week", "Check | 2027-01-07 10:21 | 1800 | 0 |  | 2027-01-07 10:21"},
        {"Leap day Feb 29", "Leap day | 2028-02-29 10:21 | 1800 | 0 |  | 2028-02-29 10:21"},
        // The time.
        {"Call at 9:30", "Call | 2026-12-31 09:30 | 1800 | 0 |  | 2026-12-31 09:30"},
        {"Call at 9", "Call | 2026-12-31 09:00 | 1800 | 0 |  | 2026-12-31 09:00"},
        {"Call 1:30pm", "Call | 2026-12-31 13:30 | 1800 | 0 |  | 2026-12-31 13:30"},
        {"Call 1 pm", "Call | 2026-12-31 13:00 | 1800 | 0 |  | 2026-12-31 13:00"},
        {"Call 12am", "Call | 2026-12-31 00:00 | 1800 | 0 |  | 2026-12-31 00:00"},
        {"Call 12pm", "Call | 2026-12-31 12:00 | 1800 | 0 |  | 2026-12-31 12:00"},
        {"Call at noon", "Call | 2026-12-31 12:00 | 1800 | 0 |  | 2026-12-31 12:00"},
        {"Call tomorrow midnight", "Call | 2027-01-01 00:00 | 1800 | 0 |  | 2027-01-01 00:00"},
        {"Lunch 12:00-13:30", "Lunch | 2026-12-31 12:00 | 5400 | 0 |  | 2026-12-31 12:00"},
        {"Movie from 8pm to 10:30pm", "Movie | 2026-12-31 20:00 | 9000 | 0 |  | 2026-12-31 20:00"},
        {"Party 10pm until 1am", "Party | 2026-12-31 22:00 | 10800 | 0 |  | 2026-12-31 22:00"},
        // The length and the lead.
        {"Talk for 90 minutes", "Talk | 2026-12-31 10:21 | 5400 | 0 |  | 2026-12-31 10:21"},
        {"Talk for 1h30", "Talk | 2026-12-31 10:21 | 5400 | 0 |  | 2026-12-31 10:21"},
        {"Talk for 2 hours", "Talk | 2026-12-31 10:21 | 7200 | 0 |  | 2026-12-31 10:21"},
        {"Talk for 1 hour 15 minutes", "Talk | 2026-12-31 10:21 | 4500 | 0 |  | 2026-12-31 10:21"},
        {"Talk for an hour and a half", "Talk | 2026-12-31 10:21 | 5400 | 0 |  | 2026-12-31 10:21"},
        {"Talk for half an hour", "Talk | 2026-12-31 10:21 | 1800 | 0 |  | 2026-12-31 10:21"},
        {"Trip for 2 days", "Trip | 2026-12-31 10:21 | 172800 | 0 |  | 2026-12-31 10:21"},
        {"Meet at 10:30 remind 15m before", "Meet | 2026-12-31 10:30 | 1800 | 900 |  | 2026-12-31 10:30"},
        {"Meet remind me 1 hour before at 15:00", "Meet | 2026-12-31 15:00 | 1800 | 3600 |  | 2026-12-31 15:00"},
        // The repeat, whose series starts on its first day from the day named or today.
        {"Standup every Monday 9am for 15m",
         "Standup | 2027-01-04 09:00 | 900 | 0 | Weekly on Monday | 2027-01-04 09:00"},
        {"Gym every Monday and Wednesday at 7:00",
         "Gym | 2027-01-04 07:00 | 1800 | 0 | Weekly on Monday and Wednesday | 2027-01-04 07:00"},
        {"Sync every week", "Sync | 2026-12-31 10:21 | 1800 | 0 | Weekly on Thursday | 2026-12-31 10:21"},
        {"Sync weekly from Jan 5", "Sync from | 2027-01-05 10:21 | 1800 | 0 | Weekly on Tuesday | 2027-01-05 10:21"},
        {"Sync every 2 weeks on Friday 10am",
         "Sync | 2026-12-25 10:00 | 1800 | 0 | Every 2 weeks on Friday | 2027-01-01 10:00"},
        {"Plants every day at 8am", "Plants | 2026-12-31 08:00 | 1800 | 0 | Daily | 2026-12-31 08:00"},
        {"Weekly review", "Weekly review | 2026-12-31 10:21 | 1800 | 0 | Weekly on Thursday | 2026-12-31 10:21"},
        {"Pills daily", "Pills | 2026-12-31 10:21 | 1800 | 0 | Daily | 2026-12-31 10:21"},
        {"Run every other day", "Run | 2026-12-31 10:21 | 1800 | 0 | Every 2 days | 2026-12-31 10:21"},
        {"Rent every month on the 1st remind 1 hour before",
         "Rent | 2027-01-01 10:21 | 1800 | 3600 | Monthly on the 1st | 2027-01-01 10:21"},
        {"Tax every 3 months on the 15th",
         "Tax | 2027-01-15 10:21 | 1800 | 0 | Every 3 months on the 15th | 2027-01-15 10:21"},
        {"Club every month on the last Friday at 19:00",
         "Club | 2027-01-29 19:00 | 1800 | 0 | Monthly on the last Friday | 2027-01-29 19:00"},
        {"Birthday Dec 28 every year",
         "Birthday | 2027-12-28 10:21 | 1800 | 0 | Yearly on December 28 | 2027-12-28 10:21"},
        {"Anniversary yearly", "Anniversary | 2026-12-31 10:21 | 1800 | 0 | Yearly on December 31 | 2026-12-31 10:21"},
        // What is not read stays in the name; a part is read once, the first time it comes.
        {"tomorrow 9:00", "Appointment | 2027-01-01 09:00 | 1800 | 0 |  | 2027-01-01 09:00"},
        {"Buy 3 apples at the market",
         "Buy 3 apples at the market | 2026-12-31 10:21 | 1800 | 0 |  | 2026-12-31 10:21"},
        {"Dinner for two", "Dinner for two | 2026-12-31 10:21 | 1800 | 0 |  | 2026-12-31 10:21"},
        {"Meeting at 25:00", "Meeting at 25:00 | 2026-12-31 10:21 | 1800 | 0 |  | 2026-12-31 10:21"},
        {"Party Feb 30", "Party Feb 30 | 2026-12-31 10:21 | 1800 | 0 |  | 2026-12-31 10:21"},
        {"Party 31.13.", "Party 31.13. | 2026-12-31 10:21 | 1800 | 0 |  | 2026-12-31 10:21"},
        {"May the force", "May the force | 2026-12-31 10:21 | 1800 | 0 |  | 2026-12-31 10:21"},
        {"Call today tomorrow", "Call tomorrow | 2026-12-31 10:21 | 1800 | 0 |  | 2026-12-31 10:21"},
        {"Dentist, tomorrow", "Dentist | 2027-01-01 10:21 | 1800 | 0 |  | 2027-01-01 10:21"},
        {"Run every 400 days", "Run every 400 days | 2026-12-31 10:21 | 1800 | 0 |  | 2026-12-31 10:21"},
        {"  Lunch   tomorrow  ", "Lunch | 2027-01-01 10:21 | 1800 | 0 |  | 2027-01-01 10:21"},
    };
    for (const auto& c : cases) EXPECT_EQ(EventOf(c.phrase), c.event) << c.phrase;
}

TEST(QuickPhrase, TellsWhichPartsItRead) {
    const CQuickPhrase all = CQuickPhrase::Parse("Lunch tomorrow 1pm for 1h every week remind 5m before", kNow);
    EXPECT_EQ(all.Name(), "Lunch");
    // The checks below dereference these results, so the test has to stop here if one is missing.
    ASSERT_TRUE(all.Day() && all.TimeOfDay() && all.Duration() && all.RemindBefore() && all.GetRepeat());
    // The day is a whole day count without a time, and the time of day is in seconds from
    // midnight: 1pm is 13 * 3600 = 46800.
    EXPECT_EQ(*all.Day(), static_cast<long>(At(2027, 1, 1).m_dt));
    EXPECT_EQ(*all.TimeOfDay(), 13 * 3600);
    EXPECT_EQ(all.GetRepeat()->kind, kWeekly);

    const CQuickPhrase none = CQuickPhrase::Parse("Just a name", kNow);
    EXPECT_EQ(none.Name(), "Just a name");
    EXPECT_FALSE(none.Day() || none.TimeOfDay() || none.Duration() || none.RemindBefore() || none.GetRepeat());
}

}  // namespace
