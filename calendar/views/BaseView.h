#pragma once
// The common face of the four calendar views (Daily, Week Day, Weekly, Monthly): the operations
// the calendar window calls on whichever view is current, the notifications a view gives it, the
// scroll bar in the terms the views reason in, and the printing of a view as one framed page.

#include <QAbstractScrollArea>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

#include "BlockDrag.h"
#include "EventItem.h"
#include "OleDateTime.h"
#include "QvEvent.h"

class QPaintDevice;
class QPainter;

// What the print hooks share about the print job.
struct CPrintInfo {
    int minPage = 1;
    int maxPage = 0;  // 0 until OnBeginPrinting says how many pages there are
    int currentPage = 1;
    bool preview = false;  // drawing for the print preview rather than a printer
    CRect drawRect;  // the page's header box, set by OnPrint (page coordinates)
};

// One occurrence found while reloading: the event's id and its occurrence on or after the day.
struct COccurrence {
    uint32_t eventId = 0;
    CPartedDateTime time;
};

// Where an item stands for the keys that walk a view's items: its cell, the cells numbered in
// time order (day by day, and within a day by time of day), and its index in the cell's list;
// index -1 is the cell itself with no item.
struct CItemPlace {
    int cell = -1;
    int index = -1;
    bool operator==(const CItemPlace& o) const { return cell == o.cell && index == o.index; }
    bool operator!=(const CItemPlace& o) const { return !(*this == o); }
};

