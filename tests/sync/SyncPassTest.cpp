// The sync pass against real servers: two calendars here (two data folders' event lists and
// their sync state) and the test itself as a third client writing raw iCalendar, through one
// table of cases run on Radicale and on xandikos.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "CalDavClient.h"
#include "DavServers.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "ICalendarFile.h"
#include "IcsDocument.h"
#include "SyncPass.h"

namespace {

// One calendar here, as its data folder keeps it between passes: a pass that fails is never
// saved, so the next one starts from what was saved last.
struct Device {
    // The events and the sync state below belong together: Sync replaces all three after a
    // successful pass and none after a failed one. Replacing only some would make the next pass
    // compare the events with a state they never had.
    std::vector<CQvEvent> saved;
    CSyncAccount account;
    std::vector<CSyncItem> items;

    // The first event of that name, or null. The pointer leads into saved, so it is good only
    // until saved changes; a successful Sync refills the vector, which is why the tests call Named
    // again after each pass.
    const CQvEvent* Named(const std::string& name) const {
        for (const CQvEvent& e : saved) {
            if (e.GetName() == name) return &e;
        }
        return nullptr;
    }
    // as_const picks the overload above; without it this function would call itself forever.
    // Casting const away is fine because the object is not const here.
    CQvEvent* Named(const std::string& name) { return const_cast<CQvEvent*>(std::as_const(*this).Named(name)); }
    // Returns void so that ASSERT can be used. A missing name fails the test but ends only this
    // function.
    void Rename(const std::string& from, const std::string& to) {
        CQvEvent* e = Named(from);
        ASSERT_NE(e, nullptr) << from;
        e->SetName(to);
    }
    void Remove(const std::string& name) {
        for (auto it = saved.begin(); it != saved.end(); ++it) {
            if (it->GetName() == name) {
                // erase invalidates the iterator, so the loop must be left at once. Only the first
                // event of that name goes.
                saved.erase(it);
                return;
            }
        }
        FAIL() << name;
    }
};

// An event on the given day of March 2027 at 9:00. Two calls with the same name and day give
// events alike in both, which is how the tests enter one appointment twice.
CQvEvent OneTime(const std::string& name, int day) {
    CQvEvent e;
    e.SetName(name);
    e.SetStart(COleDateTime(2027, 3, day, 9, 0, 0));
    return e;
}

CQvEvent Daily(const std::string& name) {
    CQvEvent e = OneTime(name, 1);
    // The recurrence has a start of its own, which is set to the event's.
    e.GetRecurrence().SetStart(e.GetStart());
    e.GetRecurrence().SetPatternKind(0);
    return e;
}

// An item as another client would write it, with CRLF line ends. more is inserted right before
// END:VEVENT, so it must be whole property lines, each ending in CRLF.
std::string RawEvent(const std::string& uid, const std::string& summary, const std::string& more = "") {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Another client//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270310T090000Z\r\nDTEND:20270310T100000Z\r\nSUMMARY:" + summary +
           "\r\n" + more + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

class SyncPassTest : public ::testing::TestWithParam<const char*> {
protected:
    // Makes a new calendar under a new name and points both devices at it. One test calls it again
    // from its body to start over; it does not clear the devices' events or items, so that test
    // does so first.
    void SetUp() override {
        if (!DavServers::Find(GetParam(), m_server)) GTEST_SKIP() << GetParam() << " is not installed";
        m_types.AddFirstRunTypes();
        m_http = Http(DavServers::Account());
        m_other = std::make_unique<CCalDavClient>(*m_http);
        m_name = DavServers::UniqueName("sync");
        m_calendar = m_server.homeUrl + m_name + "/";
        ASSERT_TRUE(m_other->MakeCalendar(m_calendar, "Sync test").Ok());
        for (Device* d : {&a, &b}) d->account.collectionUrl = m_calendar;
    }

    // The clients of both devices and of the test itself come from here, so they share the
    // server's CA file. options is a copy, and the caller's hooks stay in it.
    std::unique_ptr<CHttpClient> Http(const CHttpCredentials& credentials, CHttpOptions options = {}) const {
        options.caFile = m_server.caFile;
        return std::make_unique<CHttpClient>(credentials, options);
    }

    // One pass of d; saved (events, then state) only when it succeeded.
    bool Sync(Device& d, CSyncReport& report, CSyncOptions options = {}, CHttpOptions http = {},
              CHttpCredentials credentials = DavServers::Account()) {
        // Each pass gets a list of its own, filled from saved, so whatever a failing pass does to
        // it is dropped with it.
        CEventList list;
        for (CQvEvent e : d.saved) list.Add(e);
        std::unique_ptr<CHttpClient> client = Http(credentials, std::move(http));
        CCalDavClient dav(*client);
        CSyncPass pass(dav, list, ICalendarFile::OptionsFor(m_types, COleDateTime(2027, 1, 1, 0, 0, 0)));
        // Run works on copies of the account and the items; they go back into the device only at
        // the end, after both early returns.
        CSyncAccount account = d.account;
        std::vector<CSyncItem> items = d.items;
        if (!pass.Run(account, items, options, report)) return false;
        // A dry run succeeds but must leave the device as it was, state included, or the real pass
        // after it would start from things that never happened.
        if (options.dryRun) return true;
        d.saved.clear();
        // The list keeps one-time and recurring events apart, so both parts are read back. The
        // order in saved can change by this, which is why the tests compare names as multisets.
        for (CEventList::Sublist s : {CEventList::kOneTime, CEventList::kRecurring}) {
            const int n = s == CEventList::kOneTime ? static_cast<int>(list.OneTime().GetCount())
                                                    : static_cast<int>(list.Recurring().GetCount());
            for (int i = 0; i < n; ++i) d.saved.push_back(list.GetAt(s, i));
        }
        d.account = account;
        d.items = items;
        return true;
    }

    // For passes that must succeed. A failure is recorded with the pass's reason and the test goes
    // on with the report as it is.
    CSyncReport Synced(Device& d, CSyncOptions options = {}) {
        CSyncReport report;
        EXPECT_TRUE(Sync(d, report, options)) << report.reason;
        return report;
    }

    // The same wording as the command's last line; comparing the four counts as one string shows
    // all of them when one is off.
    static std::string Counts(const CSyncReport& r) {
        return "sent " + std::to_string(r.sent) + ", received " + std::to_string(r.received) + ", deleted " +
               std::to_string(r.deleted) + ", conflicts " + std::to_string(r.conflicts);
    }

    // The server's items as the other client sees them.
    std::vector<CCalendarItem> OnServer() {
        // Lists and fetches anew on each call, through the other client, so it shows what the
        // server holds and not what a device believes.
        const auto listing = m_other->ListVersions(m_calendar);
        std::vector<std::string> urls;
        for (const CItemVersion& v : listing.value) urls.push_back(v.url);
        return m_other->Fetch(m_calendar, urls).value.items;
    }
    std::multiset<std::string> SummariesOnServer() {
        std::multiset<std::string> out;
        for (const CCalendarItem& item : OnServer()) {
            const CIcsDocument doc = Ics::Parse(item.data);
            // One summary per item: a series with a moved occurrence counts once, under the name
            // of its master.
            if (const CIcsEvent* master = doc.Find("")) out.insert(Ics::ValueOf(*master->Get("SUMMARY")));
        }
        return out;
    }
    static std::multiset<std::string> Names(const Device& d) {
        std::multiset<std::string> out;
        for (const CQvEvent& e : d.saved) out.insert(e.GetName());
        return out;
    }
    // The item is kept in m_items, so the returned pointer and its etag are good until the next
    // call, which replaces them. Null when no master has that summary.
    const CCalendarItem* ServerItem(const std::string& summary) {
        m_items = OnServer();
        for (const CCalendarItem& item : m_items) {
            const CIcsDocument doc = Ics::Parse(item.data);
            const CIcsEvent* master = doc.Find("");
            if (master && master->Get("SUMMARY") && Ics::ValueOf(*master->Get("SUMMARY")) == summary) return &item;
        }
        return nullptr;
    }

    CDavServer m_server;
    CEventTypeList m_types;
    std::unique_ptr<CHttpClient> m_http;
    std::unique_ptr<CCalDavClient> m_other;
    std::string m_name;
    std::string m_calendar;
    std::vector<CCalendarItem> m_items;
    Device a, b;
};

TEST_P(SyncPassTest, FirstSyncUpAndDownThenNothingToWrite) {
    a.saved = {OneTime("Dentist", 3), Daily("Stretch")};
    EXPECT_EQ(Counts(Synced(a)), "sent 2, received 0, deleted 0, conflicts 0");
    EXPECT_EQ(Counts(Synced(b)), "sent 0, received 2, deleted 0, conflicts 0");
    EXPECT_EQ(Names(b), (std::multiset<std::string>{"Dentist", "Stretch"}));
    // The series arrives as a series, not as a single event on its first day.
    EXPECT_TRUE(b.Named("Stretch")->IsRecurring());

    // The reminder's state is this machine's alone: answering it writes nothing.
    a.Named("Dentist")->Snooze(300);
    b.Named("Stretch")->Accept();
    EXPECT_EQ(Counts(Synced(a)), "sent 0, received 0, deleted 0, conflicts 0");
    EXPECT_EQ(Counts(Synced(b)), "sent 0, received 0, deleted 0, conflicts 0");
    EXPECT_EQ(SummariesOnServer(), (std::multiset<std::string>{"Dentist", "Stretch"}));
}

TEST_P(SyncPassTest, FirstSyncOfTwoFilledCalendarsMatchesAndDeletesNothing) {
    a.saved = {OneTime("Dentist", 3), OneTime("Only here", 4)};
    Synced(a);
    // b holds the same event under a UID of its own (entered twice by hand) and one of its own.
    b.saved = {OneTime("Dentist", 3), OneTime("Only there", 5)};
    CSyncReport dry;
    // The first option makes this a dry run; the second, false here, is the one that lets many
    // deletions through in the guard's test.
    ASSERT_TRUE(Sync(b, dry, {true, false, {}, true})) << dry.reason;
    // "Only there" would go up and "Only here" come down. Dentist is in both calendars with the
    // same name and time, so it is matched and counts in neither number.
    EXPECT_EQ(Counts(dry), "sent 1, received 1, deleted 0, conflicts 0");
    EXPECT_EQ(SummariesOnServer(), (std::multiset<std::string>{"Dentist", "Only here"}));  // the dry run wrote nothing

    // The same counts as in the dry run, which shows that it had saved nothing on the device
    // either.
    EXPECT_EQ(Counts(Synced(b)), "sent 1, received 1, deleted 0, conflicts 0");
    EXPECT_EQ(Names(b), (std::multiset<std::string>{"Dentist", "Only here", "Only there"}));
    EXPECT_EQ(SummariesOnServer(), (std::multiset<std::string>{"Dentist", "Only here", "Only there"}));
    // Only "Only there" is new to a. Had b uploaded its own Dentist as well, this would be 2.
    EXPECT_EQ(Counts(Synced(a)), "sent 0, received 1, deleted 0, conflicts 0");
}

TEST_P(SyncPassTest, EditsTravelBothWays) {
    a.saved = {OneTime("Dentist", 3)};
    Synced(a);
    Synced(b);
    b.Named("Dentist")->SetNote("bring the card");
    EXPECT_EQ(Counts(Synced(b)), "sent 1, received 0, deleted 0, conflicts 0");
    EXPECT_EQ(Counts(Synced(a)), "sent 0, received 1, deleted 0, conflicts 0");
    EXPECT_EQ(a.Named("Dentist")->GetNote(), "bring the card");

    // Another client renames it, keeping everything else.
    const CCalendarItem* item = ServerItem("Dentist");
    ASSERT_NE(item, nullptr);
    std::string body = item->data;
    // "SUMMARY:Dentist" is 15 characters, 8 for the property and 7 for the name, so exactly the
    // old name is replaced.
    body.replace(body.find("SUMMARY:Dentist"), 15, "SUMMARY:Dentist at 9");
    ASSERT_TRUE(m_other->Put(item->url, body, item->etag).Ok());
    EXPECT_EQ(Counts(Synced(a)), "sent 0, received 1, deleted 0, conflicts 0");
    ASSERT_NE(a.Named("Dentist at 9"), nullptr);
    EXPECT_EQ(a.Named("Dentist at 9")->GetNote(), "bring the card");
}

TEST_P(SyncPassTest, DifferentPropertiesChangedOnBothSidesAreMerged) {
    a.saved = {OneTime("Dentist", 3)};
    Synced(a);
    Synced(b);
    b.Rename("Dentist", "Dentist (moved)");
    Synced(b);
    // a has not synced since b's rename and still has the old name, so its next pass finds a note
    // changed here and a name changed there.
    a.Named("Dentist")->SetNote("bring the card");
    const CSyncReport r = Synced(a);
    EXPECT_EQ(r.conflicts, 0u);
    ASSERT_NE(a.Named("Dentist (moved)"), nullptr);
    EXPECT_EQ(a.Named("Dentist (moved)")->GetNote(), "bring the card");
    Synced(b);
    ASSERT_NE(b.Named("Dentist (moved)"), nullptr);
    EXPECT_EQ(b.Named("Dentist (moved)")->GetNote(), "bring the card");
    // One item: the two edits ended up in the same event, without a copy beside it.
    EXPECT_EQ(SummariesOnServer().size(), 1u);
}

TEST_P(SyncPassTest, TheSamePropertyChangedOnBothSidesKeepsBoth) {
    a.saved = {OneTime("Dentist", 3)};
    Synced(a);
    Synced(b);
    a.Rename("Dentist", "Dentist A");
    b.Rename("Dentist", "Dentist B");
    // a goes first and its name reaches the server, so it is b's pass that meets the conflict. In
    // the other order the copy would be named after a's edit.
    Synced(a);
    const CSyncReport r = Synced(b);
    EXPECT_EQ(r.conflicts, 1u);
    // The report gives the name as the user typed it, without the suffix that the copy gets.
    EXPECT_EQ(r.conflictNames, std::vector<std::string>{"Dentist B"});
    EXPECT_EQ(Names(b), (std::multiset<std::string>{"Dentist A", "Dentist B (conflict copy)"}));
    EXPECT_EQ(SummariesOnServer(), (std::multiset<std::string>{"Dentist A", "Dentist B (conflict copy)"}));
    // Told once: the next passes find nothing more to keep twice.
    EXPECT_EQ(Counts(Synced(b)), "sent 0, received 0, deleted 0, conflicts 0");
    // For a the copy is just a new event from the server, one received and no conflict.
    EXPECT_EQ(Counts(Synced(a)), "sent 0, received 1, deleted 0, conflicts 0");
    EXPECT_EQ(Names(a), Names(b));
}

TEST_P(SyncPassTest, ADeletionNeverBeatsAnEdit) {
    a.saved = {OneTime("Edited there", 3), OneTime("Edited here", 4), OneTime("Gone", 5)};
    Synced(a);
    Synced(b);
    // Deleted here, edited there: restored.
    b.Named("Edited there")->SetNote("changed");
    // This edit has to be on the server before a syncs, or a's deletion would meet an unchanged
    // event and go through.
    Synced(b);
    a.Remove("Edited there");
    // Edited here, deleted there: uploaded again.
    a.Named("Edited here")->SetNote("changed");
    b.Remove("Edited here");
    // Deleted here, unchanged there: deleted there.
    b.Remove("Gone");
    // Takes "Edited here" and "Gone" off the server; a still has its edit of the first and has not
    // heard of either deletion.
    Synced(b);
    // Sent is "Edited here", uploaded again; received is "Edited there", restored over the
    // deletion; deleted is "Gone", which a had left unchanged.
    EXPECT_EQ(Counts(Synced(a)), "sent 1, received 1, deleted 1, conflicts 0");
    EXPECT_EQ(Names(a), (std::multiset<std::string>{"Edited here", "Edited there"}));
    EXPECT_EQ(a.Named("Edited there")->GetNote(), "changed");
    EXPECT_EQ(SummariesOnServer(), (std::multiset<std::string>{"Edited here", "Edited there"}));
    Synced(b);
    EXPECT_EQ(Names(b), Names(a));
}

TEST_P(SyncPassTest, AnItemChangedBetweenListingAndWritingIsNeverOverwritten) {
    a.saved = {OneTime("Dentist", 3)};
    Synced(a);
    a.Named("Dentist")->SetNote("bring the card");
    // Right before our PUT, another client renames the event.
    bool raced = false;
    CHttpOptions http;
    // Runs before each request of the pass; returning true lets the request go out. The other
    // client's PUT goes through m_http, which has no such hook, so it does not come back here.
    http.beforeSend = [&](const CHttpRequest& request) {
        if (request.method == "PUT" && !raced) {
            raced = true;
            const CCalendarItem* item = ServerItem("Dentist");
            std::string body = item->data;
            body.replace(body.find("SUMMARY:Dentist"), 15, "SUMMARY:Dentist at 9");
            EXPECT_TRUE(m_other->Put(item->url, body, item->etag).Ok());
        }
        return true;
    };
    CSyncReport r;
    ASSERT_TRUE(Sync(a, r, {}, http)) << r.reason;
    // Without a PUT the hook would have done nothing and the checks below would say nothing about
    // a race.
    ASSERT_TRUE(raced);
    // Both edits must be in the one event, here and on the server: the rename was not overwritten
    // and the note was not lost.
    const CCalendarItem* item = ServerItem("Dentist at 9");
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->data.find("bring the card"), std::string::npos);
    ASSERT_NE(a.Named("Dentist at 9"), nullptr);
    EXPECT_EQ(a.Named("Dentist at 9")->GetNote(), "bring the card");
}

TEST_P(SyncPassTest, AnOverrideFromAnotherClientSurvivesAnEditOfTheMaster) {
    // The master and the moved occurrence share this UID; what sets the second one apart is its
    // RECURRENCE-ID.
    const std::string uid = "series-" + m_name;
    const std::string body =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Another client//EN\r\n"
        "BEGIN:VEVENT\r\nUID:" +
        uid +
        "\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270301T090000Z\r\nDTEND:20270301T100000Z\r\n"
        "RRULE:FREQ=DAILY\r\nSUMMARY:Standup\r\nX-OTHER-CLIENT:kept\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:" +
        uid +
        "\r\nDTSTAMP:20270101T000000Z\r\nRECURRENCE-ID:20270303T090000Z\r\nDTSTART:20270303T110000Z\r\n"
        "DTEND:20270303T120000Z\r\nSUMMARY:Standup moved\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    ASSERT_TRUE(m_other->Put(m_calendar + uid + ".ics", body, std::nullopt).Ok());
    Synced(a);
    ASSERT_NE(a.Named("Standup"), nullptr);
    // The moved occurrence is shown here too, not only kept there.
    const auto onTheThird = [](const CQvEvent* e) {
        // The name shown on 3 March, the day of the moved occurrence. A missing event gives an
        // empty string, so a wrong name fails the comparison instead of crashing the test.
        return e ? e->GetNameOn(e->GetOccurrence(COleDateTime(2027, 3, 3, 0, 0, 0))) : std::string();
    };
    EXPECT_EQ(onTheThird(a.Named("Standup")), "Standup moved");
    a.Named("Standup")->SetNote("room 4");
    EXPECT_EQ(Synced(a).sent, 1u);
    const CCalendarItem* item = ServerItem("Standup");
    ASSERT_NE(item, nullptr);
    const CIcsDocument doc = Ics::Parse(item->data);
    const CIcsEvent* moved = doc.Find("20270303T090000Z");
    ASSERT_NE(moved, nullptr) << item->data;
    // Get returns the whole property line, so this also shows that the line came back exactly as
    // the other client wrote it.
    EXPECT_EQ(*moved->Get("SUMMARY"), "SUMMARY:Standup moved");
    // A property this program has no field for must survive the upload of the edited master.
    EXPECT_NE(item->data.find("X-OTHER-CLIENT:kept"), std::string::npos);
    EXPECT_NE(item->data.find("room 4"), std::string::npos);

    // And it stays through the master's edits coming in from elsewhere.
    Synced(b);
    EXPECT_EQ(onTheThird(b.Named("Standup")), "Standup moved");
    // Now the master's edit comes from b, so a has to take in a changed series without losing the
    // occurrence it already shows.
    b.Rename("Standup", "Standup daily");
    Synced(b);
    Synced(a);
    EXPECT_EQ(onTheThird(a.Named("Standup daily")), "Standup moved");
    ASSERT_NE(a.Named("Standup daily"), nullptr);
    EXPECT_EQ(a.Named("Standup daily")->GetNote(), "room 4");
}

TEST_P(SyncPassTest, TheGuardStopsAPassThatWouldEmptyTheCalendar) {
    for (int i = 1; i <= 8; ++i) a.saved.push_back(OneTime("Event " + std::to_string(i), i));
    Synced(a);
    // Removing 6 of 8 must stop the pass as well as removing all 8, so the guard cannot be a mere
    // check for an empty calendar.
    struct Case {
        const char* what;
        size_t removedThere;
    } cases[] = {{"most of it removed behind our back", 6}, {"all of it removed behind our back", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case syncs a copy, so a keeps its 8 events and its state for the next case and for
        // the final pass.
        Device copy = a;
        // Kept with their full text, since it is needed to put the removed items back.
        std::vector<CCalendarItem> items = OnServer();
        for (size_t i = 0; i < c.removedThere; ++i) ASSERT_TRUE(m_other->Delete(items[i].url, items[i].etag).Ok());
        CSyncReport r;
        EXPECT_FALSE(Sync(copy, r));
        EXPECT_TRUE(r.stopped);
        EXPECT_NE(r.reason.find("--allow-deletions"), std::string::npos) << r.reason;
        // The stopped pass has deleted nothing here, although most or all of the events are gone
        // on the server.
        EXPECT_EQ(copy.saved.size(), 8u);
        // Put back for the next case, as a restore would.
        for (size_t i = 0; i < c.removedThere; ++i) {
            // No etag is given, because at this moment there is no item at that URL.
            ASSERT_TRUE(m_other->Put(items[i].url, items[i].data, std::nullopt).Ok());
        }
    }
    // Asked for, the deletions go through.
    std::vector<CCalendarItem> items = OnServer();
    // The items were listed again just above because those put back may have new etags, and the
    // deletion is given the etag.
    for (size_t i = 0; i < 6; ++i) ASSERT_TRUE(m_other->Delete(items[i].url, items[i].etag).Ok());
    // The second option lets the deletions through. The state still comes from the first sync, so
    // the 6 missing items count as deleted and 2 events remain.
    EXPECT_EQ(Synced(a, {false, true, {}, true}).deleted, 6u);
    EXPECT_EQ(a.saved.size(), 2u);
}

TEST_P(SyncPassTest, AWrongPasswordChangesNothing) {
    a.saved = {OneTime("Dentist", 3)};
    Synced(a);
    // A server without accounts would accept the wrong password, so there would be no refusal to
    // test.
    if (!m_server.hasAccounts) GTEST_SKIP() << GetParam() << " has no accounts";
    a.Named("Dentist")->SetNote("changed");
    // A copy to compare with, taken after the edit and before the failing pass.
    const Device before = a;
    CSyncReport r;
    EXPECT_FALSE(Sync(a, r, {}, {}, {DavServers::Account().user, "wrong"}));
    EXPECT_FALSE(r.reason.empty());
    EXPECT_EQ(a.items.size(), before.items.size());
    // A refused pass must not move the sync token forward, or the next one could miss changes.
    EXPECT_EQ(a.account.syncToken, before.account.syncToken);
    EXPECT_EQ(SummariesOnServer(), std::multiset<std::string>{"Dentist"});
    EXPECT_EQ(ServerItem("Dentist")->data.find("changed"), std::string::npos);
}

TEST_P(SyncPassTest, APassCutAfterSomeRequestsIsFollowedByOneThatConverges) {
    // Each cut after a different number of requests: listing, fetching, writing.
    for (int cutAt : {2, 3, 4, 6}) {
        SCOPED_TRACE("cut at request " + std::to_string(cutAt));
        // Cleared before SetUp, which then gives the new devices their calendar. The other way
        // round they would be left without a URL.
        a = Device();
        b = Device();
        SetUp();
        a.saved = {OneTime("Old", 1)};
        Synced(a);
        Synced(b);
        a.saved.push_back(OneTime("New 1", 2));
        a.saved.push_back(OneTime("New 2", 3));
        a.Named("Old")->SetNote("changed");
        ASSERT_TRUE(
            m_other->Put(m_calendar + "other.ics", RawEvent("other-" + m_name, "From another client"), std::nullopt)
                .Ok());
        int requests = 0;
        CHttpOptions http;
        // Request number cutAt is the first one refused and all later ones are too: with 4, three
        // requests go out. The counter is held by reference, so it goes on counting in the copies
        // of http.
        http.beforeSend = [&](const CHttpRequest&) { return ++requests < cutAt; };
        CSyncReport r;
        EXPECT_FALSE(Sync(a, r, {}, http));
        EXPECT_FALSE(r.reason.empty());
        EXPECT_EQ(a.saved.size(), 3u);  // as it was saved

        // Part of the changes may have reached the server before the cut while a has no record of
        // it. This pass must recognise them; the multisets below would show an event uploaded
        // twice as two.
        Synced(a);
        // A second pass right away finds nothing to do, so the one before finished the work and
        // did not just get further.
        EXPECT_EQ(Counts(Synced(a)), "sent 0, received 0, deleted 0, conflicts 0");
        EXPECT_EQ(Names(a), (std::multiset<std::string>{"From another client", "New 1", "New 2", "Old"}));
        EXPECT_EQ(SummariesOnServer(), Names(a));
        Synced(b);
        EXPECT_EQ(Names(b), Names(a));
        EXPECT_EQ(b.Named("Old")->GetNote(), "changed");
    }
}

TEST_P(SyncPassTest, ACacheRemovedOnTheServerMeansAFullListingAndNoDeletion) {
    if (std::string(GetParam()) != "radicale") GTEST_SKIP() << "the cache of Radicale's";
    for (int i = 1; i <= 3; ++i) a.saved.push_back(OneTime("Event " + std::to_string(i), i));
    Synced(a);
    Synced(a);
    // Without a stored token the next pass would make a full listing anyway, and removing the
    // cache would test nothing.
    ASSERT_FALSE(a.account.syncToken.empty());
    // The folder in which Radicale stores this calendar, by user and calendar name; m_name is used
    // because the path needs the bare name, not the URL.
    const std::filesystem::path cache = std::filesystem::path(DavServers::Folder()) / "radicale" / "collections" /
                                        "collection-root" / DavServers::Account().user / m_name / ".Radicale.cache";
    // Checked first, since remove_all on a missing path succeeds without a word and the test would
    // pass without having removed anything.
    ASSERT_TRUE(std::filesystem::exists(cache)) << cache;
    std::filesystem::remove_all(cache);
    // The events are unchanged and only the server's memory for the token is gone, so nothing may
    // be taken as deleted or sent again.
    EXPECT_EQ(Counts(Synced(a)), "sent 0, received 0, deleted 0, conflicts 0");
    EXPECT_EQ(a.saved.size(), 3u);
    EXPECT_EQ(SummariesOnServer().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Servers, SyncPassTest, ::testing::Values("radicale", "xandikos", "xandikos-digest"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "xandikos-digest" becomes "xandikos_digest". GetParam
                             // still gives the original name, which Find needs.
                             std::string name = param.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
