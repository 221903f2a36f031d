#include "SyncPass.h"

#include <cctype>
#include <map>
#include <set>
#include <unordered_map>

#include "EventIdentity.h"
#include "EventList.h"
#include "EventMerge.h"
#include "ExtrasCodec.h"
#include "IcsDocument.h"
#include "Url.h"

// What is known of one event on both sides and in the state.
struct CSyncPass::Case {
    std::string uid;
    uint32_t localId = 0;  // 0: no such event here
    std::optional<CSyncItem> row;  // the state at the last pass
    bool serverKnown = false;  // the server has it: href, etag, body are its version
    bool serverGone = false;  // it had it and has it no longer
    std::string href;
    std::string etag;
    std::string body;
};

enum class CSyncPass::Act {
    none,  // nothing on either side (a VTODO, say): nothing stored either
    record,
    upload,
    uploadNew,
    merge,
    keepBoth,
    applyHere,
    deleteThere,
    deleteHere,
    drop,
};

namespace {

constexpr int kAttempts = 4;  // a 412 fetched again and decided again, at most this often

template <typename F>
void EachEvent(CEventList& events, F&& f) {
    CEventList::Guard guard(events);
    for (CThreadSafeList<CQvEvent>* sublist :
         {static_cast<CThreadSafeList<CQvEvent>*>(&events.OneTime()), &events.Recurring()}) {
        auto cursor = sublist->GetCursor();
        while (const CQvEvent* e = cursor.Next()) f(*e);
    }
}

std::string UidHere(const CQvEvent& e) {
    const CEventExtras* x = e.GetExtras();
    return x && !x->uid.empty() ? x->uid : EventIdentity::UidOf(e);
}

// The master VEVENT's lines that the calendar shows, for matching the two sides of a first sync.
std::string Shown(const std::string& text) {
    const CIcsDocument doc = Ics::Parse(text);
    const CIcsEvent* master = doc.Find("");
    std::string out;
    if (!master) return out;
    for (const char* name : {"SUMMARY", "DESCRIPTION", "DTSTART", "DTEND", "DURATION", "RRULE", "LOCATION"}) {
        if (const std::string* lines = master->Get(name)) out += *lines + "\n";
    }
    return out;
}

bool Missing(const CDavStatus& s) { return s.failure == DavFailure::notFound; }

}  // namespace

CSyncPass::CSyncPass(CCalDavClient& client, CEventList& events, ICalendarFile::ImportOptions options,
                     CEventJournal* journal)
    : m_client(client), m_events(events), m_options(std::move(options)), m_journal(journal) {}

bool CSyncPass::AddEvent(CQvEvent& event) {
    if (!m_events.Add(event)) return false;
    if (m_journal) m_journal->Added(event.GetId());
    return true;
}

bool CSyncPass::ModifyEvent(uint32_t id, const CQvEvent& event) {
    CQvEvent before;
    if (!m_events.Lookup(id, before)) return false;
    if (!m_events.Modify(id, event)) return false;
    if (m_journal) m_journal->Modified(id, before);
    return true;
}

void CSyncPass::RemoveEvent(uint32_t id) {
    CQvEvent before;
    if (!m_events.Lookup(id, before) || !m_events.Remove(id)) return;
    if (m_journal) m_journal->Removed(before);
}

std::string CSyncPass::TravellingText(const CQvEvent& event) const {
    const auto typeName = [this](uint32_t id) {
        for (const CEventType& t : m_options.types) {
            if (t.GetId() == id) return t.GetName();
        }
        return std::string();
    };
    return Ics::Travelling(ICalendarFile::Export({event}, typeName, {}).text);
}

std::string CSyncPass::MasterOnly(const std::string& body) const {
    // The series alone, for pairing the two sides of a first sync by what they show; the
    // overrides of single occurrences come in with the event whenever it is taken from there.
    CIcsDocument doc = Ics::Parse(body);
    std::vector<CIcsEvent> master;
    for (CIcsEvent& e : doc.events) {
        if (e.recurrenceId.empty()) master.push_back(std::move(e));
    }
    doc.events = std::move(master);
    return doc.Text();
}

bool CSyncPass::SameShown(const CQvEvent& local, const std::string& body) const {
    ICalendarFile::ImportResult in = ICalendarFile::Import(MasterOnly(body), m_options);
    if (in.events.empty()) return false;
    return Shown(TravellingText(local)) == Shown(TravellingText(in.events.front()));
}

