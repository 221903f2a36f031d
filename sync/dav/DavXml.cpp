#include "DavXml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace DavXml {

namespace {

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
const xmlChar* X(const std::string& s) { return X(s.c_str()); }

// A request body under construction: DAV:, CalDAV and CalendarServer have fixed prefixes on
// the root; any other namespace is declared there when first used.
class CBodyWriter {
public:
    CBodyWriter(const char* ns, const char* rootName) : m_doc(xmlNewDoc(X("1.0"))) {
        m_root = xmlNewDocNode(m_doc.get(), nullptr, X(rootName), nullptr);
        xmlDocSetRootElement(m_doc.get(), m_root);
        xmlSetNs(m_root, Namespace(ns));
    }

    xmlNode* Root() const { return m_root; }

    xmlNode* Add(xmlNode* parent, const CDavName& name, const std::string* text = nullptr) {
        xmlNode* node = text ? xmlNewTextChild(parent, Namespace(name.ns), X(name.name), X(*text))
                             : xmlNewChild(parent, Namespace(name.ns), X(name.name), nullptr);
        return node;
    }

    std::string Text() const {
        xmlChar* buffer = nullptr;
        int size = 0;
        xmlDocDumpMemoryEnc(m_doc.get(), &buffer, &size, "UTF-8");
        std::string text(reinterpret_cast<const char*>(buffer), size_t(size));
        xmlFree(buffer);
        return text;
    }

private:
    xmlNs* Namespace(const std::string& href) {
        if (xmlNs* known = xmlSearchNsByHref(m_doc.get(), m_root, X(href))) return known;
        std::string prefix;
        if (href == DavNs::dav) {
            prefix = "D";
        } else if (href == DavNs::calDav) {
            prefix = "C";
        } else if (href == DavNs::calendarServer) {
            prefix = "CS";
        } else {
            prefix = "N" + std::to_string(++m_otherNamespaces);
        }
        return xmlNewNs(m_root, X(href), X(prefix));
    }

