#pragma once
// The common ground of the two day-box views, Weekly and Monthly: each day of the shown range is
// a box listing its events one per line in time order, those of many days or of the whole day
// first and on every day they cover (a box too small for all of them ends with a "+N more" line
// that opens the day in the Daily view), the scroll bar is a week stepper that keeps stepping at
// its ends, and a few drawing strokes follow the Windows conventions their geometry is stated in.

#include <QColor>
#include <cstdint>
#include <functional>
#include <vector>

#include "BaseView.h"
#include "EventItem.h"

class QKeyEvent;
class QPalette;
struct CViewColors;

// The line that stands for the events a day's box has no room for.
struct CMoreLine {
    CRect rect;  // empty when every event of the day is shown
    int count = 0;  // how many events are not shown
    bool inLabel = false;  // no event line fits: it shares the day's label strip, at its right end
};

class CDayBoxView : public CBaseView {
    Q_OBJECT

public:
    static constexpr int kScrollMax = 51;
    static constexpr int kScrollMiddle = 25;  // where every SetDate puts the week stepper

    // The change in weeks is -1 / +1 for a line, -/+ the page's weeks for a page and the thumb's
    // distance when it is dragged; the stepper keeps within 0..51 but the range moves on.
    void OnVScroll(ScrollRequest request, int requestedPos) override;

    // The day count of a date's calendar day (the DateOnly value's count); 0 for an invalid date.
    static long DayNumber(const COleDateTime& date);
    // The date dayNumber + days at midnight.
    static COleDateTime DayAt(long dayNumber, long days = 0) {
        return COleDateTime::FromDayNumber(dayNumber + days, 0);
    }

protected:
    CDayBoxView(const char* className, const QString& windowText, int controlId, int pageWeeks, QWidget* parent);

    // Moves the shown range by change weeks, after the stepper has moved.
    virtual void StepWeeks(int change) = 0;
    // The day whose "+N more" line holds a client point; false when no such line is there.
    virtual bool MoreLineAt(const QPoint& pos, COleDateTime& day) const = 0;
    // Forgets the selected item, repainting it so that its highlight goes too.
    virtual void ForgetItem() = 0;
    // What a left or right press selects at a client point.
    virtual void PressAt(const QPoint& pos) = 0;
    // An arrow key (Qt::Key_Left .. Qt::Key_Down) repeated count times.
    virtual void ArrowKey(int key, int count) = 0;
    // The selected item, null for none.
    virtual const CEventItem* SelectedEventItem() const = 0;
    // The shown days as a drag counts them: the day number of the first, how many there are,
    // the index of the day whose box holds a client point (-1 for none) and a day's box.
    virtual long FirstShownDay() const = 0;
    virtual int ShownDays() const = 0;
    virtual int DayIndexAt(const QPoint& pos) const = 0;
    virtual CRect DayBoxAt(int index) const = 0;

    // Reloads first when the client area has grown past the lines the last reload kept items for.
    void resizeEvent(QResizeEvent* event) override;
    // A press selects (PressAt); a left press on a "+N more" line then asks for its day in the
    // Daily view, and one on an item readies it to be dragged to another day.
    void mousePressEvent(QMouseEvent* event) override;
    // An item pressed and moved is dragged; otherwise the pointing hand over a "+N more" line,
    // which a click follows.
    void mouseMoveEvent(QMouseEvent* event) override;
    // The release of a dragged item tells the day it went to (eventMoved).
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Page keys step, arrows select; every key but a modifier alone forgets the selected item
    // (Shift, Ctrl and Alt begin the calendar window's shortcuts for that item).
    void keyPressEvent(QKeyEvent* event) override;

