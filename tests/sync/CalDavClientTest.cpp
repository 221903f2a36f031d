// The CalDAV client against real servers: Radicale over http and https (Basic), and xandikos
// alone and behind Digest.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CalDavClient.h"
#include "DavServers.h"
#include "Url.h"

namespace {

// Texts go in as given, neither escaped nor folded, so uid and summary must be plain: no commas,
// semicolons, backslashes or line breaks. All times are fixed, so two bodies with the same uid and
// summary are equal byte for byte, and a test that wants a new version has to change the summary.
std::string EventBody(const std::string& uid, const std::string& summary) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Orlenta//Tests//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20260105T090000Z\r\nDTEND:20260105T100000Z\r\nSUMMARY:" + summary +
           "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Each test runs once for every server name in the list at the end of the file, with a fresh
// client and, through NewCalendar, with collections of its own on a server that other tests use
// too. Helpers that return a value check with EXPECT, since ASSERT can only leave a function that
// returns void; after a failure there the test goes on.
class CalDavClientTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // A skip leaves SetUp at once with both clients still null. Googletest then does not run
        // the test body, so the tests may use m_client without checking it.
        if (!DavServers::Find(GetParam(), m_server)) GTEST_SKIP() << GetParam() << " is not installed";
        m_http = MakeHttp(DavServers::Account());
        m_client = std::make_unique<CCalDavClient>(*m_http);
    }

    // Takes the credentials as an argument so that a test can put a second client, or one with a
    // wrong password, beside m_client. It needs m_server filled in first; caFile stays empty
    // except for the https server.
    std::unique_ptr<CHttpClient> MakeHttp(const CHttpCredentials& credentials) const {
        CHttpOptions options;
        options.caFile = m_server.caFile;
        return std::make_unique<CHttpClient>(credentials, options);
    }

    // A calendar of this test's own, so that tests running side by side never meet.
    std::string NewCalendar() {
        // The slash at the end matters: NewItem and the tests make item addresses by appending a
        // file name straight to this one.
        const std::string url = m_server.homeUrl + DavServers::UniqueName("cal") + "/";
        const CDavStatus made = m_client->MakeCalendar(url, "Test calendar");
        EXPECT_TRUE(made.Ok()) << made.message;
        return url;
    }

    // Puts a new item and gives its URL; its ETag in etag.
    std::string NewItem(const std::string& calendar, const std::string& uid, std::string* etag = nullptr) {
        // The uid goes into the address as it is, so it must consist of characters that need no
        // percent-encoding. A test of encoded names has to build its address itself.
        const std::string url = calendar + uid + ".ics";
        // No ETag means that nothing may be there yet: a second call with the same calendar and
        // uid fails with a 412.
        const auto put = m_client->Put(url, EventBody(uid, "First"), std::nullopt);
        EXPECT_TRUE(put.Ok()) << put.message;
        // A server may leave the ETag out of its answer to a write; the caller then gets an empty
        // string, not an error.
        if (etag) *etag = put.value.etag.value_or("");
        return url;
    }

    // Asks the server for a new listing on every call, so the result is the version of this
    // moment. The address must match the listed one exactly. An item that is not listed and a
    // listing that failed both give an empty string.
    std::string CurrentEtag(const std::string& calendar, const std::string& url) {
        const auto listing = m_client->ListVersions(calendar);
        for (const CItemVersion& item : listing.value) {
            if (item.url == url) return item.etag;
        }
        return {};
    }

    CDavServer m_server;
    // The order of these two counts: the CalDAV client is built on *m_http, and members are
    // destroyed in reverse order, so it goes before the HTTP client does.
    std::unique_ptr<CHttpClient> m_http;
    std::unique_ptr<CCalDavClient> m_client;
};

// Leaves it to Url::SameResource whether two addresses mean the same calendar, instead of
// comparing them character by character.
bool HasUrl(const std::vector<CCalendarInfo>& calendars, const std::string& url) {
    return std::any_of(calendars.begin(), calendars.end(),
                       [&](const CCalendarInfo& c) { return Url::SameResource(c.url, url); });
}

