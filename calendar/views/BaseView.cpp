/*
 * Carries the behaviour calendar views share: scrolling, one-page printing, keyboard selection and
 * block dragging. Scroll bar, thumb and wheel input becomes a ScrollRequest passed to OnVScroll,
 * and the bar's own movement is undone, so the request handler decides the position. OnDraw serves
 * both screen and paper; OnPrint wraps it in a frame and calls LayoutItems before it for the page
 * and again afterwards. Items are addressed by cell and index, index -1 meaning the cell itself,
 * and an empty PlaceBox means an item that is not shown. A drag lives in m_drag until EndDrag or
 * CancelDrag resets it.
 */
#include "BaseView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "ClockSeam.h"
#include "EventList.h"
#include "EventPainter.h"

namespace {

// Page frame: the header box and rules, in page units.
constexpr int kFrameLeft = 40;
// Counted back from the page's right edge: on a page 565 units wide the frame runs from 40 to 540.
constexpr int kFrameRightMargin = 25;
constexpr int kHeaderTop = 10;
constexpr int kHeaderRule = 35;
constexpr int kContentTop = 45;
constexpr int kFooterMargin = 25;

}  // namespace

CBaseView::CBaseView(const char* className, const QString& windowText, int controlId, QWidget* parent)
    : QAbstractScrollArea(parent), m_controlId(controlId) {
    setObjectName(QString::fromLatin1(className));
    setWindowTitle(windowText);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Kept visible whatever the range, so that the viewport's width does not change with the
    // scroll range.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Base);
    // Every scroll bar request goes through OnVScroll, which decides where the bar ends up.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &CBaseView::OnScrollAction);
    // Letting go of the thumb is signalled apart from the bar's actions. The final position goes
    // out first and kEndScroll after it, while the moves during the drag arrive as kThumbTrack
    // through OnScrollAction.
    connect(verticalScrollBar(), &QAbstractSlider::sliderReleased, this, [this] {
        OnVScroll(kThumbPosition, verticalScrollBar()->sliderPosition());
        OnVScroll(kEndScroll, 0);
    });
    verticalScrollBar()->installEventFilter(this);
    UpdateScrollBar();
}

CBaseView::~CBaseView() = default;

// Sets the single page that PrintJob::Run loops over. The painter must stay unused here: that loop
// calls this hook before it has opened the painter on the device.
void CBaseView::OnBeginPrinting(QPainter&, CPrintInfo& info) {
    info.maxPage = 1;
    info.currentPage = 1;
}

void CBaseView::OnPrint(QPainter& painter, CPrintInfo& info) {
    QPaintDevice* device = painter.device();
    if (!device) return;
    QSize page, deviceSize;
    CRect content;
    GetPrintMetrics(*device, page, deviceSize, content);
    const int w = page.width();
    const int h = page.height();
    // Without a positive page size the scale below would divide by zero, so nothing is drawn.
    if (w <= 0 || h <= 0 || deviceSize.isEmpty()) return;

    painter.save();
    // The page's logical units mapped onto the device with one scale for both axes, as an
    // isotropic mapping of (W, H) onto the device size does.
    const double scale = std::min(double(deviceSize.width()) / w, double(deviceSize.height()) / h);
    // Taking the smaller ratio keeps the whole page on the device: 565 x 800 units on 5650 x 7200
    // pixels give ratios 10 and 9, so both axes use 9.
    painter.setWorldTransform(QTransform::fromScale(scale, scale));

    const CEventPainter& ep = GetEventPainter();
    info.drawRect = CRect(kFrameLeft, kHeaderTop, w - kFrameRightMargin, kHeaderRule);
    QPen rule(Qt::black);
    rule.setWidth(2);
    painter.setPen(rule);
    painter.drawLine(kFrameLeft, kHeaderRule, w - kFrameRightMargin, kHeaderRule);
    CRect titleBox = info.drawRect;
    titleBox.bottom -= 2;
    painter.setFont(ep.LargeFont());
    painter.setPen(Qt::black);
    painter.drawText(titleBox.ToQRect(), Qt::AlignRight | Qt::AlignTop, GetTitle());

    // The inner save confines the shift of the origin to the view's content; the footer rule below
    // is placed in page coordinates again.
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.translate(kFrameLeft, kContentTop);
    m_printDevice = device;
    // The layout has to match the page before OnDraw uses it. Afterwards m_printDevice is cleared
    // first and the layout redone without a box, so that positions worked out for paper are not
    // left for the next screen paint.
    LayoutItems(&content);
    OnDraw(painter);
    m_printDevice = nullptr;
    LayoutItems(nullptr);
    painter.restore();

    painter.setPen(rule);
    painter.drawLine(kFrameLeft, h - kFooterMargin, w - kFrameRightMargin, h - kFooterMargin);
    painter.restore();
}

