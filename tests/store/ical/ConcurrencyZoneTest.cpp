// An import reads its events on several threads, and libical fills its table of time zones when
// first asked: every import here runs in a child process of its own, so that each one starts
// with the table empty, as orlenta-cli does. Meant for ThreadSanitizer (see ZoneTableWatch.cpp),
// and a crash in any child fails the test in every build.

#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ICalendarFile.h"

namespace {

// 12:00 on 15 June 2027 in each zone, and the same moment on Berlin's clock.
struct ZoneCase {
    const char* tzid;
    const char* berlin;
};
const ZoneCase kZones[] = {
    {"Europe/Berlin", "2027-06-15 12:00:00"},       {"America/New_York", "2027-06-15 18:00:00"},
    {"Asia/Tokyo", "2027-06-15 05:00:00"},          {"Australia/Sydney", "2027-06-15 04:00:00"},
    {"America/Los_Angeles", "2027-06-15 21:00:00"}, {"Europe/London", "2027-06-15 13:00:00"},
    {"Asia/Kolkata", "2027-06-15 08:30:00"},        {"America/Sao_Paulo", "2027-06-15 17:00:00"},
};
constexpr int kZoneCount = sizeof kZones / sizeof kZones[0];
constexpr int kEvents = 400;

std::string ZonedFile() {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Elsewhere//EN\r\n";
    for (int i = 0; i < kEvents; ++i) {
        text += "BEGIN:VEVENT\r\nUID:" + std::to_string(i) + "@elsewhere\r\nDTSTAMP:20270101T000000Z\r\n";
        text += std::string("DTSTART;TZID=") + kZones[i % kZoneCount].tzid + ":20270615T120000\r\n";
        text += "DURATION:PT1H\r\nSUMMARY:" + std::to_string(i) + "\r\nEND:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

// One import in this process; the exit status of the child: 0 when every event came in at its
// moment on Berlin's clock.
int ImportOnce(const std::string& text) {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    ICalendarFile::ImportOptions options;
    options.now = COleDateTime(2027, 1, 1, 0, 0, 0);
    const ICalendarFile::ImportResult r = ICalendarFile::Import(text, options);
    if (r.events.size() != static_cast<size_t>(kEvents)) {
        std::fprintf(stderr, "imported %zu of %d events\n", r.events.size(), kEvents);
        return 2;
    }
    for (const CQvEvent& e : r.events) {
        const int i = std::atoi(e.GetName().c_str());
        const std::string start = e.GetStart().Format("%Y-%m-%d %H:%M:%S");
        if (start != kZones[i % kZoneCount].berlin) {
            std::fprintf(stderr, "12:00 in %s came in at %s\n", kZones[i % kZoneCount].tzid, start.c_str());
            return 3;
        }
    }
    return 0;
}

TEST(ConcurrencyICalendarImport, ZonedEventsFromAFreshProcessComeInWholeEveryTime) {
    const std::string text = ZonedFile();
    constexpr int kRuns = 24;
    for (int run = 0; run < kRuns; ++run) {
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        // Through exit, so that a sanitizer's report sets the child's status.
        if (child == 0) std::exit(ImportOnce(text));
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "run " << run << ": the import died of signal " << WTERMSIG(status);
        ASSERT_EQ(WEXITSTATUS(status), 0) << "run " << run;
    }
}

}  // namespace