class CBaseView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Control ids of the four views in the calendar window.
    static constexpr int kDailyViewId = 107;
    static constexpr int kWeekdayViewId = 108;
    static constexpr int kWeeklyViewId = 109;
    static constexpr int kMonthlyViewId = 110;

    // What a scroll bar request asks, whatever the input (arrow, trough, thumb, keys).
    enum ScrollRequest {
        kLineUp,
        kLineDown,
        kPageUp,
        kPageDown,
        kThumbPosition,  // the thumb was released at the requested position
        kThumbTrack,  // the thumb is being dragged to the requested position
        kTop,
        kBottom,
        kEndScroll,
    };

    // className becomes the object name ("DailyView", ...), windowText the window title
    // ("Daily", ...); controlId is kept in ControlId().
    CBaseView(const char* className, const QString& windowText, int controlId, QWidget* parent = nullptr);
    ~CBaseView() override;

    int ControlId() const { return m_controlId; }

    // --- What the calendar window calls ---

    // Shows the range that contains the date, reloads and lays out the items, repaints.
    virtual void SetDate(const COleDateTime& date) = 0;
    // The date-time of the selected cell, or Clock::Now() when nothing is selected.
    virtual COleDateTime GetSelectedTime() const = 0;
    // The id in the selected item; 0 when no item is selected.
    virtual uint32_t GetSelectedEventId() const = 0;
    virtual bool HasSelectedEvent() const = 0;
    // Where the selected item's occurrence begins, in seconds as COccurrenceSpan counts them; 0
    // when no item is selected.
    virtual int64_t GetSelectedBegin() const = 0;
    // The shown day or range, as the title strip and the printed page's header show it.
    virtual QString GetTitle() const = 0;
    // Takes the selected item out of its cell without a reload, forgets it and lays out again.
    // False when no cell or no item is selected.
    virtual bool RemoveSelectedItem() = 0;
    // Forgets the selected item; the selected cell stays.
    virtual void ClearSelectedItem() = 0;
    // Recomputes every item's box for printRect (page content coordinates), or for the client
    // rectangle when it is null.
    virtual void LayoutItems(const CRect* printRect = nullptr) = 0;
    // Rebuilds every cell's item list from the event list; forgets the selected item.
    virtual void ReloadItems() = 0;

    // --- The items as the keys walk them (Tab, the arrows, the menu key) ---

    virtual int CellCount() const { return 0; }
    virtual int ItemCount(int /*cell*/) const { return 0; }
    // The item's box in viewport coordinates, or the cell's for index -1; empty for an item that
    // got no room.
    virtual QRect PlaceBox(const CItemPlace& /*place*/) const { return QRect(); }
    virtual CItemPlace SelectedPlace() const { return CItemPlace(); }
    // Selects the cell and its item (none for index -1) as a click there does, and scrolls it
    // into sight.
    virtual void SelectPlace(const CItemPlace& /*place*/) {}
    // A cell's items stand side by side, so Left and Right go through them (Daily, Week Day);
    // otherwise they stand one under another and Up and Down do.
    virtual bool ItemsSideBySide() const { return false; }
    // Left and Right walk the items in time order, the view having no columns to move between.
    virtual bool SideArrowsWalkItems() const { return false; }

    // The item being dragged with the mouse, for tests.
    const CBlockDrag& Drag() const { return m_drag; }

    // Selects the next (direction +1) or previous (-1) item that has room, in time order, from
    // the selected item or cell; from nothing selected, the first or the last. False when there
    // is none further.
    bool StepItem(int direction);
    // The first (or, with last, the final) item of the cell that has room; index -1 when none.
    CItemPlace CellItem(int cell, bool last) const;
    // Where the item menu opens from the keyboard: under the selected item, or in the selected
    // cell, or in the middle of the view (global coordinates).
    QPoint MenuPosition() const;

    // --- Printing (print and preview call these three in turn, painter active on the device) ---

    // The document has one page.
    virtual void OnBeginPrinting(QPainter& painter, CPrintInfo& info);
    // Draws the framed page: title and header rule, the view in the content rectangle, footer rule.
    // The screen layout is the same afterwards as before.
    virtual void OnPrint(QPainter& painter, CPrintInfo& info);
    virtual void OnEndPrinting(QPainter& painter, CPrintInfo& info);
    // For the printer device: the logical page size (fixed height per view, width in the device's
    // proportions), the device size in pixels and the content rectangle (logical units).
    virtual void GetPrintMetrics(const QPaintDevice& printer, QSize& logicalPage, QSize& deviceSize,
                                 CRect& content) const = 0;
    // Paints the whole view; while printing, into the content rectangle instead of the client area.
    virtual void OnDraw(QPainter& painter) = 0;

    // Prints the view as one page into device (a QPrinter, QPdfWriter or QImage), running the
    // three print hooks. False when no painter could be opened on the device.
    bool PrintPage(QPaintDevice& device, bool preview = false);

    // True only while OnPrint draws; the views then draw no selection and no icons.
    bool IsPrinting() const { return m_printDevice != nullptr; }
    // The device being printed on, null when not printing.
    const QPaintDevice* PrintDevice() const { return m_printDevice; }

    // --- The vertical scroll bar, with a Windows scroll bar's range and page ---

    int ScrollPos() const;
    // Clamped to what the range and page allow (max - page + 1 at most).
    void SetScrollPos(int pos);
    void SetScrollRange(int minPos, int maxPos);
    void SetScrollPage(int page);
    int ScrollMin() const { return m_scrollMin; }
    int ScrollMax() const { return m_scrollMax; }
    int ScrollPage() const { return m_scrollPage; }
    // The handler of scroll bar requests; requestedPos is the thumb's position for kThumbPosition
    // and kThumbTrack. Tests and the views' keys call it as the scroll bar does.
    virtual void OnVScroll(ScrollRequest request, int requestedPos);

    // The change a request asks of a view that moves by line and page: -line / +line, -page /
    // +page, the thumb's distance from pos, 0 for anything else. False for kEndScroll, which
    // asks nothing.
    static bool ScrollDelta(ScrollRequest request, int requestedPos, int pos, int line, int page, int& delta);
    // pos + delta kept within [ScrollMin(), ScrollMax() - visibleHeight].
    int ScrollTarget(int delta, int visibleHeight) const;

    // The client rectangle (the viewport, without the scroll bar) in the views' own terms.
    CRect ClientRect() const;

    // A date alone in the user's short locale format, as the titles show dates.
    static QString FormatDateOnly(const COleDateTime& date);
    // "%b %d" etc. of the C library's locale.
    static QString FormatDate(const COleDateTime& date, const char* pattern);

    // Helpers for GetPrintMetrics: logical height pageHeight, width pageHeight * device width /
    // device height, content (0, 0, width - 65, pageHeight - bottomMargin).
    static void PageMetrics(const QPaintDevice& printer, int pageHeight, int bottomMargin, QSize& logicalPage,
                            QSize& deviceSize, CRect& content);

    // The events with an occurrence on day's calendar day, in the event list's order, each with
    // its occurrence on or after day (day passed on as given, time of day included). Appends to
    // out; read under the event list's lock.
    static void GetOccurrences(const COleDateTime& day, std::vector<COccurrence>& out);

