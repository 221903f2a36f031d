#include "EventUndo.h"

#include <QStringList>
#include <QUndoCommand>

#include "AppMessages.h"
#include "AppServices.h"
#include "EventList.h"

namespace {

QString NameOf(const CQvEvent& event) { return QString::fromStdString(event.GetName()); }

}  // namespace

class CEventUndo::Entry : public QUndoCommand {
public:
    struct Part {
        IdHandle id;
        std::optional<CQvEvent> before;
        std::optional<CQvEvent> after;
    };

    Entry(CEventUndo& owner, std::vector<Part> parts) : m_owner(owner), m_parts(std::move(parts)) {}

    // The change is in the list already when the entry is pushed: the first redo has nothing to do.
    void redo() override {
        if (m_done) {
            m_done = false;
            return;
        }
        for (const Part& part : m_parts) m_owner.Restore(part.id, part.after);
        m_owner.Finish();
    }
    void undo() override {
        for (auto it = m_parts.rbegin(); it != m_parts.rend(); ++it) m_owner.Restore(it->id, it->before);
        m_owner.Finish();
    }

private:
    CEventUndo& m_owner;
    std::vector<Part> m_parts;
    bool m_done = true;
};

CEventUndo::CEventUndo(IAppServices& services, QObject* parent) : QObject(parent), m_services(services) {}

CEventUndo::~CEventUndo() = default;

CEventUndo::IdHandle CEventUndo::HandleOf(uint32_t id) {
    auto found = m_handles.find(id);
    if (found != m_handles.end()) {
        if (IdHandle handle = found->second.lock()) return handle;
    }
    auto handle = std::make_shared<uint32_t>(id);
    m_handles[id] = handle;
    return handle;
}

void CEventUndo::Restore(const IdHandle& handle, const std::optional<CQvEvent>& record) {
    CEventList& events = GetEventList();
    if (!record) {
        events.Remove(*handle);
        return;
    }
    CQvEvent current;
    if (events.Lookup(*handle, current)) {
        events.Modify(*handle, *record);
        return;
    }
    // Gone (deleted by this stack or by a reminder meanwhile): it comes back with every field it
    // had, under the id the list gives it now. A new id is safe: the entries find it through the
    // handle, the views and lists reload by id when told below, and whatever still holds the old
    // id (a reminder popup left open for the deleted event) finds no event under it, as after any
    // deletion, rather than another event.
    CQvEvent copy = *record;
    if (events.Add(copy) == nullptr) return;
    m_handles.erase(*handle);
    *handle = copy.GetId();
    m_handles[*handle] = handle;
}

void CEventUndo::Finish() {
    m_services.SaveEvents();
    m_services.TellViews(AppMessage::Refresh);
    emit undoneOrRedone();
}

void CEventUndo::Push(std::vector<Step> steps) {
    std::vector<Entry::Part> parts;
    parts.reserve(steps.size());
    for (Step& step : steps) {
        const CQvEvent& known = step.after ? *step.after : *step.before;
        parts.push_back({HandleOf(known.GetId()), std::move(step.before), std::move(step.after)});
    }
    m_stack.push(new Entry(*this, std::move(parts)));
    // Handles no entry holds any more (those of entries a new change dropped from the redo side).
    for (auto it = m_handles.begin(); it != m_handles.end();) {
        if (it->second.expired())
            it = m_handles.erase(it);
        else
            ++it;
    }
}

void CEventUndo::Forget() {
    m_stack.clear();
    m_handles.clear();
}

void CEventUndo::Record(std::vector<Step> steps) {
    std::vector<Step> kept;
    for (Step& step : steps) {
        if (step.before || step.after) kept.push_back(std::move(step));
    }
    if (!kept.empty()) Push(std::move(kept));
}

void CEventUndo::Added(const CQvEvent& event) { Record({Step{std::nullopt, event}}); }

void CEventUndo::Deleted(const std::vector<CQvEvent>& events) {
    if (events.empty()) return;
    std::vector<Step> steps;
    QStringList names;
    for (const CQvEvent& event : events) {
        steps.push_back({event, std::nullopt});
        names << NameOf(event);
    }
    Record(std::move(steps));
    emit eventsDeleted(names);
}

void CEventUndo::Modified(const CQvEvent& before, const CQvEvent& after) { Record({Step{before, after}}); }

bool CEventUndo::Change(const CQvEvent& before, const CQvEvent& after) {
    if (!GetEventList().Modify(before.GetId(), after)) return false;
    CQvEvent stored = after;
    stored.SetId(before.GetId());
    Modified(before, stored);
    m_services.SaveEvents();
    m_services.TellViews(AppMessage::Refresh);
    return true;
}