    Doc m_doc;
    xmlNode* m_root = nullptr;
    int m_otherNamespaces = 0;
};

void AddProps(CBodyWriter& writer, xmlNode* parent, const std::vector<CDavName>& props) {
    xmlNode* prop = writer.Add(parent, {DavNs::dav, "prop"});
    for (const CDavName& name : props) writer.Add(prop, name);
}

bool Is(const xmlNode* node, const char* ns, const char* name) {
    return node && node->type == XML_ELEMENT_NODE && node->ns && node->ns->href &&
           std::strcmp(reinterpret_cast<const char*>(node->ns->href), ns) == 0 &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

template <typename Visit>
void ForEachChild(const xmlNode* node, Visit visit) {
    for (const xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) visit(child);
    }
}

const xmlNode* FirstChild(const xmlNode* node, const char* ns, const char* name) {
    for (const xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (Is(child, ns, name)) return child;
    }
    return nullptr;
}

std::string Content(const xmlNode* node) {
    xmlChar* text = xmlNodeGetContent(node);
    std::string result = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return result;
}

std::string Trimmed(std::string s) {
    const char* space = " \t\r\n";
    const size_t first = s.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// "HTTP/1.1 404 Not Found" -> 404; 0 when unreadable.
long StatusCode(const std::string& line) {
    const size_t space = line.find(' ');
    if (space == std::string::npos) return 0;
    return std::strtol(line.c_str() + space + 1, nullptr, 10);
}

std::optional<std::string> FirstHref(const xmlNode* node) {
    if (const xmlNode* href = FirstChild(node, DavNs::dav, "href")) return Trimmed(Content(href));
    return std::nullopt;
}

void ReadProperty(const xmlNode* prop, CDavResource& resource) {
    using namespace DavNs;
    if (Is(prop, dav, "getetag")) {
        resource.etag = Trimmed(Content(prop));
    } else if (Is(prop, calDav, "calendar-data")) {
        resource.calendarData = Content(prop);
    } else if (Is(prop, dav, "displayname")) {
        resource.displayName = Content(prop);
    } else if (Is(prop, calendarServer, "getctag")) {
        resource.ctag = Trimmed(Content(prop));
    } else if (Is(prop, dav, "sync-token")) {
        resource.syncToken = Trimmed(Content(prop));
    } else if (Is(prop, dav, "current-user-principal")) {
        resource.currentUserPrincipal = FirstHref(prop);
    } else if (Is(prop, calDav, "calendar-home-set")) {
        resource.calendarHomeSet = FirstHref(prop);
    } else if (Is(prop, dav, "resourcetype")) {
        resource.isCollection = FirstChild(prop, dav, "collection") != nullptr;
        resource.isCalendar = FirstChild(prop, calDav, "calendar") != nullptr;
    } else if (Is(prop, calDav, "supported-calendar-component-set")) {
        ForEachChild(prop, [&](const xmlNode* comp) {
            if (!Is(comp, calDav, "comp")) return;
            xmlChar* name = xmlGetProp(comp, X("name"));
            if (name) resource.components.emplace_back(reinterpret_cast<const char*>(name));
            xmlFree(name);
        });
    }
}

void ReadResponse(const xmlNode* response, CMultistatus& multistatus) {
    CDavResource resource;
    std::vector<std::string> hrefs;
    ForEachChild(response, [&](const xmlNode* child) {
        if (Is(child, DavNs::dav, "href")) {
            hrefs.push_back(Trimmed(Content(child)));
        } else if (Is(child, DavNs::dav, "status")) {
            resource.status = StatusCode(Trimmed(Content(child)));
        } else if (Is(child, DavNs::dav, "propstat")) {
            const xmlNode* status = FirstChild(child, DavNs::dav, "status");
            const long code = status ? StatusCode(Trimmed(Content(status))) : 0;
            if (code < 200 || code > 299) return;
            ForEachChild(FirstChild(child, DavNs::dav, "prop"),
                         [&](const xmlNode* prop) { ReadProperty(prop, resource); });
        }
    });
    // One response may give a status for several hrefs at once.
    for (const std::string& href : hrefs) {
        multistatus.responses.push_back(resource);
        multistatus.responses.back().href = href;
    }
}

Doc Read(const std::string& body, std::string& error) {
    // Entities are not substituted and no DTD is loaded, so no external entity is ever read.
    xmlDoc* doc = xmlReadMemory(body.data(), int(body.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError* last = xmlGetLastError();
        error = last && last->message ? Trimmed(last->message) : "not XML";
    }
    return Doc(doc);
}

}  // namespace

std::string Propfind(const std::vector<CDavName>& props) {
    CBodyWriter writer(DavNs::dav, "propfind");
    AddProps(writer, writer.Root(), props);
    return writer.Text();
}

std::string SyncCollection(const std::string& token, const std::vector<CDavName>& props) {
    CBodyWriter writer(DavNs::dav, "sync-collection");
    writer.Add(writer.Root(), {DavNs::dav, "sync-token"}, &token);
    const std::string level = "1";
    writer.Add(writer.Root(), {DavNs::dav, "sync-level"}, &level);
    AddProps(writer, writer.Root(), props);
    return writer.Text();
}

std::string CalendarMultiget(const std::vector<std::string>& hrefs, const std::vector<CDavName>& props) {
    CBodyWriter writer(DavNs::calDav, "calendar-multiget");
    AddProps(writer, writer.Root(), props);
    for (const std::string& href : hrefs) writer.Add(writer.Root(), {DavNs::dav, "href"}, &href);
    return writer.Text();
}

std::string MkCalendar(const std::string& displayName, const std::vector<std::string>& components) {
    CBodyWriter writer(DavNs::calDav, "mkcalendar");
    xmlNode* set = writer.Add(writer.Root(), {DavNs::dav, "set"});
    xmlNode* prop = writer.Add(set, {DavNs::dav, "prop"});
    writer.Add(prop, {DavNs::dav, "displayname"}, &displayName);
    xmlNode* componentSet = writer.Add(prop, {DavNs::calDav, "supported-calendar-component-set"});
    for (const std::string& component : components) {
        xmlNode* comp = writer.Add(componentSet, {DavNs::calDav, "comp"});
        xmlNewProp(comp, X("name"), X(component));
    }
    return writer.Text();
}

bool ParseMultistatus(const std::string& body, CMultistatus& multistatus, std::string& error) {
    multistatus = {};
    Doc doc = Read(body, error);
    if (!doc) return false;
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!Is(root, DavNs::dav, "multistatus")) {
        error = "the answer is not a DAV:multistatus";
        return false;
    }
    ForEachChild(root, [&](const xmlNode* child) {
        if (Is(child, DavNs::dav, "response")) {
            ReadResponse(child, multistatus);
        } else if (Is(child, DavNs::dav, "sync-token")) {
            multistatus.syncToken = Trimmed(Content(child));
        }
    });
    return true;
}

bool HasCondition(const std::string& body, const CDavName& condition) {
    std::string error;
    Doc doc = Read(body, error);
    if (!doc) return false;
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    return Is(root, DavNs::dav, "error") && FirstChild(root, condition.ns.c_str(), condition.name.c_str()) != nullptr;
}

}  // namespace DavXml