std::string CSyncPass::NewHref(const std::string& uid) const {
    static const char kHex[] = "0123456789ABCDEF";
    std::string name;
    for (const unsigned char c : uid) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += kHex[c >> 4];
            name += kHex[c & 15];
        }
    }
    return m_collection + name + ".ics";
}

CSyncPass::Act CSyncPass::Decide(const Case& c) const {
    std::string mine;
    CQvEvent local;
    const bool here = c.localId != 0 && m_events.Lookup(c.localId, local);
    if (here) mine = TravellingText(local);
    const bool changedHere = here && (!c.row || Ics::Hash(Ics::Canonical(mine)) != c.row->hash);
    const bool changedThere =
        c.serverKnown && (!c.row || (c.etag != c.row->etag && Ics::Canonical(c.body) != Ics::Canonical(c.row->base)));
    if (!c.row) {
        if (here && c.serverKnown) return SameShown(local, c.body) ? Act::record : Act::keepBoth;
        if (here) return Act::uploadNew;
        return c.serverKnown ? Act::applyHere : Act::none;
    }
    if (here && c.serverKnown) {
        if (changedHere && changedThere) return Act::merge;
        if (changedHere) return Act::upload;
        return changedThere ? Act::applyHere : Act::record;
    }
    if (c.serverKnown) return changedThere ? Act::applyHere : Act::deleteThere;  // a deletion never beats an edit
    if (here) return changedHere ? Act::uploadNew : Act::deleteHere;
    return Act::drop;
}

bool CSyncPass::Refetch(Case& c) {
    const std::string href = c.href.empty() ? (c.row ? c.row->href : NewHref(c.uid)) : c.href;
    const CDavResult<CFetchedItems> got = m_client.Fetch(m_collection, {href});
    if (!got.Ok()) {
        m_error = got.message;
        return false;
    }
    c.href = href;
    c.serverKnown = !got.value.items.empty();
    c.serverGone = !c.serverKnown && c.row;
    if (c.serverKnown) {
        c.etag = got.value.items.front().etag;
        c.body = got.value.items.front().data;
    }
    return true;
}

void CSyncPass::Record(Case& c, const std::string& etag, const std::string& body) {
    CQvEvent local;
    if (c.localId == 0 || !m_events.Lookup(c.localId, local)) return;
    const std::string mine = TravellingText(local);
    m_out.push_back({c.uid, c.href, etag, Ics::Hash(Ics::Canonical(mine)), body, mine});
}

bool CSyncPass::Upload(Case& c, const std::string& body, bool asNew, CSyncReport& report, int attempts) {
    if (c.href.empty()) c.href = c.row ? c.row->href : NewHref(c.uid);
    const CDavResult<CPutOutcome> put =
        m_client.Put(c.href, body, asNew ? std::nullopt : std::optional<std::string>(c.etag));
    if (put.failure == DavFailure::preconditionFailed) {
        // Changed meanwhile: never overwritten, decided again on what is there now.
        if (!Refetch(c)) return false;
        return Settle(c, attempts + 1, report);
    }
    if (!put.Ok()) {
        m_error = put.message;
        return false;
    }
    ++report.sent;
    std::string etag = put.value.etag.value_or("");
    std::string stored = body;
    if (etag.empty()) {
        // The server changed the body or did not say its ETag: its own version is the base.
        Case now = c;
        if (!Refetch(now)) return false;
        if (!now.serverKnown) {
            m_error = "the server lost " + c.href + " right after storing it";
            return false;
        }
        etag = now.etag;
        stored = now.body;
    }
    c.serverKnown = true;
    Record(c, etag, stored);
    return true;
}

bool CSyncPass::ApplyHere(Case& c, const std::string& body, CSyncReport& report) {
    ICalendarFile::ImportResult in = ICalendarFile::Import(body, m_options);
    if (in.events.empty()) return true;  // nothing the calendar can hold
    CQvEvent incoming = in.events.front();
    CEventExtras extras = incoming.GetExtras() ? *incoming.GetExtras() : CEventExtras();
    extras.uid = c.uid;
    CQvEvent stored;
    if (c.localId != 0 && m_events.Lookup(c.localId, stored)) {
        if (extras.created == 0 && stored.GetExtras()) extras.created = stored.GetExtras()->created;
        // The same record as before: what its reminder did stays.
        CQvEvent updated = ExtrasCodec::RecordKey(incoming) == ExtrasCodec::RecordKey(stored) ? stored : incoming;
        updated.SetExtras(extras);
        updated.SetId(c.localId);
        if (!ModifyEvent(c.localId, updated)) {
            m_error = "the calendar refused the event " + incoming.GetName();
            return false;
        }
    } else {
        incoming.SetExtras(extras);
        if (!AddEvent(incoming)) {
            m_error = "the calendar refused the event " + incoming.GetName();
            return false;
        }
        c.localId = incoming.GetId();
    }
    ++report.received;
    Record(c, c.etag, body);
    return true;
}

