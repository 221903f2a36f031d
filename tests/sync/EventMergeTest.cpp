// The three-way merge of one resource: the local changes patched into the server's version.
#include <gtest/gtest.h>

#include "EventMerge.h"
#include "IcsDocument.h"

namespace {

// A resource of a master VEVENT with these lines and, when given, an override with its own.
std::string Resource(const std::string& master, const std::string& override = "") {
    // The series starts on 1 March and repeats daily, so the override stands for its third
    // occurrence, on 3 March. Both arguments are whole lines that end in CRLF. An empty override
    // leaves the second VEVENT out altogether.
    std::string text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\nUID:u1\r\n"
        "DTSTART:20270301T090000Z\r\nRRULE:FREQ=DAILY\r\n" +
        master + "END:VEVENT\r\n";
    if (!override.empty()) {
        text += "BEGIN:VEVENT\r\nUID:u1\r\nRECURRENCE-ID:20270303T090000Z\r\n" + override + "END:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

// An empty recurrence id means the master. The result "(none)" stands both for an event that is
// not there and for an event without that property. The line is returned as a copy, since the
// pointer leads into doc, which ends with this function.
std::string Line(const std::string& text, const std::string& recurrenceId, const std::string& name) {
    const CIcsDocument doc = Ics::Parse(text);
    const CIcsEvent* e = doc.Find(recurrenceId);
    const std::string* lines = e ? e->Get(name) : nullptr;
    return lines ? *lines : "(none)";
}

TEST(EventMergeTest, CasesOfBothSidesChanging) {
    struct Case {
        const char* what;
        // Each side is compared with its own base. The two bases may differ: the server's can hold
        // lines or overrides that the local one does not have, and those must not be taken for
        // local deletions.
        std::string localBase, localNow, serverBase, serverNow;
        // Cases that expect a conflict list no lines, so the merged text is not checked for them.
        bool conflict;
        std::vector<std::tuple<std::string, std::string, std::string>> expected;  // recurrence id, name, line
    };
    const std::string base = Resource("SUMMARY:Standup\r\nSEQUENCE:1\r\n");
    const std::string baseWithOverride = Resource("SUMMARY:Standup\r\n", "SUMMARY:Moved\r\n");
    // Whether an absent override was removed depends on the local base. In the case the master's
    // edit never touched, the local base has none either, so the server's "Moved" stays. In the
    // removal cases the local base has it and the local text does not: unchanged on the server it
    // goes, changed there it is a conflict. SEQUENCE is no reason for a conflict: 2 here and 3
    // there give 3. An alarm is compared as one block from BEGIN to END, so -PT15M from here and
    // the new summary from there are both kept.
    const Case cases[] = {
        {"different properties: both kept",
         base,
         Resource("SUMMARY:Standup A\r\nSEQUENCE:2\r\n"),
         base,
         Resource("SUMMARY:Standup\r\nSEQUENCE:3\r\nDESCRIPTION:room 4\r\n"),
         false,
         {{"", "SUMMARY", "SUMMARY:Standup A"},
          {"", "DESCRIPTION", "DESCRIPTION:room 4"},
          {"", "SEQUENCE", "SEQUENCE:3"}}},
        {"the same property to different values",
         base,
         Resource("SUMMARY:Standup A\r\nSEQUENCE:1\r\n"),
         base,
         Resource("SUMMARY:Standup B\r\nSEQUENCE:1\r\n"),
         true,
         {}},
        {"the same property to the same value",
         base,
         Resource("SUMMARY:Standup A\r\nSEQUENCE:1\r\n"),
         base,
         Resource("SUMMARY:Standup A\r\nSEQUENCE:1\r\n"),
         false,
         {{"", "SUMMARY", "SUMMARY:Standup A"}}},
        {"what Orlenta does not show comes back as it came",
         base,
         Resource("SUMMARY:Standup A\r\nSEQUENCE:1\r\n"),
         Resource("SUMMARY:Standup\r\nSEQUENCE:1\r\nX-OTHER;P=\"a:b\":kept\r\n"),
         Resource("SUMMARY:Standup\r\nSEQUENCE:1\r\nX-OTHER;P=\"a:b\":kept\r\n"),
         false,
         {{"", "X-OTHER", "X-OTHER;P=\"a:b\":kept"}, {"", "SUMMARY", "SUMMARY:Standup A"}}},
        {"an override the master's edit never touched",
         Resource("SUMMARY:Standup\r\n"),
         Resource("SUMMARY:Standup A\r\n"),
         baseWithOverride,
         baseWithOverride,
         false,
         {{"20270303T090000Z", "SUMMARY", "SUMMARY:Moved"}, {"", "SUMMARY", "SUMMARY:Standup A"}}},
        {"an override removed here and changed there",
         baseWithOverride,
         Resource("SUMMARY:Standup\r\n"),
         baseWithOverride,
         Resource("SUMMARY:Standup\r\n", "SUMMARY:Moved again\r\n"),
         true,
         {}},
        {"an override removed here, unchanged there",
         baseWithOverride,
         Resource("SUMMARY:Standup\r\n"),
         baseWithOverride,
         baseWithOverride,
         false,
         {{"20270303T090000Z", "SUMMARY", "(none)"}}},
        {"an alarm changed here",
         Resource("BEGIN:VALARM\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\n"),
         Resource("BEGIN:VALARM\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"),
         Resource("BEGIN:VALARM\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\n"),
         Resource("SUMMARY:Renamed\r\nBEGIN:VALARM\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\n"),
         false,
         {{"", "BEGIN:VALARM", "BEGIN:VALARM\r\nTRIGGER:-PT15M\r\nEND:VALARM"}, {"", "SUMMARY", "SUMMARY:Renamed"}}},
    };
    for (const Case& c : cases) {
        // Puts the case's description into every failure message below, as all cases share the
        // same lines.
        SCOPED_TRACE(c.what);
        const CMergeResult r = EventMerge::Merge(c.localBase, c.localNow, c.serverBase, c.serverNow);
        EXPECT_EQ(r.conflict, c.conflict);
        for (const auto& [id, name, line] : c.expected) EXPECT_EQ(Line(r.text, id, name), line) << name;
    }
}

TEST(EventMergeTest, CanonicalTextIgnoresStampsFoldingAndTheReminderState) {
    const std::string a =
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:u\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:A long"
        " name\r\nX-ORLENTA-STATE:1\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    // The fold is the line break and one space, so the second space belongs to the text and the
    // summary reads "A long name" as in a. The lines also end in a bare LF here, the stamp is
    // another, and a different reminder property stands in.
    const std::string b =
        "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:u\nDTSTAMP:20270202T000000Z\nSUMMARY:A long\n  name\n"
        "X-ORLENTA-SNOOZE-TIME:20270101T000000\nEND:VEVENT\nEND:VCALENDAR\n";
    EXPECT_EQ(Ics::Canonical(a), Ics::Canonical(b));
    // The counter-check: the summary becomes "Another name", and a real change like this must
    // still tell the texts apart.
    EXPECT_NE(Ics::Canonical(a), Ics::Canonical(a.substr(0, a.find("A long")) + "Another" + a.substr(a.find(" name"))));
    EXPECT_EQ(Ics::Travelling(a).find("X-ORLENTA-STATE"), std::string::npos);
}

}  // namespace
