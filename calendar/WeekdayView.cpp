/*
 * Keeps the day of the date it is given and passes resize, wheel, mouse and key events straight on
 * to CBaseView. It reports no selected event (id 0), and its selected time is the clock's present
 * moment, whichever date was set.
 */
#include "WeekdayView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include "Clock.h"

CWeekdayView::CWeekdayView(QWidget* parent)
    : CBaseView("WeekdayView", QStringLiteral("Weekday"), kWeekdayViewId, parent) {}
// The date goes through WeekStart, which drops the time of day, so two moments of the same day
// leave the same m_weekStart.
void CWeekdayView::SetDate(const COleDateTime& date) { m_weekStart = WeekStart(date); }
COleDateTime CWeekdayView::GetSelectedTime() const { return Clock::Now(); }
uint32_t CWeekdayView::GetSelectedEventId() const { return 0; }
bool CWeekdayView::HasSelectedEvent() const { return false; }
QString CWeekdayView::GetTitle() const { return QString(); }
bool CWeekdayView::RemoveSelectedItem() { return false; }
void CWeekdayView::ClearSelectedItem() {}
void CWeekdayView::LayoutItems(const CRect*) {}
void CWeekdayView::ReloadItems() {}
// Works as in CDailyView, with this view's own page height and bottom constants handed to
// PageMetrics.
void CWeekdayView::GetPrintMetrics(const QPaintDevice& printer, QSize& page, QSize& device, CRect& content) const {
    PageMetrics(printer, kPrintPageHeight, kPrintBottom, page, device, content);
}
void CWeekdayView::OnDraw(QPainter&) {}
void CWeekdayView::OnVScroll(ScrollRequest, int) {}
COleDateTime CWeekdayView::WeekStart(const COleDateTime& d) { return d.DateOnly(); }
CRect CWeekdayView::GridRect(const CRect& r) { return r; }
CRect CWeekdayView::CellRect(const CRect& r, int, int) { return r; }
// Row and column are overwritten at each call, so a caller cannot read back an old cell; -1 means
// none. itemIndex may be null.
void CWeekdayView::HitTest(const QPoint&, int& row, int& column, int* itemIndex) const {
    row = column = -1;
    if (itemIndex) *itemIndex = -1;
}
void CWeekdayView::SelectCell(int, int) {}
void CWeekdayView::resizeEvent(QResizeEvent* e) { CBaseView::resizeEvent(e); }
void CWeekdayView::wheelEvent(QWheelEvent* e) { CBaseView::wheelEvent(e); }
void CWeekdayView::mousePressEvent(QMouseEvent* e) { CBaseView::mousePressEvent(e); }
void CWeekdayView::keyPressEvent(QKeyEvent* e) { CBaseView::keyPressEvent(e); }
bool CWeekdayView::ScrollBy(int) { return false; }
int CWeekdayView::GridHeight() const { return 0; }
QRect CWeekdayView::CellScreenRect(int, int) const { return QRect(); }
