#pragma once
// The calendar window's two list panes, the Find pane (view 4) and the All Events list (view 5),
// with what the window does to them when it shows them, when events change and when it looks at
// their selection, and the window's printing, which prints the shown view or list.

#include <QObject>
#include <QPoint>
#include <cstdint>
#include <functional>

#include "PrintCommands.h"

class QWidget;
class IAppServices;
class CBaseView;
class CEventListModel;
class CEventListView;
class CFindDlg;
struct CCommandContext;

class CListPanes : public QObject {
    Q_OBJECT

public:
    // The panes are made hidden as children of paneArea; shownView and currentView tell which
    // pane the window shows and which calendar view is current. window owns this object and
    // parents the print dialogs and the preview; services edit the Find results and give the
    // clock, which a preview hides.
    CListPanes(QWidget* window, IAppServices& services, QWidget* paneArea, std::function<int()> shownView,
               std::function<CBaseView*()> currentView);
    ~CListPanes() override;

    CFindDlg* FindPane() const { return m_find; }
    CEventListView* AllEventsList() const { return m_list; }
    CEventListModel* AllEventsModel() const { return m_model; }
    // The list of a list view (the Find pane's results for 4, the All Events list for 5), null
    // for a calendar view; and the model behind it.
    CEventListView* ListOf(int view) const;
    CEventListModel* ModelOf(int view) const;

    // Showing a list view: the Find pane searches with the criteria it holds, the All Events list
    // is filled afresh.
    void OnShowView(int view);
    // The event list changed (a new event from the clock, an import, a restore): the All Events
    // list is filled again, so that it shows the calendar as it is now; the Find results are
    // redrawn.
    void Refresh(int view);
    // A reminder deleted the event: its row leaves the shown list.
    void OnEventDeleted(int view, uint32_t eventId);
    // A reminder changed the event: its row of the shown list is redrawn.
    void OnEventChanged(int view, uint32_t eventId);
    // The selection of the shown list, for the command rules.
    void FillContext(int view, CCommandContext& context) const;

    // What Print and Print Preview print now: the current calendar view when one is shown, the
    // shown list otherwise.
    CPrintTarget PrintTarget() const;
    CPrintCommands* Printing() const { return m_print; }

signals:
    // A double click on the All Events list; selected tells whether a row is selected (the
    // window edits that event, or makes a new one).
    void allEventsDoubleClicked(bool selected);
    // The selection of a list changed.
    void selectionChanged();

private:
    std::function<int()> m_shownView;
    std::function<CBaseView*()> m_currentView;
    CFindDlg* m_find = nullptr;
    CEventListView* m_list = nullptr;
    CEventListModel* m_model = nullptr;
    CPrintCommands* m_print = nullptr;
};
