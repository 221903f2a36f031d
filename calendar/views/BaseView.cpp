#include "BaseView.h"

#include <QContextMenuEvent>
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
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Base);
    // Every scroll bar request goes through OnVScroll, which decides where the bar ends up.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &CBaseView::OnScrollAction);
    connect(verticalScrollBar(), &QAbstractSlider::sliderReleased, this, [this] {
        OnVScroll(kThumbPosition, verticalScrollBar()->sliderPosition());
        OnVScroll(kEndScroll, 0);
    });
    verticalScrollBar()->installEventFilter(this);
    UpdateScrollBar();
}

CBaseView::~CBaseView() = default;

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
    if (w <= 0 || h <= 0 || deviceSize.isEmpty()) return;

    painter.save();
    // The page's logical units mapped onto the device with one scale for both axes, as an
    // isotropic mapping of (W, H) onto the device size does.
    const double scale = std::min(double(deviceSize.width()) / w, double(deviceSize.height()) / h);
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

    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.translate(kFrameLeft, kContentTop);
    m_printDevice = device;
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

void CBaseView::OnVScroll(ScrollRequest, int) {}

void CBaseView::OnScrollAction(int action) {
    if (m_inScrollAction) return;
    QScrollBar* bar = verticalScrollBar();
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

int CBaseView::ScrollTarget(int delta, int visibleHeight) const {
    const int top = std::max(m_scrollMin, m_scrollMax - visibleHeight);
    return std::clamp(ScrollPos() + delta, m_scrollMin, top);
}

CRect CBaseView::ClientRect() const {
    const QSize size = viewport()->size();
    return CRect(0, 0, size.width(), size.height());
}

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
    const int width =
        deviceSize.height() > 0 ? static_cast<int>(int64_t(pageHeight) * deviceSize.width() / deviceSize.height()) : 0;
    logicalPage = QSize(width, pageHeight);
    content = CRect(0, 0, width - 65, pageHeight - bottomMargin);
}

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

void CBaseView::scrollContentsBy(int, int) {}

bool CBaseView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == verticalScrollBar() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
