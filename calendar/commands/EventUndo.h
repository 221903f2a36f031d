#pragma once
// The changes the calendar window made to events during this run, to take back and make again.
// An entry holds every event it touched as it was before and after the change (nothing on one
// side for an added or a deleted event); undoing stores the "before" records, redoing the "after"
// ones, and either then saves the events file and tells the views, as the change itself did.
//
// The window's commands make their change first and record it here afterwards; whatever changes
// an event on its own (a view that moves one) can hand both records to Change, which does both.

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "QvEvent.h"

class IAppServices;

class CEventUndo : public QObject {
    Q_OBJECT

public:
    // One event's records around a change.
    struct Step {
        std::optional<CQvEvent> before;  // none: the change added it
        std::optional<CQvEvent> after;  // none: the change deleted it
    };

    // services save the events file and tell the views after an undo or a redo.
    explicit CEventUndo(IAppServices& services, QObject* parent = nullptr);
    ~CEventUndo() override;

    // Records a change already made to the event list.
    void Added(const CQvEvent& event);
    // Several events deleted by one command; eventsDeleted tells of them.
    void Deleted(const std::vector<CQvEvent>& events);
    void Modified(const CQvEvent& before, const CQvEvent& after);
    // Any change of several events as one entry (a batch of Accepts, say). Nothing for no steps.
    void Record(std::vector<Step> steps);

    // Stores after in place of before (the same event, by id), saves, tells the views and records
    // it. False, recording nothing, when the event is no longer in the list.
    bool Change(const CQvEvent& before, const CQvEvent& after);

    // Drops every entry: after a restore the ids they hold name other events, or none.
    void Forget();

    bool CanUndo() const { return m_stack.canUndo(); }
    bool CanRedo() const { return m_stack.canRedo(); }
    void Undo() { m_stack.undo(); }
    void Redo() { m_stack.redo(); }
    // The entries made so far: the stack's index moves on each change, undo and redo.
    const QUndoStack& Stack() const { return m_stack; }

signals:
    // A command deleted these events (their names, in order); recorded, so they can come back.
    void eventsDeleted(const QStringList& names);
    // An undo or a redo has changed the event list (the views are told through the services).
    void undoneOrRedone();

private:
    class Entry;
    // The event's id as it is now. An undone deletion adds the event back, and the list hands it a
    // new id; each entry holds its events through these shared ids, so the entries that came
    // before and after find it under the new one.
    using IdHandle = std::shared_ptr<uint32_t>;
    IdHandle HandleOf(uint32_t id);
    // Puts the record (none: no event) in the list under handle's id, as the entry says it was.
    void Restore(const IdHandle& handle, const std::optional<CQvEvent>& record);
    void Push(std::vector<Step> steps);
    void Finish();

    IAppServices& m_services;
    QUndoStack m_stack;
    std::map<uint32_t, std::weak_ptr<uint32_t>> m_handles;  // by the id each handle holds now
};