void CBaseView::OnEndPrinting(QPainter&, CPrintInfo&) {}

// Runs the three hooks on one page without PrintJob. When the device cannot be opened no hook is
// called; otherwise the result is whether the painter could finish.
bool CBaseView::PrintPage(QPaintDevice& device, bool preview) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    CPrintInfo info;
    info.preview = preview;
    OnBeginPrinting(painter, info);
    OnPrint(painter, info);
    OnEndPrinting(painter, info);
    return painter.end();
}

int CBaseView::ScrollPos() const { return verticalScrollBar()->value(); }

void CBaseView::SetScrollPos(int pos) {
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(std::clamp(pos, bar->minimum(), bar->maximum()));
}

// A maximum below the minimum is raised to it, so the stored range is never inverted.
void CBaseView::SetScrollRange(int minPos, int maxPos) {
    m_scrollMin = minPos;
    m_scrollMax = std::max(minPos, maxPos);
    UpdateScrollBar();
}

void CBaseView::SetScrollPage(int page) {
    m_scrollPage = std::max(0, page);
    UpdateScrollBar();
}

void CBaseView::UpdateScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    // A Windows scroll bar's thumb stops at max - page + 1: the page's last line at the range's end.
    const int top = m_scrollPage > 0 ? m_scrollMax - m_scrollPage + 1 : m_scrollMax;
    bar->setRange(m_scrollMin, std::max(m_scrollMin, top));
    bar->setPageStep(std::max(1, m_scrollPage));
    bar->setSingleStep(1);
}

// Ignores every request. As OnScrollAction has put the slider back by then, a view that does not
// override this stays where it is.
void CBaseView::OnVScroll(ScrollRequest, int) {}

void CBaseView::OnScrollAction(int action) {
    // Putting the slider back can itself raise a SliderMove action; the flag keeps that from being
    // taken for a second request.
    if (m_inScrollAction) return;
    QScrollBar* bar = verticalScrollBar();
    // Must be read before the slider is put back below: here it is still the position asked for,
    // while value() is the old one.
    const int requested = bar->sliderPosition();
    ScrollRequest request;
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            request = kLineDown;
            break;
        case QAbstractSlider::SliderSingleStepSub:
            request = kLineUp;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            request = kPageDown;
            break;
        case QAbstractSlider::SliderPageStepSub:
            request = kPageUp;
            break;
        case QAbstractSlider::SliderToMinimum:
            request = kTop;
            break;
        case QAbstractSlider::SliderToMaximum:
            request = kBottom;
            break;
        case QAbstractSlider::SliderMove:
            request = kThumbTrack;
            break;
        default:
            return;
    }
    // The bar has moved its slider already; put it back so that only the view's rule moves it.
    m_inScrollAction = true;
    bar->setSliderPosition(bar->value());
    OnVScroll(request, requested);
    m_inScrollAction = false;
}