    // For each occurrence that touches the dayCount days from first (at midnight), calls
    // add(day index, span) for every day of the range it covers, in the order the event list
    // returns them.
    static void Collect(const COleDateTime& first, int dayCount,
                        const std::function<void(int, const COccurrenceSpan&)>& add);
    // A day's item for span shown on day (a day number): a bar when it lasts a day or more or
    // the whole day, with its start time when it begins on that day.
    static CEventLineItem MakeItem(const COccurrenceSpan& span, long day);
    // Puts a day's items in the order they are shown: bars first (by lane, else by start, the
    // longer first), then the others by their start; then numbers their lines, the others
    // after the firstFree lines that the bars of the day's row take.
    static void OrderDay(std::vector<CEventLineItem>& items, int firstFree);
    // What a reload keeps of one day: every bar, and of the other items only the first `keep` in
    // the order the day shows them (by start, then as found), the later ones only counted. A box
    // shows no more lines than it holds and tells how many more there are, so a busy day of a
    // large calendar need not make, sort and lay out thousands of items that are never drawn.
    class CKeptDay {
    public:
        explicit CKeptDay(size_t keep = 0) : m_keep(keep), m_pruneAt(2 * keep) {}
        // Adds the day's item for span (MakeItem), or only counts it when it comes after all the
        // items kept, without making it.
        void Add(std::vector<CEventLineItem>& items, const COccurrenceSpan& span, long day);
        // How many items were left out.
        int Dropped() const { return m_dropped; }

    private:
        void Prune(std::vector<CEventLineItem>& items);

        size_t m_keep;
        size_t m_pruneAt;
        int m_dropped = 0;
        // Once items were left out, a later item that starts at or after the last one kept can
        // only come after it.
        bool m_full = false;
        int64_t m_lastKept = 0;
    };
    // How many items a reload keeps of each day: more than the client area has lines for.
    size_t KeptItems(int lineHeight);

    // Gives every item an empty box, then puts each on its line (lineHeight high from y = firstTop
    // down, the full width of box) as long as the line ends at or above box.bottom. When the
    // lines cannot take every item, the last line that fits says how many are left out instead
    // of showing one more item (with no line at all, the label strip above firstTop says it); the
    // returned line is empty when every item has its line. dropped items were left out by the
    // reload (CKeptDay); they would have come after all the others.
    static CMoreLine StackLines(std::vector<CEventLineItem>& items, const CRect& box, int firstTop, int lineHeight,
                                int dropped = 0);
    // The index of the first item whose box holds (x, y), -1 for none.
    static int ItemAt(const std::vector<CEventLineItem>& items, int x, int y);
    // Which items a drawing pass draws: all of them, or (over cells drawn before) only the names
    // of the bars that run on across the cells of a row.
    enum class Pass { Items, BarLabels };
    // Draws the items with the one at selectedIndex (-1 none) highlighted, on back.
    void DrawItems(QPainter& painter, const std::vector<CEventLineItem>& items, int selectedIndex,
                   const CViewColors& colors, const QColor& back, Pass pass = Pass::Items) const;
    // The colours of the view: the palette's on screen, paper's while printing.
    CViewColors Colors() const;
    // Draws "+N more" where StackLines put it, or "+N" where that does not fit; label and
    // labelColour are the day's label and its colour, beside which the line goes when it shares
    // the label strip.
    void DrawMoreLine(QPainter& painter, const CMoreLine& more, const QString& label, const QColor& labelColour,
                      const CViewColors& colors) const;
    // The text of a "+N more" line, and the "+N" that stands for it where it does not fit.
    static QString MoreText(int count);
    static QString MoreNumber(int count);

    // Lines as a Windows MoveTo/LineTo pair draws them: from the first point up to, not including,
    // the last, in the painter's pen.
    static void HLine(QPainter& painter, int x1, int x2, int y);
    static void VLine(QPainter& painter, int x, int y1, int y2);
    // An etched edge along the right side of box, as the header columns separate their texts.
    static void EtchedRightEdge(QPainter& painter, const CRect& box, const QPalette& palette);
    // Text in the normal font into box, left or centred at its top (the views never centre
    // vertically), clipped to it.
    static void DrawLabel(QPainter& painter, const CRect& box, const QString& text, const QColor& colour, bool centred);
    // The rectangle OnDraw fills: the print content rectangle while printing, else the client.
    CRect DrawRect() const;
    // Outlines the boxes of the days a dragged item would cover, on screen only.
    void DrawDropDays(QPainter& painter, const CViewColors& colors) const;

    // The client height up to which the last reload kept enough items (KeptItems); a resize
    // past it reloads.
    int m_keptForHeight = 0;

private:
    int m_pageWeeks;
};
