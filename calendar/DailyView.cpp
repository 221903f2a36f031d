/*
 * Keeps the date it is given and passes resize, wheel, mouse and key events straight on to
 * CBaseView. It reports no selected event (id 0), and its selected time is the clock's present
 * moment, whichever date was set.
 */
#include "DailyView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include "Clock.h"

CDailyView::CDailyView(QWidget* parent) : CBaseView("DailyView", QStringLiteral("Daily"), kDailyViewId, parent) {}
void CDailyView::SetDate(const COleDateTime& date) { m_date = date; }
COleDateTime CDailyView::GetSelectedTime() const { return Clock::Now(); }
uint32_t CDailyView::GetSelectedEventId() const { return 0; }
bool CDailyView::HasSelectedEvent() const { return false; }
QString CDailyView::GetTitle() const { return QString(); }
bool CDailyView::RemoveSelectedItem() { return false; }
void CDailyView::ClearSelectedItem() {}
void CDailyView::LayoutItems(const CRect*) {}
void CDailyView::ReloadItems() {}
// The paper layout comes from PageMetrics, fed with this view's own page height and bottom
// constants; the three references are passed through for it to fill.
void CDailyView::GetPrintMetrics(const QPaintDevice& printer, QSize& page, QSize& device, CRect& content) const {
    PageMetrics(printer, kPrintPageHeight, kPrintBottom, page, device, content);
}
void CDailyView::OnDraw(QPainter&) {}
void CDailyView::OnVScroll(ScrollRequest, int) {}
// Answers -1 for no hit, both as the result and as the item index; itemIndex may be null.
int CDailyView::HitTest(const QPoint&, int* itemIndex) const { if (itemIndex) *itemIndex = -1; return -1; }
void CDailyView::SelectSlot(int) {}
void CDailyView::resizeEvent(QResizeEvent* e) { CBaseView::resizeEvent(e); }
void CDailyView::wheelEvent(QWheelEvent* e) { CBaseView::wheelEvent(e); }
void CDailyView::mousePressEvent(QMouseEvent* e) { CBaseView::mousePressEvent(e); }
void CDailyView::keyPressEvent(QKeyEvent* e) { CBaseView::keyPressEvent(e); }
bool CDailyView::ScrollBy(int) { return false; }
QRect CDailyView::RowRect(int) const { return QRect(); }
