/*
 * Lists today's coming events in a popup under the clock. Mouse moves on the clock arrive through
 * eventFilter and restart m_delay; when it runs out, FillAndShow collects the event ids, sizes and
 * shapes the window and shows it, and m_watch then polls until the cursor is off the clock.
 * Between filling and painting only ids and the end of the day are kept, so each paint looks the
 * events up again and skips those gone since. Cancel sets m_heldBack, which blocks a new wait
 * until the watch sees the cursor gone or the clock is hidden.
 */
#include "EventToolTip.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QTimerEvent>

#include "EventList.h"
#include "EventTypeList.h"
#include "FontConvert.h"
#include "QvEvent.h"
#include "TypeIcons.h"
#include "Clock.h"
#include "UiStrings.h"

namespace {

const QColor kShadowColour(129, 129, 129);
const QColor kHeaderColour(255, 154, 0);
const QColor kRuleColour(0, 130, 0);
const QColor kEmptyColour(74, 51, 203);

// The rounded body, as a region: the window's shape is made of it and its shadow.
QRegion RoundedRegion(const QRect& r) {
    QPainterPath path;
    path.addRoundedRect(QRectF(r), 5, 5);
    // QRegion takes whole-number points, so the curved corners are flattened to a polygon and
    // rounded.
    return QRegion(path.toFillPolygon().toPolygon());
}

QFont RowFont() {
    // The calendar views' normal font: Arial with a 16-pixel cell.
    LOGFONT lf;
    lf.lfHeight = 16;
    lf.lfWeight = 400;
    lf.lfFaceName = "Arial";
    return FontConvert::ToQFont(lf);
}

}  // namespace

CEventToolTip::CEventToolTip(QWidget* clock)
    : QWidget(clock, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_clock(clock) {
    setObjectName(QStringLiteral("Tool"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    cursorPos = [] { return QCursor::pos(); };
    if (m_clock != nullptr) {
        // Only a starting place and size: FillAndShow sets the real ones at each opening.
        setGeometry(QRect(m_clock->geometry().bottomLeft(), QSize(100, 100)));
        // Moves without a button held reach the clock only with tracking on.
        m_clock->setMouseTracking(true);
        m_clock->installEventFilter(this);
    }
    hide();
}

CEventToolTip::~CEventToolTip() {
    if (m_clock != nullptr) m_clock->removeEventFilter(this);
}

int CEventToolTip::BodyHeight(int count) { return count == 0 ? 65 : kRowHeight * count + 45; }

// Asks for the cursor's place at the moment of the call, so the timers can use it with no mouse
// event at hand. A hidden clock counts as left. frameGeometry is in screen coordinates, like
// cursorPos, because the clock is a top-level window.
bool CEventToolTip::CursorOnClock() const {
    return m_clock != nullptr && m_clock->isVisible() && m_clock->frameGeometry().contains(cursorPos());
}

// Returns false on every path: the filter only observes, and the clock still gets its presses,
// moves and hiding.
bool CEventToolTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_clock) return false;
    switch (event->type()) {
        case QEvent::MouseMove:
            // Every move restarts the wait, so the popup opens once the mouse has come to rest.
            if (!isVisible() && !m_heldBack && CursorOnClock()) m_delay.start(kDelayMs, this);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A click drags the clock, opens the month calendar or, doubled, the calendar window,
            // any of which the popup would cover.
            Cancel();
            break;
        case QEvent::Hide:
            // With the clock gone there is nothing to watch. Clearing m_heldBack as well lets a
            // clock shown again start afresh.
            m_delay.stop();
            m_watch.stop();
            m_heldBack = false;
            hide();
            break;
        default:
            break;
    }
    return false;
}

void CEventToolTip::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_delay.timerId()) {
        OnDelay();
    } else if (event->timerId() == m_watch.timerId()) {
        OnWatch();
    } else {
        QWidget::timerEvent(event);
    }
}

void CEventToolTip::OnDelay() {
    // A QBasicTimer repeats until stopped, so this makes the wait a single one. If the cursor has
    // left meanwhile, nothing opens, and the next move on the clock starts a new wait.
    m_delay.stop();
    if (!CursorOnClock()) return;
    FillAndShow(Clock::Now());
    m_watch.start(kWatchMs, this);
}

// Serves two states: with the popup open it closes it, and after Cancel, with the popup already
// hidden, it lifts the hold. Either way the watch ends once the cursor is off the clock.
void CEventToolTip::OnWatch() {
    if (CursorOnClock()) return;
    hide();
    m_watch.stop();
    m_heldBack = false;
}

void CEventToolTip::Cancel() {
    m_delay.stop();
    hide();
    m_heldBack = true;
    // The mouse resting on is what would open the popup again: the same watch tells when it left.
    m_watch.start(kWatchMs, this);
}