// Tests running side by side make their calendars in the same home, so discovery from the server
// may find more than these two. It is only checked for holding both, and no count is expected.
TEST_P(CalDavClientTest, DiscoversCalendarsFromTheServerAndFromACollection) {
    const std::string calendar = NewCalendar();
    const std::string another = NewCalendar();

    // The server's root, and an address on it that is no DAV resource, from where only the
    // well-known address leads on.
    for (const std::string& server : {m_server.baseUrl + "/", m_server.baseUrl + "/no-dav-here/"}) {
        const auto fromServer = m_client->Discover(server);
        ASSERT_TRUE(fromServer.Ok()) << server << ": " << fromServer.message;
        EXPECT_TRUE(HasUrl(fromServer.value, calendar)) << server;
        EXPECT_TRUE(HasUrl(fromServer.value, another)) << server;
    }

    const auto fromCollection = m_client->Discover(calendar);
    ASSERT_TRUE(fromCollection.Ok()) << fromCollection.message;
    // Exactly one, although the second calendar lies in the same home: the address of a calendar
    // yields that calendar and not its neighbours.
    ASSERT_EQ(fromCollection.value.size(), 1u);
    EXPECT_TRUE(Url::SameResource(fromCollection.value[0].url, calendar));
    EXPECT_EQ(fromCollection.value[0].displayName, "Test calendar");
}

TEST_P(CalDavClientTest, AMadeCalendarHoldsEventsAndHasItsTokens) {
    const std::string calendar = NewCalendar();
    const auto info = m_client->Calendar(calendar);
    ASSERT_TRUE(info.Ok()) << info.message;
    EXPECT_NE(std::find(info.value.components.begin(), info.value.components.end(), "VEVENT"),
              info.value.components.end());
    EXPECT_FALSE(info.value.syncToken.empty());

    // A token and ctag move when the collection changes.
    NewItem(calendar, "moved");
    const auto after = m_client->Calendar(calendar);
    ASSERT_TRUE(after.Ok()) << after.message;
    EXPECT_NE(after.value.syncToken, info.value.syncToken);
    // The ctag is optional: a server that gives none leaves it empty, and there is nothing to
    // compare. The sync token is required above and so is always compared.
    if (!info.value.ctag.empty()) {
        EXPECT_NE(after.value.ctag, info.value.ctag);
    }

    // The home is a collection that holds calendars but is none itself. It must be told apart from
    // a calendar by the kind of failure.
    const auto notCalendar = m_client->Calendar(m_server.homeUrl);
    EXPECT_EQ(notCalendar.failure, DavFailure::notCalDav);
}

TEST_P(CalDavClientTest, PutsANewItemOnlyWhereNoneIs) {
    const std::string calendar = NewCalendar();
    std::string etag;
    const std::string url = NewItem(calendar, "only-once", &etag);
    // Both servers store the body as sent, so they name its version at once.
    EXPECT_FALSE(etag.empty());
    EXPECT_EQ(CurrentEtag(calendar, url), etag);

    // The same call that made the item, now on an address that is taken. The server has to refuse
    // it, and the fetch below shows that the first text is still there.
    const auto again = m_client->Put(url, EventBody("only-once", "Second"), std::nullopt);
    EXPECT_EQ(again.failure, DavFailure::preconditionFailed);
    EXPECT_EQ(again.httpStatus, 412);
    const auto fetched = m_client->Fetch(calendar, {url});
    // This size check also covers a failed fetch, and it must come before items[0] is read.
    ASSERT_EQ(fetched.value.items.size(), 1u);
    EXPECT_NE(fetched.value.items[0].data.find("SUMMARY:First"), std::string::npos);
}