// Turns a request into a signed distance from pos; a thumb asked to go to 100 from 40 gives 60.
// False is returned for kEndScroll alone, with delta untouched. Requests without a case, kTop and
// kBottom among them, give 0 and true.
bool CBaseView::ScrollDelta(ScrollRequest request, int requestedPos, int pos, int line, int page, int& delta) {
    switch (request) {
        case kLineUp:
            delta = -line;
            break;
        case kLineDown:
            delta = line;
            break;
        case kPageUp:
            delta = -page;
            break;
        case kPageDown:
            delta = page;
            break;
        case kThumbPosition:
        case kThumbTrack:
            delta = requestedPos - pos;
            break;
        case kEndScroll:
            return false;
        default:
            delta = 0;
            break;
    }
    return true;
}

// Limits the move so that the last visibleHeight units of the range stay in view: with a range of
// 0 to 1000, a height of 300 and the bar at 650, a delta of 100 ends at 700. It only computes the
// position; the bar is not moved.
int CBaseView::ScrollTarget(int delta, int visibleHeight) const {
    const int top = std::max(m_scrollMin, m_scrollMax - visibleHeight);
    return std::clamp(ScrollPos() + delta, m_scrollMin, top);
}

CRect CBaseView::ClientRect() const {
    const QSize size = viewport()->size();
    return CRect(0, 0, size.width(), size.height());
}

// Uses the short date format of the default locale; a date that does not convert to a valid QDate
// gives an empty text.
QString CBaseView::FormatDateOnly(const COleDateTime& date) {
    const QDate d = ClockSeam::ToQDate(date);
    if (!d.isValid()) return QString();
    return QLocale().toString(d, QLocale::ShortFormat);
}

QString CBaseView::FormatDate(const COleDateTime& date, const char* pattern) {
    return QString::fromStdString(date.Format(pattern));
}

void CBaseView::PageMetrics(const QPaintDevice& printer, int pageHeight, int bottomMargin, QSize& logicalPage,
                            QSize& deviceSize, CRect& content) {
    deviceSize = QSize(printer.width(), printer.height());
    // The width follows the device's proportions, rounded down: height 800 on 5000 x 7000 pixels
    // gives 571. The product is formed in 64 bits so that it cannot overflow before the division.
    const int width =
        deviceSize.height() > 0 ? static_cast<int>(int64_t(pageHeight) * deviceSize.width() / deviceSize.height()) : 0;
    logicalPage = QSize(width, pageHeight);
    // The 65 is the frame's left 40 plus its right 25. OnPrint shifts the content by 40, so its
    // right edge meets the end of the frame's rules.
    content = CRect(0, 0, width - 65, pageHeight - bottomMargin);
}

// Appends to out without clearing it. The guard is held until the ids and occurrences have been
// taken, because the event pointers refer to the shared list.
void CBaseView::GetOccurrences(const COleDateTime& day, std::vector<COccurrence>& out) {
    CEventList& list = GetEventList();
    CEventList::Guard guard(list);
    std::vector<CQvEvent*> events;
    list.GetEventsOnDate(day, events);
    const CPartedDateTime from(day);
    out.reserve(out.size() + events.size());
    for (const CQvEvent* e : events) out.push_back({e->GetId(), e->GetOccurrence(from)});
}

void CBaseView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setClipRect(event->rect());
    if (m_eraseBackground) painter.fillRect(event->rect(), palette().color(QPalette::Base));
    OnDraw(painter);
}

// One event is one line, however far the wheel turned; a purely horizontal turn requests nothing.
// The event is accepted even so, which keeps it from scrolling a parent.
void CBaseView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta > 0)
        OnVScroll(kLineUp, 0);
    else if (delta < 0)
        OnVScroll(kLineDown, 0);
    event->accept();
}

