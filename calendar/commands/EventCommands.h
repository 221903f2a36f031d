#pragma once
// What the calendar window does on its event commands: New, Modify, Delete, Accept, Enable and
// Disable on the selection of the shown pane (the selected item of a calendar view, the selected
// rows of a list), and the moves in time that need the selection or a chosen date, Goto This Day
// and Goto. Every change goes through the event list by id and is saved at once, except a batch
// deletion that the user cancels half-way (what was removed reaches the file with the next save).

#include <cstdint>
#include <functional>
#include <vector>

#include "OleDateTime.h"

class IAppServices;
class CEventListModel;
class CEventListView;
class CMainWnd;
class CQuickPhrase;
class CQvEvent;
class QWidget;

class CEventCommands {
public:
    // Runs the event editor modally on the event; true when the user confirmed.
    using Editor = std::function<bool(QWidget* parent, CQvEvent& event, bool isNew)>;

    // services save the events, ask the questions and give the event editor.
    CEventCommands(CMainWnd& window, IAppServices& services);

    // Carries out one of the commands above (a type command of the New menus included); false for
    // any other command. The caller has checked the command's rule.
    bool Run(int id);

    // A new event of the type at this position of the type list, starting at the selected time of
    // the shown calendar view (now when a list is shown); a position past the end does nothing.
    void NewOfType(int position);
    void Modify();
    void Delete();
    enum class Change { Accept, Enable, Disable };
    void ChangeSelection(Change change);
    // The current calendar view's selected day in the Daily view.
    void GotoThisDay();
    // The day in the Daily view, as Goto This Day shows the selected one.
    void ShowDay(const COleDateTime& day);
    // A date chosen in the Select Date dialog.
    void Goto();
    // A block dragged in a view: the event whose occurrence spanned from begin now spans toBegin
    // to toEnd (seconds as the views count them). A one-time event moves; for a repeating one the
    // user chooses that occurrence alone (recorded as its change) or the whole series, which
    // moves as editing its start does. Saved, and the view reloaded.
    void MoveOccurrence(uint32_t eventId, int64_t begin, int64_t toBegin, int64_t toEnd);

    // The event New of the first type would make, with what the phrase names over it.
    CQvEvent QuickEvent(const CQuickPhrase& phrase) const;
    // Adds a new event as New and OK do: undoable, saved and shown; false when it could not be added.
    bool AddNewEvent(const CQvEvent& event);

    // The event editor (the services' unless replaced).
    void SetEditor(Editor editor) { m_editor = std::move(editor); }

private:
    // A list pane, its model and its selected rows in row order.
    struct ListSelection {
        CEventListView* list = nullptr;
        CEventListModel* model = nullptr;
        std::vector<int> rows;
    };
    // False when the view is no list or none of its rows is selected.
    bool SelectionOf(int view, ListSelection& selection) const;

    void ModifyInList(int view);
    void ModifyInCalendar();
    // The editor on the occurrence alone; what the user changed is recorded as its change.
    void ModifyOccurrence(const CQvEvent& series, int32_t day, int64_t begin);
    // The editor on the series from day on; on OK the old series ends the day before and the
    // edited one is added as a new series.
    void ModifyFrom(const CQvEvent& series, int32_t day);
    void DeleteInList(int view);
    void DeleteInCalendar();
    // Reload, lay out and repaint the shown calendar view.
    void ReloadShownView();

    CMainWnd& m_window;
    IAppServices& m_services;
    Editor m_editor;
};