void CEventToolTip::FillAndShow(const COleDateTime& now) {
    // Used twice: as the limit for IsDue here and as the moment DrawRow asks each event's
    // occurrence for.
    m_endOfDay = COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 23, 59, 59);
    m_ids.clear();
    {
        CEventList& events = GetEventList();
        // One guard covers both walks, and its scope ends before the window is resized and shown.
        // One-time events come first, then recurring ones; nothing sorts them by time.
        const CEventList::Guard guard(events);
        auto oneTime = events.OneTime().GetCursor();
        while (const CQvEvent* e = oneTime.Next()) {
            if (e->IsDue(m_endOfDay)) m_ids.push_back(e->GetId());
        }
        auto recurring = events.Recurring().GetCursor();
        while (const CQvEvent* e = recurring.Next()) {
            if (e->IsDue(m_endOfDay)) m_ids.push_back(e->GetId());
        }
    }

    const int h = BodyHeight(static_cast<int>(m_ids.size()));
    m_body = RoundedRegion(QRect(0, 0, kWidth, h));
    m_shadow = m_body.translated(kShadow, kShadow);
    // QRect's bottom is its last row, not the one after: a clock at y 0 with height 40 ends at 39,
    // so the popup starts at 40.
    const QPoint corner = m_clock != nullptr ? m_clock->frameGeometry().bottomLeft() + QPoint(0, 1) : pos();
    // The shadow needs room beyond the body: two events give a body of 250 by 85 and a window of
    // 255 by 90.
    setGeometry(QRect(corner, QSize(kWidth + kShadow, h + kShadow)));
    setMask(m_body.united(m_shadow));
    show();
    update();
}

// Must count as paintEvent draws: the lower edges run 55, 75 and so on to 175, and the eighth,
// 195, passes kRowsBottom. An id no longer in the list takes up no row.
int CEventToolTip::VisibleRows() const {
    int rows = 0;
    int bottom = 35 + kRowHeight;
    for (uint32_t id : m_ids) {
        if (bottom > kRowsBottom) break;
        CQvEvent event;
        if (!GetEventList().Lookup(id, event)) continue;
        ++rows;
        bottom += kRowHeight;
    }
    return rows;
}

void CEventToolTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect area = rect().adjusted(0, 0, -kShadow, 0);

    // Nothing of the desktop shows through a plain window, so the shadow is the grey itself.
    const int h = height() - kShadow;
    QPainterPath body;
    // One less than the body each way, because the one-pixel outline drawn along this path would
    // otherwise fall outside it.
    body.addRoundedRect(QRectF(0, 0, kWidth - 1, h - 1), 5, 5);
    painter.fillPath(body.translated(kShadow, kShadow), kShadowColour);
    painter.fillPath(body, palette().color(QPalette::ToolTipBase));
    painter.setPen(QPen(palette().color(QPalette::ToolTipText), 1));
    painter.drawPath(body);

    area.adjust(10, 0, -10, 0);
    QFont header = font();
    header.setBold(true);
    painter.setFont(header);
    painter.setPen(kHeaderColour);
    painter.drawText(QRect(area.left(), 10, area.width(), 20), Qt::AlignHCenter | Qt::AlignVCenter,
                     UiStrings::Load(IDS_COMING_EVENTS));
    painter.setPen(QPen(kRuleColour, 1));
    painter.drawLine(area.left(), 30, area.right(), 30);

    if (m_ids.empty()) {
        painter.setFont(font());
        painter.setPen(kEmptyColour);
        painter.drawText(QRect(area.left(), 35, area.width(), 20), Qt::AlignHCenter | Qt::AlignVCenter,
                         UiStrings::Load(IDS_NOTHING_TODAY));
        return;
    }

    painter.setFont(RowFont());
    QRect row(area.left(), 35, area.width(), kRowHeight);
    for (uint32_t id : m_ids) {
        if (row.bottom() + 1 > kRowsBottom) break;
        CQvEvent event;
        // Skipped before the row moves on, so the next event closes the gap.
        if (!GetEventList().Lookup(id, event)) continue;
        DrawRow(painter, row, id, m_endOfDay);
        row.translate(0, kRowHeight);
    }
}

void CEventToolTip::DrawRow(QPainter& painter, const QRect& row, uint32_t id, const COleDateTime& endOfDay) const {
    CQvEvent event;
    if (!GetEventList().Lookup(id, event)) return;
    CEventType type;
    // An event whose type is not found is still listed, in black and without an icon, its text in
    // the same column.
    const bool hasType = GetEventTypeList().Lookup(event.GetTypeId(), type);
    if (hasType)
        painter.drawPixmap(QRect(row.left() + 2, row.top() + 2, 16, 16), TypeIconSmall(type.GetIcon()).pixmap(16, 16));

    const int left = row.left() + 22;
    painter.save();
    painter.setPen(hasType ? FontConvert::ToQColor(type.GetTextColor()) : QColor(Qt::black));
    // Time and name are both taken from this occurrence, so they belong together.
    const COleDateTime occurrence = event.GetOccurrence(endOfDay);
    const QString time = UiStrings::FormatDateTime(occurrence, "%H:%M");
    painter.drawText(QRect(left, row.top(), 40, row.height()), Qt::AlignLeft | Qt::AlignVCenter, time);
    // With the row from 10 to 239, the time starts at 32 and the name at 82, leaving 157 pixels
    // before it is elided.
    const QRect nameRect(left + 50, row.top(), row.right() - (left + 50), row.height());
    // A changed occurrence's own name; a birthday's age.
    const QString name = painter.fontMetrics().elidedText(QString::fromStdString(event.GetNameOn(occurrence)),
                                                          Qt::ElideRight, nameRect.width());
    painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    painter.restore();
}
