/*
 * Exercises the month calendar, the base popup dialog and the calendar popup built from them. The
 * fixture fixes the clock, so the month and day a new calendar shows are known. Popups are created
 * on the heap and delete themselves after closing, so the tests hold them in QPointer, which turns
 * null on deletion. The usual order is to show, act, call ProcessDeletes and then look at the
 * pointer. A popup that is meant to stay open is deleted or rejected by its test.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "MonthCalendar.h"
#include "CalendarPopup.h"
#include "Clock.h"
#include "PopupDlg.h"
#include "Screenshot.h"

namespace {

// The clock source is shared by the process, so TearDown clears it for the tests that follow.
class MonthCalendarTest : public testing::Test {
protected:
    void SetUp() override {
        Clock::SetSource([] { return COleDateTime(2024, 5, 17, 9, 41, 12); });
    }
    void TearDown() override { Clock::SetSource({}); }
};

// Deletes requested with deleteLater wait for an event loop, and none runs here. Plain
// processEvents can leave them pending, so they are sent explicitly; without this a closed popup
// would still look alive.
void ProcessDeletes() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Records what a derived popup saw, and can refuse its data.
class ProbePopup : public CPopupDlg {
public:
    bool transferOk = true;
    int transfers = 0;

protected:
    // Returning false makes accept() leave the popup open; the counter shows that the data was
    // asked for.
    bool TransferData() override {
        ++transfers;
        return transferOk;
    }
};

// A popup that answers neither OK nor Cancel, as the reminder does.
class StubbornPopup : public CPopupDlg {
protected:
    // With both handlers empty, nothing passes the request on to close the dialog.
    void OnOK() override {}
    void OnCancel() override {}
};

}  // namespace

// The time of day is dropped both ways: the clock's 09:41:12 and the 09:00 set below both read
// back as midnight. Setting a different date from code does emit selected, once.
TEST_F(MonthCalendarTest, SelectedDateIsAnAutomationDate) {
    CMonthCalendar calendar;
    EXPECT_EQ(calendar.objectName().toStdString(), "MonthCalendar");
    EXPECT_EQ(calendar.GetSelectedDate(), COleDateTime(2024, 5, 17, 0, 0, 0));
    EXPECT_EQ(calendar.monthShown(), 5);
    QSignalSpy spy(&calendar, &CMonthCalendar::selected);
    calendar.SetSelectedDate(COleDateTime(2005, 5, 1, 9, 0, 0));
    EXPECT_EQ(calendar.GetSelectedDate(), COleDateTime(2005, 5, 1, 0, 0, 0));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(calendar.yearShown(), 2005);
}

TEST_F(MonthCalendarTest, PopupDeletesItselfAfterClose) {
    // Accepting closes the popup only if its data transfer succeeds; rejecting closes it too.
    const struct {
        bool ok;
        bool transferOk;
        bool closes;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, true}};
    for (const auto& c : cases) {
        QPointer<ProbePopup> popup = new ProbePopup;
        popup->transferOk = c.transferOk;
        EXPECT_TRUE(popup->testAttribute(Qt::WA_DeleteOnClose));
        EXPECT_FALSE(popup->isModal());
        EXPECT_EQ(popup->GetTextColor(), 0xFFFFu);
        popup->show();
        if (c.ok)
            popup->accept();
        else
            popup->reject();
        ProcessDeletes();
        EXPECT_EQ(popup.isNull(), c.closes);
        // Members may be read only while the popup still exists. One that refused its data is
        // still visible, was asked once, and has to be deleted here.
        if (popup) {
            EXPECT_EQ(popup->transfers, c.ok ? 1 : 0);
            EXPECT_TRUE(popup->isVisible());
            delete popup.data();
        }
    }
}

TEST_F(MonthCalendarTest, PopupWithoutOkAndCancelStaysOpen) {
    QPointer<StubbornPopup> popup = new StubbornPopup;
    popup->show();
    QTest::keyClick(popup, Qt::Key_Escape);
    // Escape and the close box take different routes into the dialog, so both are tried.
    popup->close();  // the close box
    ProcessDeletes();
    ASSERT_FALSE(popup.isNull());
    EXPECT_TRUE(popup->isVisible());
    delete popup.data();
}

TEST_F(MonthCalendarTest, CalendarPopupShowsWhereAsked) {
    QPointer<CCalendarPopup> popup = CCalendarPopup::ShowAt(QPoint(40, 50));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->objectName().toStdString(), "CalendarPopup");
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), QPoint(40, 50));
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(popup->windowType(), Qt::Popup);
    // The design size is a lower bound; the popup may be larger.
    EXPECT_GE(popup->width(), CCalendarPopup::DesignSize().width());
    EXPECT_GE(popup->height(), CCalendarPopup::DesignSize().height());
    // The calendar fills it and shows the current month.
    EXPECT_EQ(popup->Calendar()->geometry(), popup->rect());
    EXPECT_EQ(popup->Calendar()->monthShown(), 5);
    EXPECT_EQ(popup->Calendar()->yearShown(), 2024);
    SaveScreenshot(popup, QStringLiteral("calendar-popup"));

    // Browsing and picking leave it open.
    QTest::keyClick(popup->Calendar()->findChild<QTableView*>(), Qt::Key_PageDown, Qt::ControlModifier);
    popup->Calendar()->setSelectedDate(QDate(2024, 6, 3));
    // Item views receive mouse events on their viewport, so the double click goes there and not to
    // the table itself.
    QWidget* grid = popup->Calendar()->findChild<QTableView*>()->viewport();
    QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->rect().center());
    ProcessDeletes();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    // Closing is left to an explicit reject, which also deletes the popup.
    popup->reject();
    ProcessDeletes();
    EXPECT_TRUE(popup.isNull());
}

// Return and Enter accept, Escape rejects, and each closes the popup with exactly one signal.
TEST_F(MonthCalendarTest, EnterAndEscapeCloseTheCalendarPopup) {
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QPointer<CCalendarPopup> popup = CCalendarPopup::ShowAt(QPoint(0, 0));
        QSignalSpy accepted(popup.data(), &QDialog::accepted);
        QSignalSpy rejected(popup.data(), &QDialog::rejected);
        // Keys reach the grid first, as they would with the focus in it.
        QWidget* grid = popup->Calendar()->findChild<QTableView*>();
        ASSERT_NE(grid, nullptr);
        QTest::keyClick(grid, static_cast<Qt::Key>(key));
        // The spies are read before the deletes run, while the popup may still exist.
        EXPECT_EQ(accepted.count(), key == Qt::Key_Escape ? 0 : 1) << key;
        EXPECT_EQ(rejected.count(), key == Qt::Key_Escape ? 1 : 0) << key;
        ProcessDeletes();
        EXPECT_TRUE(popup.isNull()) << key;
    }
}

TEST_F(MonthCalendarTest, CalendarPopupClosesWhenTheFocusLeaves) {
    QWidget other;
    other.show();
    QPointer<CCalendarPopup> popup = CCalendarPopup::ShowAt(QPoint(0, 0));
    popup->Calendar()->findChild<QTableView*>()->setFocus();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    // A move of the focus inside the popup keeps it.
    emit qApp->focusChanged(focus, popup->Calendar());
    ProcessDeletes();
    ASSERT_TRUE(popup);
    // The signal is emitted by hand, so the real focus does not move. The popup judges by the
    // widget named as the new focus: its own calendar keeps it open, a widget in another window
    // closes it.
    emit qApp->focusChanged(focus, &other);
    ProcessDeletes();
    EXPECT_TRUE(popup.isNull());
}

// The popup is first told that it is active, then that it no longer is. sendEvent delivers at once
// and takes no ownership, so both events can live on the stack.
TEST_F(MonthCalendarTest, CalendarPopupClosesWhenDeactivated) {
    QPointer<CCalendarPopup> popup = CCalendarPopup::ShowAt(QPoint(0, 0));
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(popup, &activate);
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(popup, &deactivate);
    ProcessDeletes();
    EXPECT_TRUE(popup.isNull());
}
