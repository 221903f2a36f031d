/*
 * Checks what happens when calendar text is imported into an event list that may already hold the
 * same events. Each test parses iCalendar text into an import result and merges that result into a
 * fresh list. The merge fills in the result's counters, so these and the summary line are read
 * only afterwards. Events are matched by UID; a file's version replaces the stored one or is
 * passed over as older. Edits made through the list's own Modify raise the sequence number that
 * tells such versions apart.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EventIdentity.h"
#include "EventList.h"
#include "ICalendarFile.h"
#include "QvEvent.h"
#include "TestEnv.h"

namespace {

using ICalendarFile::ImportResult;

COleDateTime At(int y, int m, int d, int h = 0, int min = 0) { return COleDateTime(y, m, d, h, min, 0); }

// The tests rely on the order: Review comes first and ends up at index 0, Standup at index 1. They
// also cut pieces out of this text by exact match, so changing a UID, a SEQUENCE or a SUMMARY here
// means changing those searches too.
const char kCalendar[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Google Inc//Google Calendar 70.9054//EN\r\n"
    "BEGIN:VEVENT\r\nDTSTART:20270105T090000Z\r\nDTEND:20270105T100000Z\r\nDTSTAMP:20270101T000000Z\r\n"
    "UID:7kukuqrfedlm2f9t0vr42q2bab@google.com\r\nCREATED:20261201T080000Z\r\n"
    "LAST-MODIFIED:20261215T080000Z\r\nSEQUENCE:2\r\nSUMMARY:Review\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nDTSTART:20270106T090000Z\r\nDTEND:20270106T093000Z\r\nDTSTAMP:20270101T000000Z\r\n"
    "UID:1n3ssd0lu1e5pmd0c2ocmbdu12@google.com\r\nSEQUENCE:0\r\nSUMMARY:Standup\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// A fixed now keeps the outcome independent of the day on which the tests run.
ImportResult Read(const std::string& text) {
    ICalendarFile::ImportOptions options;
    options.now = At(2026, 12, 31);
    return ICalendarFile::Import(text, options);
}

// Equal UIDs collapse in the set, so a size equal to the number of events proves that no two share
// one. The guard is held over the whole loop, so count and indices belong to the same state of the
// list.
std::set<std::string> Uids(CEventList& list) {
    std::set<std::string> uids;
    CEventList::Guard guard(list);
    for (int i = 0; i < static_cast<int>(list.OneTime().GetCount()); ++i) {
        uids.insert(EventIdentity::UidOf(list.GetAt(CEventList::kOneTime, i)));
    }
    return uids;
}

TEST(IcsUpdate, ImportingAFileTwiceUpdatesInsteadOfDoubling) {
    TempEnv env;
    CEventList list;
    ImportResult first = Read(kCalendar);
    ASSERT_TRUE(ICalendarFile::AddTo(list, first));
    EXPECT_EQ(first.updated, 0u);
    EXPECT_EQ(ICalendarFile::ImportSummary(first, "g.ics"), "imported 2 events from g.ics");
    ImportResult second = Read(kCalendar);
    ASSERT_TRUE(ICalendarFile::AddTo(list, second));
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(second.updated, 2u);
    EXPECT_EQ(ICalendarFile::ImportSummary(second, "g.ics"), "imported 0 events from g.ics, updated 2");
    EXPECT_EQ(Uids(list), (std::set<std::string>{"7kukuqrfedlm2f9t0vr42q2bab@google.com",
                                                 "1n3ssd0lu1e5pmd0c2ocmbdu12@google.com"}));
    const CQvEvent review = list.GetAt(CEventList::kOneTime, 0);
    EXPECT_EQ(review.GetExtras()->sequence, 2);
    EXPECT_EQ(review.GetExtras()->created, 1796112000);  // 2026-12-01 08:00 UTC
}

// A later version from the file replaces the event, which keeps its id; an unchanged one keeps
// what its reminder did.
TEST(IcsUpdate, ALaterVersionReplacesTheEventAndAnUnchangedOneKeepsItsReminder) {
    TempEnv env;
    CEventList list;
    ImportResult first = Read(kCalendar);
    ASSERT_TRUE(ICalendarFile::AddTo(list, first));
    // The ids are taken before the second import; finding the events under them afterwards shows
    // that the replacement kept them.
    const uint32_t reviewId = list.GetAt(CEventList::kOneTime, 0).GetId();
    const uint32_t standupId = list.GetAt(CEventList::kOneTime, 1).GetId();
    {
        // Find hands out a pointer into the list, so the guard must be held while it is used. The
        // inner block releases it before the next import is merged.
        CEventList::Guard guard(list);
        list.Find(standupId)->Snooze(600);
    }
    std::string moved = kCalendar;
    // 26 is the length of the text searched for: 10 for SEQUENCE:2, 2 for the line break, 14 for
    // SUMMARY:Review. Standup's part stays as it was.
    moved.replace(moved.find("SEQUENCE:2\r\nSUMMARY:Review"), 26, "SEQUENCE:3\r\nSUMMARY:Review, moved");
    ImportResult second = Read(moved);
    ASSERT_TRUE(ICalendarFile::AddTo(list, second));
    // The unchanged Standup counts as updated too, hence 2 although only Review differs.
    EXPECT_EQ(second.updated, 2u);
    CQvEvent review, standup;
    ASSERT_TRUE(list.Lookup(reviewId, review));
    ASSERT_TRUE(list.Lookup(standupId, standup));
    EXPECT_EQ(review.GetName(), "Review, moved");
    EXPECT_EQ(review.GetExtras()->sequence, 3);
    EXPECT_EQ(standup.GetState(), kSnoozed);
}

// An edit made in the calendar after the export is not undone by importing the export again.
TEST(IcsUpdate, TheCalendarsLaterVersionStays) {
    TempEnv env;
    CEventList list;
    CQvEvent e;
    e.SetName("Dentist");
    e.SetStart(At(2027, 3, 10, 10));
    e.EditExtras().location = "Main street 5";
    list.Add(e);
    // The text is made from e, before the edit below, so it still carries the old name.
    const std::string exported = ICalendarFile::Export({e}, [](uint32_t) { return std::string(); }, {}).text;
    CQvEvent edited = list.GetAt(CEventList::kOneTime, 0);
    edited.SetName("Dentist, Dr. Wu");
    list.Modify(edited.GetId(), edited);
    ImportResult back = Read(exported);
    ASSERT_TRUE(ICalendarFile::AddTo(list, back));
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(back.updated, 0u);
    EXPECT_EQ(back.older, 1u);
    EXPECT_EQ(list.GetAt(CEventList::kOneTime, 0).GetName(), "Dentist, Dr. Wu");
    EXPECT_EQ(ICalendarFile::ImportSummary(back, "d.ics"), "imported 0 events from d.ics (skipped: 1 older event)");
}

// Two events of one file with one UID are two events of the calendar, each with its own UID.
TEST(IcsUpdate, AUidTwiceInOneFileGivesTwoEvents) {
    TempEnv env;
    std::string twice = kCalendar;
    // Both UID parts before the @ are 26 characters long, so the domain after them stays in place
    // and the two events get identical UIDs.
    twice.replace(twice.find("1n3ssd0lu1e5pmd0c2ocmbdu12"), 26, "7kukuqrfedlm2f9t0vr42q2bab");
    CEventList list;
    ImportResult r = Read(twice);
    ASSERT_TRUE(ICalendarFile::AddTo(list, r));
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(Uids(list).size(), 2u);
    EXPECT_EQ(Uids(list).count("7kukuqrfedlm2f9t0vr42q2bab@google.com"), 1u);
}

// A change made in the calendar counts as one: its SEQUENCE goes up and LAST-MODIFIED is now;
// answering its reminder is no change of the event.
TEST(IcsUpdate, AnEditRaisesTheSequenceAndAReminderAnswerDoesNot) {
    TempEnv env;
    CEventList list;
    CQvEvent e;
    e.SetName("Dentist");
    e.SetStart(At(2027, 3, 10, 10));
    e.EditExtras().location = "Room 3";
    list.Add(e);
    // The later checks count from this value, so they hold whatever sequence a newly added event
    // starts with.
    const int32_t before = list.GetAt(CEventList::kOneTime, 0).GetExtras()->sequence;
    CQvEvent answered = list.GetAt(CEventList::kOneTime, 0);
    answered.Snooze(300);
    list.Modify(answered.GetId(), answered);
    EXPECT_EQ(list.GetAt(CEventList::kOneTime, 0).GetExtras()->sequence, before);
    // Each edit starts from a fresh copy out of the list, so it carries the current sequence. One
    // edit changes a field of the extras and the next the event's own name; either must add
    // exactly one.
    CQvEvent placed = list.GetAt(CEventList::kOneTime, 0);
    placed.EditExtras().location = "Room 4";
    list.Modify(placed.GetId(), placed);
    EXPECT_EQ(list.GetAt(CEventList::kOneTime, 0).GetExtras()->sequence, before + 1);
    CQvEvent renamed = list.GetAt(CEventList::kOneTime, 0);
    renamed.SetName("Dentist, Dr. Wu");
    list.Modify(renamed.GetId(), renamed);
    EXPECT_EQ(list.GetAt(CEventList::kOneTime, 0).GetExtras()->sequence, before + 2);
    EXPECT_GT(list.GetAt(CEventList::kOneTime, 0).GetExtras()->lastModified, 0);
}

}  // namespace
