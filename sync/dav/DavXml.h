#pragma once
// The XML of WebDAV and CalDAV on libxml2: request bodies written with namespaces declared, and
// answers read by namespace and local name, never by prefix (each server picks its own). No
// external entity or DTD is ever loaded, and nothing is fetched from the network.

#include <string>
#include <vector>

#include "Multistatus.h"

namespace DavNs {
inline constexpr const char* dav = "DAV:";
inline constexpr const char* calDav = "urn:ietf:params:xml:ns:caldav";
inline constexpr const char* calendarServer = "http://calendarserver.org/ns/";
}  // namespace DavNs

struct CDavName {
    std::string ns;
    std::string name;
};

namespace DavXml {

// PROPFIND asking for props.
std::string Propfind(const std::vector<CDavName>& props);
// REPORT sync-collection (RFC 6578) of the members changed since token, one level deep; an
// empty token asks for every member and a first token.
std::string SyncCollection(const std::string& token, const std::vector<CDavName>& props);
// REPORT calendar-multiget of the resources at hrefs (paths, as hrefs are written).
std::string CalendarMultiget(const std::vector<std::string>& hrefs, const std::vector<CDavName>& props);
// MKCALENDAR of a collection named displayName holding components ("VEVENT", ...).
std::string MkCalendar(const std::string& displayName, const std::vector<std::string>& components);

// Reads a DAV:multistatus; false with error set when body is not one.
bool ParseMultistatus(const std::string& body, CMultistatus& multistatus, std::string& error);
// Whether body is a DAV:error naming the pre- or postcondition condition.
bool HasCondition(const std::string& body, const CDavName& condition);

}  // namespace DavXml