bool CSyncPass::KeepBoth(Case& c, CSyncReport& report, int attempts) {
    CQvEvent mine;
    if (!m_events.Lookup(c.localId, mine)) return false;
    const std::string text = TravellingText(mine);
    // The copy's UID follows from what it says, so that a pass cut after uploading it finds it
    // again rather than making another.
    CQvEvent copy = mine;
    CEventExtras extras = mine.GetExtras() ? *mine.GetExtras() : CEventExtras();
    extras.uid = c.uid + kConflictUid + Ics::Hash(Ics::Canonical(text)).substr(0, 8);
    copy.SetExtras(extras);
    copy.SetName(mine.GetName() + kConflictName);
    if (!ApplyHere(c, c.body, report)) return false;
    --report.received;  // the server's version on the event is not news of its own
    if (!AddEvent(copy)) {
        m_error = "the calendar refused the event " + copy.GetName();
        return false;
    }
    ++report.conflicts;
    report.conflictNames.push_back(mine.GetName());
    Case other;
    other.uid = extras.uid;
    other.localId = copy.GetId();
    return Settle(other, attempts, report);
}

bool CSyncPass::Settle(Case& c, int attempts, CSyncReport& report) {
    if (attempts >= kAttempts) {
        m_error = "the server's copy of an event kept changing while it was written; try again";
        return false;
    }
    CQvEvent local;
    const bool here = c.localId != 0 && m_events.Lookup(c.localId, local);
    switch (Decide(c)) {
        case Act::none:
        case Act::drop:
            return true;
        case Act::record:
            if (c.href.empty() && c.row) c.href = c.row->href;
            Record(c, c.etag, c.body);
            return true;
        case Act::upload: {
            // The server's body with the changes made here: what Orlenta does not show goes back as it came.
            const std::string mine = TravellingText(local);
            const CMergeResult merged = EventMerge::Merge(c.row->local, mine, c.row->base, c.body);
            return Upload(c, merged.conflict ? mine : merged.text, false, report, attempts);
        }
        case Act::uploadNew:
            return Upload(c, TravellingText(local), true, report, attempts);
        case Act::merge: {
            const std::string mine = TravellingText(local);
            ICalendarFile::ImportResult in = ICalendarFile::Import(c.body, m_options);
            if (!in.events.empty() && Ics::Canonical(TravellingText(in.events.front())) == Ics::Canonical(mine)) {
                Record(c, c.etag, c.body);  // the same change on both sides
                return true;
            }
            const CMergeResult merged = EventMerge::Merge(c.row->local, mine, c.row->base, c.body);
            if (merged.conflict) return KeepBoth(c, report, attempts);
            const size_t received = report.received;
            const size_t recorded = m_out.size();
            if (!ApplyHere(c, merged.text, report)) return false;
            report.received = received;
            m_out.resize(recorded);  // recorded once the server has it
            return Upload(c, merged.text, false, report, attempts);
        }
        case Act::keepBoth:
            return KeepBoth(c, report, attempts);
        case Act::applyHere:
            return ApplyHere(c, c.body, report);
        case Act::deleteThere: {
            const CDavStatus gone = m_client.Delete(c.row->href, c.etag);
            if (gone.failure == DavFailure::preconditionFailed) {
                if (!Refetch(c)) return false;
                return Settle(c, attempts + 1, report);
            }
            if (!gone.Ok() && !Missing(gone)) {
                m_error = gone.message;
                return false;
            }
            ++report.deleted;
            return true;
        }
        case Act::deleteHere:
            if (here) RemoveEvent(c.localId);
            ++report.deleted;
            return true;
    }
    return true;
}

std::string CSyncPass::Confirmed(const std::string& token) {
    // A token names a state of the collection, and what it reports later is the difference to
    // that state: an item made after it and removed again is never said to be gone (xandikos).
    // So the token kept is one taken after this pass's own writes, and only when all that
    // changed since the one listed from is what this pass wrote; else the next pass lists all.
    if (token.empty()) return token;
    const CDavResult<CCollectionChanges> since = m_client.ChangesSince(m_collection, token);
    if (!since.Ok() || since.value.truncated) return {};
    std::unordered_map<std::string, std::string> written;
    for (const CSyncItem& item : m_out) written[Url::Unescaped(item.href)] = item.etag;
    for (const CItemVersion& v : since.value.changed) {
        const auto ours = written.find(Url::Unescaped(v.url));
        if (ours == written.end() || ours->second != v.etag) return {};
    }
    for (const std::string& url : since.value.removed) {
        if (written.count(Url::Unescaped(url))) return {};
    }
    return since.value.syncToken;
}