signals:
    // A double click of the left button, before the view's own handling; pos in client
    // coordinates. The calendar window opens the selected event or a new one at
    // GetSelectedTime().
    void viewDoubleClicked(const QPoint& pos);
    // The view scrolled to another range (Weekly, Monthly): the title strip repaints.
    void viewRangeChanged();
    // The user asked to see the day (at midnight) in the Daily view: a click on the "+N more" line
    // of a Weekly or Monthly day with more events than its box shows.
    void showDayRequested(const COleDateTime& day);
    // The view's current date changed: Week Day, when its selected slot changes (the slot's
    // date and time); Weekly and Monthly when the selected day changes, after scrolling, and
    // Monthly from SetDate (the day at midnight). The calendar window keeps it as its current
    // date and passes it to SetDate of the next view it shows.
    void viewDateChanged(const COleDateTime& date);
    // A block was dragged to another time or length: the occurrence that spanned from begin now
    // spans toBegin to toEnd (seconds as COccurrenceSpan counts them). The calendar window moves
    // the event, or the whole series of a repeating one.
    void eventMoved(uint32_t eventId, qint64 begin, qint64 toBegin, qint64 toEnd);
    // The right button was released over the view (after a right press has selected like a
    // left one): the calendar window shows its context menu at globalPos.
    void viewContextMenu(const QPoint& globalPos);
    // The view changed an event itself (moved it, say): after is to replace before, the same
    // event by id. The calendar window stores it, records it for Undo, saves and tells the views.
    void eventEdited(const CQvEvent& before, const CQvEvent& after);

protected:
    // The keys that walk the items come here before the view's own key handling (Tab before the
    // focus chain): Tab and Shift+Tab step through the items, an arrow moves within the cell's
    // items and otherwise as the view moves it, landing on an item of the new cell; Enter on no
    // item asks for a new event there as a double click does; Shift+F10 and the menu key open the
    // item menu at the selection.
    bool event(QEvent* event) override;

    // A modifier pressed alone: the first half of a shortcut such as Ctrl+M, which must still find
    // the selected item, so the views pass it on without forgetting anything.
    static bool IsModifierKey(int key) {
        switch (key) {
            case Qt::Key_Shift:
            case Qt::Key_Control:
            case Qt::Key_Alt:
            case Qt::Key_AltGr:
            case Qt::Key_Meta:
            case Qt::Key_Super_L:
            case Qt::Key_Super_R:
                return true;
            default:
                return false;
        }
    }
    // Paints the invalid area: fills it with the window colour, then OnDraw. The time-grid views
    // set eraseBackground false, since their OnDraw covers everything it draws.
    void paintEvent(QPaintEvent* event) override;
    // One line up (kLineUp) for a turn away from the user, one line down for a turn towards,
    // whatever the size of the turn.
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The views move their content themselves when the scroll position changes.
    void scrollContentsBy(int dx, int dy) override;
    // The wheel over the scroll bar moves the view as the wheel over the view does.
    bool eventFilter(QObject* watched, QEvent* event) override;

    void SetEraseBackground(bool erase) { m_eraseBackground = erase; }

    // --- Dragging an item (the views arm m_drag on a press and follow the pointer with it) ---

    // A drag follows the pointer over surface (the viewport or the strip of long events): the
    // cursor says what is dragged, and the view repaints where the item would go.
    void ShowDragging(QWidget* surface);
    // The cursor over surface says when the pointer is on an item's edge, which drags its length.
    static void ShowEdge(QWidget* surface, bool edge, Qt::CursorShape shape = Qt::SizeVerCursor);
    // Ends the drag at a release: true when it was one, which then tells eventMoved where the
    // item went if anywhere; false for a plain click, which the view handles as such.
    bool EndDrag();
    // Escape while the button is down: the item stays where it was. False when nothing was
    // pressed for a drag.
    bool CancelDrag();
    // Repaints what shows the drag; the views with a strip repaint it too.
    virtual void UpdateDrag();

    CBlockDrag m_drag;

private:
    void OnScrollAction(int action);
    void UpdateScrollBar();

    int m_controlId;
    int m_scrollMin = 0;
    int m_scrollMax = 100;
    int m_scrollPage = 0;
    bool m_eraseBackground = true;
    bool m_inScrollAction = false;
    const QPaintDevice* m_printDevice = nullptr;
    QWidget* m_dragSurface = nullptr;  // where the drag's cursor was set
};

// The date of viewDateChanged, also through queued connections.
Q_DECLARE_METATYPE(COleDateTime)
