/*
 * Checks the XML side of the CalDAV client on fixed texts, without a server. Server answers go
 * through ParseMultistatus into a CMultistatus, whose resources the tests pick out by href with
 * the Find helper below. Error bodies go through HasCondition, and request bodies are built and
 * searched for their escaped text. The tests share no state, so each can run alone.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "DavXml.h"

namespace {

// Takes the first exact match, or null. The pointer leads into m.responses, so it holds only while
// m lives and is not parsed into again.
const CDavResource* Find(const CMultistatus& m, const std::string& href) {
    for (const CDavResource& r : m.responses) {
        if (r.href == href) return &r;
    }
    return nullptr;
}

TEST(DavXmlTest, ReadsPropertiesByNamespaceWhateverThePrefixes) {
    // Prefixes of the server's own choosing, a default namespace, and a foreign element
    // that looks like ours by its local name.
    const std::string body = R"(<?xml version="1.0" encoding="utf-8"?>
<x:multistatus xmlns:x="DAV:" xmlns:cal="urn:ietf:params:xml:ns:caldav" xmlns:cs="http://calendarserver.org/ns/">
 <x:response>
  <x:href>/dav/alice/</x:href>
  <x:propstat><x:prop>
   <x:current-user-principal><x:href>/principals/alice/</x:href></x:current-user-principal>
   <cal:calendar-home-set><x:href> /dav/alice/ </x:href><x:href>/other/</x:href></cal:calendar-home-set>
   <x:resourcetype><x:collection/></x:resourcetype>
  </x:prop><x:status>HTTP/1.1 200 OK</x:status></x:propstat>
 </x:response>
 <response xmlns="DAV:">
  <href>/dav/alice/work/</href>
  <propstat><prop>
   <displayname>Work &amp; more</displayname>
   <resourcetype><collection/><C:calendar xmlns:C="urn:ietf:params:xml:ns:caldav"/></resourcetype>
   <C:supported-calendar-component-set xmlns:C="urn:ietf:params:xml:ns:caldav"><C:comp name="VEVENT"/><C:comp name="VTODO"/></C:supported-calendar-component-set>
   <cs:getctag>ctag-7</cs:getctag>
   <sync-token>http://example.org/sync/7</sync-token>
   <getetag xmlns="urn:other">"not ours"</getetag>
  </prop><status>HTTP/1.1 200 OK</status></propstat>
 </response>
</x:multistatus>)";
    CMultistatus m;
    std::string error;
    ASSERT_TRUE(DavXml::ParseMultistatus(body, m, error)) << error;
    ASSERT_EQ(m.responses.size(), 2u);

    const CDavResource* home = Find(m, "/dav/alice/");
    ASSERT_TRUE(home);
    EXPECT_EQ(home->currentUserPrincipal, "/principals/alice/");
    // The body has spaces around this address and a second address after it: the first one counts,
    // trimmed.
    EXPECT_EQ(home->calendarHomeSet, "/dav/alice/");
    EXPECT_TRUE(home->isCollection);
    EXPECT_FALSE(home->isCalendar);

    const CDavResource* work = Find(m, "/dav/alice/work/");
    ASSERT_TRUE(work);
    EXPECT_EQ(work->displayName, "Work & more");
    // The calendar element brings its own prefix, declared on the element itself, and still has to
    // be recognised.
    EXPECT_TRUE(work->isCalendar);
    EXPECT_EQ(work->components, (std::vector<std::string>{"VEVENT", "VTODO"}));
    EXPECT_EQ(work->ctag, "ctag-7");
    EXPECT_EQ(work->syncToken, "http://example.org/sync/7");
    // The only getetag in the body belongs to urn:other, so the ETag stays unset despite the
    // matching local name.
    EXPECT_FALSE(work->etag);
}

TEST(DavXmlTest, KeepsOnlyPropertiesOfSuccessfulPropstatsAndReadsResponseStatuses) {
    const std::string body = R"(<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
 <d:response><d:href>/cal/a.ics</d:href>
  <d:propstat><d:prop><d:getetag>"1"</d:getetag><c:calendar-data>BEGIN:VCALENDAR
END:VCALENDAR
</c:calendar-data></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>
  <d:propstat><d:prop><d:displayname>leaked</d:displayname></d:prop><d:status>HTTP/1.1 404 Not Found</d:status></d:propstat>
 </d:response>
 <d:response><d:href>/cal/gone.ics</d:href><d:href>/cal/gone2.ics</d:href><d:status>HTTP/1.1 404 Not Found</d:status></d:response>
 <d:sync-token>tok-2</d:sync-token>
</d:multistatus>)";
    CMultistatus m;
    std::string error;
    ASSERT_TRUE(DavXml::ParseMultistatus(body, m, error)) << error;
    // Two response elements make three resources: the second one names two hrefs under one status,
    // and each href becomes an entry with that status.
    ASSERT_EQ(m.responses.size(), 3u);
    const CDavResource* a = Find(m, "/cal/a.ics");
    ASSERT_TRUE(a);
    // The quotes are part of the ETag and must stay, as it is sent back in this form when a write
    // or delete names its version.
    EXPECT_EQ(a->etag, "\"1\"");
    EXPECT_EQ(a->calendarData, "BEGIN:VCALENDAR\nEND:VCALENDAR\n");
    // Its value came in the propstat with the 404, so it must be unset and not read "leaked".
    EXPECT_FALSE(a->displayName);
    // Zero means that the response had no status of its own; the 200 inside its propstat does not
    // count as one.
    EXPECT_EQ(a->status, 0);
    for (const char* href : {"/cal/gone.ics", "/cal/gone2.ics"}) {
        ASSERT_TRUE(Find(m, href)) << href;
        EXPECT_EQ(Find(m, href)->status, 404);
    }
    EXPECT_EQ(m.syncToken, "tok-2");
}

TEST(DavXmlTest, RefusesWhatIsNotAMultistatus) {
    // In order: nothing, plain text, another DAV: root element, the right name without the
    // namespace, and a document that breaks off. Each must fail and also say why.
    for (const std::string body : {"", "not xml", "<a:error xmlns:a=\"DAV:\"/>", "<multistatus/>",
                                   "<d:multistatus xmlns:d=\"DAV:\"><d:response>"}) {
        CMultistatus m;
        std::string error;
        EXPECT_FALSE(DavXml::ParseMultistatus(body, m, error)) << body;
        EXPECT_FALSE(error.empty()) << body;
    }
}

TEST(DavXmlTest, NeverReadsAnExternalEntity) {
    // The file has to exist with known content. Without it, a parser that does open external
    // entities would find nothing and the test would pass all the same.
    const std::string secret = ::testing::TempDir() + "dav-secret.txt";
    std::ofstream(secret) << "SECRET-CONTENT";
    const std::string body = "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY x SYSTEM \"file://" + secret +
                             "\">]><d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>/a</d:href><d:propstat>"
                             "<d:prop><d:displayname>&x;</d:displayname></d:prop>"
                             "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response></d:multistatus>";
    CMultistatus m;
    std::string error;
    // Both outcomes are fine: the parser may refuse the document, or accept it with the entity
    // left unresolved. Only the file's content in the display name is a failure.
    if (DavXml::ParseMultistatus(body, m, error)) {
        ASSERT_EQ(m.responses.size(), 1u);
        EXPECT_EQ(m.responses[0].displayName.value_or("").find("SECRET"), std::string::npos);
    }
}

TEST(DavXmlTest, FindsAConditionByNamespace) {
    // The condition by which a server says that it does not accept a sync token.
    const CDavName token{DavNs::dav, "valid-sync-token"};
    EXPECT_TRUE(DavXml::HasCondition(R"(<e:error xmlns:e="DAV:"><e:valid-sync-token/></e:error>)", token));
    EXPECT_FALSE(DavXml::HasCondition(R"(<e:error xmlns:e="urn:x"><e:valid-sync-token/></e:error>)", token));
    EXPECT_FALSE(
        DavXml::HasCondition(R"(<e:error xmlns:e="DAV:"><e:number-of-matches-within-limits/></e:error>)", token));
    // An error body need not be XML. Plain text simply holds no condition.
    EXPECT_FALSE(DavXml::HasCondition("Forbidden", token));
}

TEST(DavXmlTest, RequestBodiesEscapeWhatTheyCarry) {
    const std::string multiget = DavXml::CalendarMultiget({"/cal/a&b<c>.ics"}, {{DavNs::dav, "getetag"}});
    EXPECT_NE(multiget.find("/cal/a&amp;b&lt;c&gt;.ics"), std::string::npos) << multiget;
    const std::string sync = DavXml::SyncCollection("tok<&>", {{"urn:x-custom", "thing"}});
    EXPECT_NE(sync.find("tok&lt;&amp;&gt;"), std::string::npos) << sync;
    // A namespace that is not one of the usual ones gets a generated prefix, declared in the body.
    EXPECT_NE(sync.find("xmlns:N1=\"urn:x-custom\""), std::string::npos) << sync;
    const std::string made = DavXml::MkCalendar("Home \"&\" away", {"VEVENT"});
    // Double quotes need no escaping in element text, only & does here.
    EXPECT_NE(made.find("Home \"&amp;\" away"), std::string::npos) << made;
}

}  // namespace