void CBaseView::mouseDoubleClickEvent(QMouseEvent* event) {
    emit viewDoubleClicked(event->position().toPoint());
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void CBaseView::contextMenuEvent(QContextMenuEvent* event) {
    emit viewContextMenu(event->globalPos());
    event->accept();
}

// Left empty, so a change of the bar's value neither shifts nor repaints the viewport; whoever
// moves the bar must ask for the repaint.
void CBaseView::scrollContentsBy(int, int) {}

bool CBaseView::eventFilter(QObject* watched, QEvent* event) {
    // A wheel turn over the bar would otherwise follow the bar's own step rules; this way it
    // scrolls like one over the contents.
    if (watched == verticalScrollBar() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Finds the first shown item of the cell, or the last one by counting down: with three items, last
// tries 2, 1, 0. Index -1 means that none is shown.
CItemPlace CBaseView::CellItem(int cell, bool last) const {
    const int count = ItemCount(cell);
    for (int k = 0; k < count; ++k) {
        const CItemPlace place{cell, last ? count - 1 - k : k};
        if (!PlaceBox(place).isEmpty()) return place;
    }
    return CItemPlace{cell, -1};
}

// Selects the next shown item in the given direction, crossing into further cells. From the last
// of four items in cell 2, forward starts at index 4, which ends that cell, and goes on with index
// 0 of cell 3. With no cell selected it starts at the first or last item of all. At either end it
// returns false and leaves the selection alone.
bool CBaseView::StepItem(int direction) {
    const int cells = CellCount();
    if (cells <= 0) return false;
    const CItemPlace from = SelectedPlace();
    const bool forward = direction > 0;
    int cell = from.cell >= 0 ? from.cell : (forward ? 0 : cells - 1);
    // From a cell with no item, its first item comes next and the items before it came earlier.
    int index = from.cell >= 0 ? (forward ? from.index + 1 : from.index - 1) : (forward ? 0 : ItemCount(cell) - 1);
    for (; cell >= 0 && cell < cells; cell += forward ? 1 : -1) {
        const int count = ItemCount(cell);
        for (; index >= 0 && index < count; index += forward ? 1 : -1) {
            const CItemPlace place{cell, index};
            if (PlaceBox(place).isEmpty()) continue;
            SelectPlace(place);
            return true;
        }
        const int next = cell + (forward ? 1 : -1);
        index = forward ? 0 : (next >= 0 && next < cells ? ItemCount(next) - 1 : -1);
    }
    return false;
}

QPoint CBaseView::MenuPosition() const {
    const QRect client = viewport()->rect();
    const CItemPlace place = SelectedPlace();
    QRect box = place.cell >= 0 ? PlaceBox(place) : QRect();
    // An item that is not shown falls back to its cell's box. The clipping afterwards keeps the
    // point inside the viewport even when the box is scrolled partly or wholly out.
    if (place.index >= 0 && box.isEmpty()) box = PlaceBox(CItemPlace{place.cell, -1});
    box = box.intersected(client);
    // Under the item's left end, where a menu covers least of it; else in the view's middle.
    const QPoint at = box.isEmpty() ? client.center() : QPoint(box.left() + 4, box.bottom());
    return viewport()->mapToGlobal(at);
}

// The drag may pass from one widget to another, so the cursor is taken off the previous surface
// before the new one gets it.
void CBaseView::ShowDragging(QWidget* surface) {
    if (m_dragSurface && m_dragSurface != surface) m_dragSurface->unsetCursor();
    m_dragSurface = surface;
    if (m_drag.resize)
        surface->setCursor(surface == viewport() ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    else
        surface->setCursor(Qt::ClosedHandCursor);
    UpdateDrag();
}

void CBaseView::ShowEdge(QWidget* surface, bool edge, Qt::CursorShape shape) {
    if (edge)
        surface->setCursor(shape);
    else
        surface->unsetCursor();
}

void CBaseView::UpdateDrag() { viewport()->update(); }

// Returns false when a press never became a movement. The drag is copied and all its state cleared
// before eventMoved goes out, so a slot that changes the view finds no drag in progress; a drop
// that changes nothing emits no signal.
bool CBaseView::EndDrag() {
    const CBlockDrag drag = m_drag;
    m_drag.Reset();
    if (!drag.moving) return false;
    if (m_dragSurface) m_dragSurface->unsetCursor();
    m_dragSurface = nullptr;
    UpdateDrag();
    if (drag.Changes()) emit eventMoved(drag.eventId, drag.begin, drag.toBegin, drag.toEnd);
    return true;
}

// Also ends a press that is armed but has not moved yet; only a visible movement needs the
// repaint. No eventMoved is emitted.
bool CBaseView::CancelDrag() {
    if (!m_drag.armed) return false;
    const bool moving = m_drag.moving;
    m_drag.Reset();
    if (m_dragSurface) m_dragSurface->unsetCursor();
    m_dragSurface = nullptr;
    if (moving) UpdateDrag();
    return true;
}

// Keys are caught here rather than in keyPressEvent because Qt uses Tab for moving the focus
// before that handler sees it. Accepting a ShortcutOverride makes Qt deliver the key as a KeyPress
// instead of triggering a shortcut.
bool CBaseView::event(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return QAbstractScrollArea::event(event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Escape during a drag is the drag's, before any shortcut of the window.
    if (key->key() == Qt::Key_Escape && m_drag.armed) {
        // The override comes first and is only accepted. Cancelling there would disarm the drag,
        // and the KeyPress that follows would pass as an ordinary Escape.
        if (type == QEvent::KeyPress) CancelDrag();
        event->accept();
        return true;
    }
    // Keypad keys carry a modifier of their own; without removing it the keypad's Enter would not
    // count as unmodified.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
    if (type == QEvent::ShortcutOverride) {
        // Enter on no item is the view's own (a new event), not Modify's, which has nothing to open.
        if (enter && !HasSelectedEvent()) {
            event->accept();
            return true;
        }
        return QAbstractScrollArea::event(event);
    }
    switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if ((mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) break;
            // The focus stays in the view: Tab walks its items, at the ends too.
            StepItem(key->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier) ? -1 : 1);
            event->accept();
            return true;
        case Qt::Key_Menu:
        case Qt::Key_F10:
            if (key->key() == Qt::Key_F10 && mods != Qt::ShiftModifier) break;
            emit viewContextMenu(MenuPosition());
            event->accept();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!enter || HasSelectedEvent()) break;
            // Enter takes the same route as a double click, so the position is mapped back from
            // global to the viewport's coordinates.
            emit viewDoubleClicked(viewport()->mapFromGlobal(MenuPosition()));
            event->accept();
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            if (mods != Qt::NoModifier) break;
            const bool sideways = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
            const int direction = key->key() == Qt::Key_Left || key->key() == Qt::Key_Up ? -1 : 1;
            // True when the arrow points the way the items of a cell are lined up: left and right
            // for items side by side, up and down for stacked ones.
            const bool alongItems = sideways == ItemsSideBySide();
            const CItemPlace before = SelectedPlace();
            if (before.index >= 0 && alongItems) {
                const CItemPlace next{before.cell, before.index + direction};
                // At the cell's last item, or before one that is not shown, the key falls through
                // to the handling below.
                if (next.index >= 0 && next.index < ItemCount(before.cell) && !PlaceBox(next).isEmpty()) {
                    SelectPlace(next);
                    event->accept();
                    return true;
                }
            }
            if (sideways && SideArrowsWalkItems()) {
                StepItem(direction);
                event->accept();
                return true;
            }
            // The ordinary key handling may move the selection to another cell; comparing the
            // places before and after shows whether it did.
            const bool handled = QAbstractScrollArea::event(event);
            const CItemPlace after = SelectedPlace();
            if (after.cell >= 0 && after.cell != before.cell) {
                // Moving back along the items enters the new cell at its last shown item, any
                // other move at its first. A cell without shown items keeps the selection that the
                // key handling made.
                const CItemPlace item = CellItem(after.cell, alongItems && direction < 0);
                if (item.index >= 0) SelectPlace(item);
            } else if (after.cell == before.cell && before.index >= 0 && after.index < 0) {
                // At the edge nothing moved: the item stays selected.
                SelectPlace(before);
            }
            return handled;
        }
        default:
            break;
    }
    return QAbstractScrollArea::event(event);
}