TEST_P(CalDavClientTest, ListsByEtagAndBySyncCollectionFromAStoredToken) {
    const std::string calendar = NewCalendar();
    std::string etagA, etagB;
    const std::string a = NewItem(calendar, "a", &etagA);
    const std::string b = NewItem(calendar, "b", &etagB);
    // The ETag of c is not kept, so the loop below checks only that it has one, while those of a
    // and b must equal what their writes returned.
    const std::string c = NewItem(calendar, "c");

    const auto listing = m_client->ListVersions(calendar);
    ASSERT_TRUE(listing.Ok()) << listing.message;
    ASSERT_EQ(listing.value.size(), 3u);
    for (const CItemVersion& item : listing.value) {
        EXPECT_FALSE(item.etag.empty()) << item.url;
        if (item.url == a || item.url == b) {
            EXPECT_EQ(item.etag, item.url == a ? etagA : etagB);
        }
    }

    // An empty token asks for the whole collection: all three items count as changed, none as
    // removed, and the answer carries the token for the next question.
    const auto first = m_client->ChangesSince(calendar, "");
    ASSERT_TRUE(first.Ok()) << first.message;
    EXPECT_EQ(first.value.changed.size(), 3u);
    EXPECT_TRUE(first.value.removed.empty());
    ASSERT_FALSE(first.value.syncToken.empty());

    // From here on the collection moves past the first token in three ways: b is edited, c is
    // deleted and d is new. Only a stays as it was, so it must not turn up in the next answer.
    const auto edited = m_client->Put(b, EventBody("b", "Edited"), CurrentEtag(calendar, b));
    ASSERT_TRUE(edited.Ok()) << edited.message;
    ASSERT_TRUE(m_client->Delete(c, CurrentEtag(calendar, c)).Ok());
    const std::string d = NewItem(calendar, "d");

    const auto since = m_client->ChangesSince(calendar, first.value.syncToken);
    ASSERT_TRUE(since.Ok()) << since.message;
    std::vector<std::string> changed;
    for (const CItemVersion& item : since.value.changed) changed.push_back(item.url);
    // The order of the changes is the server's own. Sorted, b.ics comes before d.ics, as the two
    // share the calendar's address in front.
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(changed, (std::vector<std::string>{b, d}));
    // The first answer had c among the changed items; after its deletion it is named only here.
    EXPECT_EQ(since.value.removed, std::vector<std::string>{c});
    EXPECT_NE(since.value.syncToken, first.value.syncToken);

    // Nothing happened since the newest token.
    const auto quiet = m_client->ChangesSince(calendar, since.value.syncToken);
    ASSERT_TRUE(quiet.Ok()) << quiet.message;
    EXPECT_TRUE(quiet.value.changed.empty());
    EXPECT_TRUE(quiet.value.removed.empty());
}

// An unknown token must come back as a failure of its own kind. Taken for an empty list of
// changes, it would look the same as a calendar where nothing happened.
TEST_P(CalDavClientTest, ATokenTheServerDoesNotKnowIsSignalled) {
    const std::string calendar = NewCalendar();
    NewItem(calendar, "x");
    const auto first = m_client->ChangesSince(calendar, "");
    ASSERT_TRUE(first.Ok()) << first.message;

    // One token is the server's own with a character added, the other has a form that this server
    // did not hand out.
    for (const std::string& token : {first.value.syncToken + "0", std::string("http://example.org/ns/sync/1")}) {
        const auto rejected = m_client->ChangesSince(calendar, token);
        EXPECT_EQ(rejected.failure, DavFailure::tokenRejected) << token << ": " << rejected.message;
    }
}

TEST_P(CalDavClientTest, FetchesSeveralItemsInBatchesAndNamesTheMissing) {
    const std::string calendar = NewCalendar();
    std::vector<std::string> urls;
    for (int i = 0; i < 5; ++i) urls.push_back(NewItem(calendar, "item" + std::to_string(i)));
    const std::string gone = calendar + "never-there.ics";
    std::vector<std::string> asked = urls;
    // Six addresses are asked for in batches of two. At index 2 the absent one opens the second
    // batch, next to item2, so the test also shows that it does not take its neighbour down with
    // it.
    asked.insert(asked.begin() + 2, gone);

    const auto fetched = m_client->Fetch(calendar, asked, 2);
    ASSERT_TRUE(fetched.Ok()) << fetched.message;
    ASSERT_EQ(fetched.value.items.size(), 5u);
    for (const CCalendarItem& item : fetched.value.items) {
        // Items are matched by address, not by their place in the answer. The position in urls
        // gives the number: item3.ics stands at index 3 and must hold UID:item3.
        const auto at = std::find(urls.begin(), urls.end(), item.url);
        // Has to stop the test here: with at equal to end, the next line would look for UID:item5.
        ASSERT_NE(at, urls.end()) << item.url;
        EXPECT_NE(item.data.find("UID:item" + std::to_string(at - urls.begin())), std::string::npos);
        EXPECT_EQ(item.etag, CurrentEtag(calendar, item.url));
    }
    EXPECT_EQ(fetched.value.missing, std::vector<std::string>{gone});
}