bool CSyncPass::Run(CSyncAccount& account, std::vector<CSyncItem>& items, const CSyncOptions& options,
                    CSyncReport& report) {
    report = CSyncReport();
    m_out.clear();
    m_error.clear();
    m_collection = account.collectionUrl;
    if (m_collection.empty() || m_collection.back() != '/') m_collection += '/';
    const auto fail = [&](const CDavStatus& s) {
        report.reason = s.message.empty() ? "the server did not answer as CalDAV servers do" : s.message;
        return false;
    };

    const CDavResult<CCalendarInfo> calendar = m_client.Calendar(m_collection);
    if (!calendar.Ok()) return fail(calendar);
    report.firstSync = items.empty();

    std::unordered_map<std::string, const CSyncItem*> byHref;
    for (const CSyncItem& item : items) byHref[Url::Unescaped(item.href)] = &item;

    // What changed there: from the token, else (none, or rejected) the whole listing, which
    // alone may say that an item is gone.
    std::vector<CItemVersion> changed;
    std::set<std::string> removed;
    std::string token = calendar.value.syncToken;
    bool listed = false;
    if (!account.syncToken.empty() && !items.empty()) {
        std::string from = account.syncToken;
        for (;;) {
            const CDavResult<CCollectionChanges> ch = m_client.ChangesSince(m_collection, from);
            if (ch.failure == DavFailure::tokenRejected) break;
            if (!ch.Ok()) return fail(ch);
            changed.insert(changed.end(), ch.value.changed.begin(), ch.value.changed.end());
            for (const std::string& url : ch.value.removed) removed.insert(Url::Unescaped(url));
            from = ch.value.syncToken;
            if (!ch.value.truncated) {
                listed = true;
                token = from;
                break;
            }
        }
    }
    bool serverEmpty = false;
    if (!listed) {
        changed.clear();
        removed.clear();
        const CDavResult<std::vector<CItemVersion>> all = m_client.ListVersions(m_collection);
        if (!all.Ok()) return fail(all);
        std::set<std::string> there;
        for (const CItemVersion& v : all.value) there.insert(Url::Unescaped(v.url));
        for (const CSyncItem& item : items) {
            if (!there.count(Url::Unescaped(item.href))) removed.insert(Url::Unescaped(item.href));
        }
        changed = all.value;
        serverEmpty = all.value.empty();
    } else {
        size_t gone = 0;
        for (const CSyncItem& item : items) gone += removed.count(Url::Unescaped(item.href));
        serverEmpty = gone == items.size() && changed.empty();
    }
    if (serverEmpty && !items.empty() && !options.allowDeletions) {
        report.stopped = true;
        report.reason = "the server's calendar is empty, but " + std::to_string(items.size()) +
                        " events were synced with it: nothing was changed; if it was emptied on purpose, run again "
                        "with --allow-deletions";
        return false;
    }

    std::vector<std::string> wanted;
    for (const CItemVersion& v : changed) {
        const auto known = byHref.find(Url::Unescaped(v.url));
        if (removed.count(Url::Unescaped(v.url))) continue;
        if (known == byHref.end() || known->second->etag != v.etag) wanted.push_back(v.url);
    }
    const CDavResult<CFetchedItems> fetched = m_client.Fetch(m_collection, wanted);
    if (!fetched.Ok()) return fail(fetched);
    for (const std::string& url : fetched.value.missing) removed.insert(Url::Unescaped(url));

    // The cases, one per UID.
    std::map<std::string, Case> cases;
    std::unordered_map<std::string, std::string> uidOfHref;
    for (const CSyncItem& item : items) {
        Case& c = cases[item.uid];
        c.uid = item.uid;
        c.row = item;
        c.href = item.href;
        c.serverGone = removed.count(Url::Unescaped(item.href)) != 0;
        c.serverKnown = !c.serverGone;
        c.etag = item.etag;
        c.body = item.base;
        uidOfHref[Url::Unescaped(item.href)] = item.uid;
    }
    for (const CCalendarItem& item : fetched.value.items) {
        const CIcsDocument doc = Ics::Parse(item.data);
        const auto known = uidOfHref.find(Url::Unescaped(item.url));
        const std::string uid = known != uidOfHref.end() ? known->second : doc.Uid();
        if (uid.empty() || doc.events.empty()) continue;  // no event: nothing of the calendar's
        Case& c = cases[uid];
        if (c.row && Url::Unescaped(c.row->href) != Url::Unescaped(item.url))
            continue;  // the same UID twice there: the known one counts
        c.uid = uid;
        c.href = item.url;
        c.serverKnown = true;
        c.serverGone = false;
        c.etag = item.etag;
        c.body = item.data;
    }

    // An event another account keeps is that account's, whichever server also has it.
    for (auto it = cases.begin(); it != cases.end();) {
        it = !it->second.row && options.keptElsewhere.count(it->first) ? cases.erase(it) : std::next(it);
    }

    // The events here, every one with a lasting UID from now on.
    std::vector<std::pair<uint32_t, std::string>> locals;
    EachEvent(m_events, [&](const CQvEvent& e) { locals.emplace_back(e.GetId(), UidHere(e)); });
    for (auto& [id, uid] : locals) {
        CQvEvent e;
        if (options.dryRun || !m_events.Lookup(id, e) || (e.GetExtras() && !e.GetExtras()->uid.empty())) continue;
        CEventExtras x = e.GetExtras() ? *e.GetExtras() : CEventExtras();
        x.uid = uid;
        EventIdentity::GiveNew(x, m_events.CalendarKey(), EventIdentity::NowUtc());
        e.SetExtras(x);
        ModifyEvent(id, e);
    }
    std::set<uint32_t> unmatched;
    std::set<std::string> othersNew;  // made here, for the first account unless matched here
    for (const auto& [id, uid] : locals) {
        const auto known = cases.find(uid);
        if (known == cases.end() || !known->second.row) {
            if (options.keptElsewhere.count(uid)) continue;
            if (!options.takesNew && (known == cases.end() || !known->second.serverKnown)) othersNew.insert(uid);
        }
        Case& c = cases[uid];
        if (c.localId != 0) continue;  // the same UID twice here: the first counts
        c.uid = uid;
        c.localId = id;
        if (!c.row && !c.serverKnown) unmatched.insert(id);
    }
    // A first sync also pairs what names, starts and repeats alike, whatever the UIDs.
    for (auto& [uid, c] : cases) {
        if (c.row || !c.serverKnown || c.localId != 0) continue;
        for (const uint32_t id : unmatched) {
            CQvEvent e;
            if (!m_events.Lookup(id, e) || !SameShown(e, c.body)) continue;
            cases.erase(UidHere(e));
            c.localId = id;
            unmatched.erase(id);
            if (!options.dryRun) {
                CEventExtras x = e.GetExtras() ? *e.GetExtras() : CEventExtras();
                x.uid = uid;
                e.SetExtras(x);
                ModifyEvent(id, e);
            }
            break;
        }
    }

    for (const std::string& uid : othersNew) {
        const auto left = cases.find(uid);
        if (left != cases.end() && !left->second.row && !left->second.serverKnown) cases.erase(left);
    }

    // The plan, and the guard against a pass that would empty the calendar.
    size_t deletions = 0;
    CSyncReport planned;
    planned.firstSync = report.firstSync;
    for (const auto& [uid, c] : cases) {
        switch (Decide(c)) {
            case Act::deleteThere:
            case Act::deleteHere:
                ++deletions;
                ++planned.deleted;
                break;
            case Act::upload:
            case Act::uploadNew:
            case Act::merge:
                ++planned.sent;
                break;
            case Act::applyHere:
                ++planned.received;
                break;
            case Act::keepBoth:
                ++planned.conflicts;
                ++planned.sent;
                break;
            default:
                break;
        }
    }
    if (deletions > 5 && deletions * 2 > items.size() && !options.allowDeletions) {
        report.stopped = true;
        report.reason = "this pass would delete " + std::to_string(deletions) + " of the " +
                        std::to_string(items.size()) +
                        " synced events: nothing was changed; to go on all the same, run again with --allow-deletions";
        return false;
    }
    if (options.dryRun) {
        report = planned;
        return true;
    }

    for (auto& [uid, c] : cases) {
        if (!Settle(c, 0, report)) {
            report.reason = m_error.empty() ? "the sync failed" : m_error;
            return false;
        }
    }
    items = m_out;
    account.syncToken = Confirmed(token);
    account.ctag = calendar.value.ctag;
    return true;
}
