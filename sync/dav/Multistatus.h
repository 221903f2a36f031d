#pragma once
// What a WebDAV multistatus answer says about each resource, read for the properties CalDAV
// needs. A property is here only when the server gave it in a propstat of status 2xx.

#include <optional>
#include <string>
#include <vector>

struct CDavResource {
    std::string href;  // as the server wrote it
    // The response's own status: a member gone since a sync token, or an href a multiget
    // did not find (404). 0 when the response gives its status per property instead.
    long status = 0;
    std::optional<std::string> etag;  // DAV:getetag, quotes kept
    std::optional<std::string> calendarData;  // CALDAV:calendar-data
    std::optional<std::string> displayName;  // DAV:displayname
    std::optional<std::string> ctag;  // CS:getctag
    std::optional<std::string> syncToken;  // DAV:sync-token as a property
    std::optional<std::string> currentUserPrincipal;  // its DAV:href
    std::optional<std::string> calendarHomeSet;  // its first DAV:href
    bool isCollection = false;  // DAV:resourcetype holds DAV:collection
    bool isCalendar = false;  // ... and CALDAV:calendar
    std::vector<std::string> components;  // CALDAV:supported-calendar-component-set, "VEVENT", ...
};

struct CMultistatus {
    std::vector<CDavResource> responses;
    std::optional<std::string> syncToken;  // the new token of a sync-collection report
};