TEST_P(CalDavClientTest, AWriteOrDeleteOverAnOlderVersionFailsWith412) {
    const std::string calendar = NewCalendar();
    std::string ours;
    const std::string url = NewItem(calendar, "raced");
    ours = CurrentEtag(calendar, url);

    // Another client changes the item between our listing and our write.
    auto otherHttp = MakeHttp(DavServers::Account());
    // Built on an HTTP client of its own, so the two sides share nothing but the account and the
    // server.
    CCalDavClient other(*otherHttp);
    // At this point ours is still the current version, so this write goes through, and by doing so
    // it makes ours outdated for the two calls below.
    ASSERT_TRUE(other.Put(url, EventBody("raced", "Theirs"), ours).Ok());

    const auto put = m_client->Put(url, EventBody("raced", "Ours"), ours);
    EXPECT_EQ(put.failure, DavFailure::preconditionFailed);
    // The delete is tried with the same outdated ETag. Had it gone through, the fetch below would
    // find no item at all.
    const CDavStatus deleted = m_client->Delete(url, ours);
    EXPECT_EQ(deleted.failure, DavFailure::preconditionFailed);

    const auto fetched = m_client->Fetch(calendar, {url});
    ASSERT_EQ(fetched.value.items.size(), 1u);
    EXPECT_NE(fetched.value.items[0].data.find("SUMMARY:Theirs"), std::string::npos);
}

TEST_P(CalDavClientTest, DeletesTheVersionItKnows) {
    const std::string calendar = NewCalendar();
    const std::string url = NewItem(calendar, "doomed");
    const std::string kept = NewItem(calendar, "kept");

    const CDavStatus deleted = m_client->Delete(url, CurrentEtag(calendar, url));
    ASSERT_TRUE(deleted.Ok()) << deleted.message;
    const auto listing = m_client->ListVersions(calendar);
    ASSERT_EQ(listing.value.size(), 1u);
    EXPECT_EQ(listing.value[0].url, kept);
    // Once the item is gone the ETag no longer matters: the answer is notFound, not
    // preconditionFailed. The quotes belong to an ETag's value.
    EXPECT_EQ(m_client->Delete(url, "\"whatever\"").failure, DavFailure::notFound);
}

TEST_P(CalDavClientTest, AWrongPasswordFailsCleanly) {
    if (!m_server.hasAccounts) GTEST_SKIP() << m_server.name << " has no accounts";
    // Made with the right account through m_client, so that the wrong one has something real to be
    // refused.
    const std::string calendar = NewCalendar();
    NewItem(calendar, "private");

    CHttpCredentials wrong = DavServers::Account();
    wrong.password += "x";
    auto http = MakeHttp(wrong);
    CCalDavClient client(*http);
    const auto discovered = client.Discover(m_server.baseUrl + "/");
    EXPECT_EQ(discovered.failure, DavFailure::unauthorized);
    EXPECT_TRUE(discovered.value.empty());
    // The text of the failure must not carry the password that was tried.
    EXPECT_EQ(discovered.message.find(wrong.password), std::string::npos);
    EXPECT_EQ(client.ListVersions(calendar).failure, DavFailure::unauthorized);
    EXPECT_EQ(client.Put(calendar + "intruder.ics", EventBody("intruder", "No"), std::nullopt).failure,
              DavFailure::unauthorized);
    // Still one item, the one named private: the refused write left nothing behind.
    EXPECT_EQ(m_client->ListVersions(calendar).value.size(), 1u);
}

TEST_P(CalDavClientTest, KeepsThePercentEncodingOfHrefs) {
    const std::string calendar = NewCalendar();
    // %20 stands for a space and %40 for @. NewItem would put the uid into the address
    // undecorated, so this item is put directly.
    const std::string url = calendar + "a%20b%40c.ics";
    ASSERT_TRUE(m_client->Put(url, EventBody("a b@c", "Encoded"), std::nullopt).Ok());

    const auto listing = m_client->ListVersions(calendar);
    ASSERT_EQ(listing.value.size(), 1u);
    const std::string listed = listing.value[0].url;
    // The listed address is not compared with the one put, because a server may choose to write @
    // either way. What counts is that no bare space shows up and that the address, handed back as
    // listed, works for the fetch and the delete.
    EXPECT_EQ(Url::PathOf(listed).find(' '), std::string::npos) << listed;
    const auto fetched = m_client->Fetch(calendar, {listed});
    ASSERT_TRUE(fetched.Ok()) << fetched.message;
    ASSERT_EQ(fetched.value.items.size(), 1u) << listed;
    EXPECT_TRUE(m_client->Delete(listed, listing.value[0].etag).Ok());
}

INSTANTIATE_TEST_SUITE_P(Servers, CalDavClientTest,
                         ::testing::Values("radicale", "radicale-tls", "xandikos", "xandikos-digest"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             // Googletest allows only letters, digits and underscores in these
                             // names, so radicale-tls runs as radicale_tls.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
