// The calendar window with its list panes: showing them fills or searches, the engine's
// notifications reach their rows, their selection drives the commands, and Print and Print
// Preview print whatever the window shows.

#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinter>

#include "AppMessages.h"
#include "CalendarFixture.h"
#include "CommandIds.h"
#include "EventListModel.h"
#include "EventListView.h"
#include "FindDlg.h"
#include "ListPanes.h"
#include "MainCommands.h"
#include "MainWnd.h"
#include "MonthlyView.h"
#include "PrintCommands.h"
#include "RePattern.h"

namespace {

// Holds the calendar window in a QPointer, which turns null when the window is destroyed. A test
// may therefore close the window itself, as the column and print tests do, and the destructor
// still finds either a live window or null. Open has to come first in a test, since Model, List
// and Post work on that window.
class MainWndListsTest : public CalendarTest {
protected:
    MainWndListsTest() {
        // A fresh default printer with PDF output keeps the tests away from real printers and from
        // a page layout set earlier in the run; the print test reads the orientation back from
        // this same printer.
        DeleteDefaultPrinter();
        DefaultPrinter().setOutputFormat(QPrinter::PdfFormat);
    }
    ~MainWndListsTest() override {
        // Closing only schedules the window's deletion, and no event loop runs here to carry it
        // out, so the deferred deletes are flushed by hand. It has to happen in the destructor's
        // body: the window was handed lastCalendarDate, a member that is destroyed as soon as the
        // body ends.
        if (window) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DeleteDefaultPrinter();
    }

    // Each call makes a new window and overwrites the pointer, so a test that opens several closes
    // the earlier one and flushes its deletion first; otherwise the destructor would close just
    // the last.
    CMainWnd* Open() {
        window = new CMainWnd(services, lastCalendarDate);
        window->show();
        QCoreApplication::processEvents();
        return window;
    }
    CEventListModel& Model() { return *window->Lists()->AllEventsModel(); }
    CEventListView& List() { return *window->Lists()->AllEventsList(); }
    // Gives the event ids in row order, so a comparison checks the sorting as well as the
    // contents. The id starts at 0 for each row, so that a row yielding no event cannot repeat the
    // id of the row before.
    std::vector<uint32_t> Rows(CEventListModel& model) {
        std::vector<uint32_t> ids;
        for (int row = 0; row < model.Count(); ++row) {
            uint32_t id = 0;
            model.EventOfRow(row, id);
            ids.push_back(id);
        }
        return ids;
    }
    // PostAppMessage only queues the message; sending the window's posted events at once makes the
    // effect visible by the time Post returns.
    void Post(AppMessage message, uint32_t id) {
        PostAppMessage(window, message, id);
        QCoreApplication::sendPostedEvents(window);
    }

    QPointer<CMainWnd> window;
    COleDateTime lastCalendarDate;
};

TEST_F(MainWndListsTest, ShowingAllEventsFillsTheListAndAHeaderClickSortsIt) {
    const uint32_t b = AddEvent("b", COleDateTime(2027, 3, 12, 9, 0, 0));
    const uint32_t a = AddEvent("a", COleDateTime(2027, 3, 11, 9, 0, 0), 0, MakeDaily);
    const uint32_t c = AddEvent("c", COleDateTime(2027, 3, 13, 9, 0, 0));
    CMainWnd* w = Open();
    EXPECT_EQ(Model().Count(), 0);
    w->OnCommand(MainCmd::kAllEvents);
    EXPECT_EQ(w->ShownView(), kViewAllEvents);
    EXPECT_EQ(w->Pane(kViewAllEvents), &List());
    EXPECT_TRUE(List().isVisible());
    EXPECT_EQ(List().ControlId(), 111);
    // The daily event comes last although it starts first, on 11 March: the list's own order puts
    // the two one-time events ahead of it, 12 March before 13 March.
    EXPECT_EQ(Rows(Model()), (std::vector<uint32_t>{b, c, a}));

    emit List().horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(Rows(Model()), (std::vector<uint32_t>{a, b, c}));
    // Shown again: filled afresh, in the list's own order.
    w->ShowView(kViewDaily);
    // Leaving the list and coming back drops the order a, b, c that the header click gave. A
    // change that remembers the user's sorting would have to change this expectation.
    w->ShowView(kViewAllEvents);
    EXPECT_EQ(Rows(Model()), (std::vector<uint32_t>{b, c, a}));
    EXPECT_EQ(List().geometry(), w->Pane(kViewDaily)->geometry());
    w->grab().save(ShotPath(QStringLiteral("MainWnd-AllEvents.png")));
}

TEST_F(MainWndListsTest, ShowingFindSearchesWithTheCriteriaItHolds) {
    AddEvent("lunch", COleDateTime(2027, 3, 12, 12, 0, 0));
    const uint32_t tea = AddEvent("tea", COleDateTime(2027, 3, 12, 16, 0, 0));
    CMainWnd* w = Open();
    CFindDlg* find = w->Lists()->FindPane();
    EXPECT_EQ(w->Pane(kViewFind), find);
    // The text goes in while the pane is still hidden, and nothing in the pane is clicked, so the
    // single hit shows that the Find command itself runs the search.
    find->TextField()->setText(QStringLiteral("tea"));
    w->OnCommand(MainCmd::kFind);
    EXPECT_TRUE(find->isVisible());
    EXPECT_EQ(Rows(*find->ResultModel()), std::vector<uint32_t>{tea});
    w->grab().save(ShotPath(QStringLiteral("MainWnd-Find.png")));
}

TEST_F(MainWndListsTest, ListColumnsFitTheirTextsWhenFirstShownAndTheNameTakesTheRest) {
    const uint32_t dentist = AddType("Appointment with the dentist", 3);
    AddEvent("Dentist with Dr. Bartholomew Featherstonehaugh-Smythe about the wisdom teeth",
             COleDateTime(2026, 12, 21, 11, 0, 0), dentist, [](CQvEvent& e) { e.SetDuration(86400 + 3600 + 60); });
    AddEvent("Standup", COleDateTime(2027, 3, 1, 9, 30, 0), 0, [](CQvEvent& e) {
        e.GetRecurrence().SetStart(e.GetStart());
        e.GetRecurrence().SetPatternKind(kMonthly);
        e.SetDuration(900);
    });
    // Columns are fitted once per window, so each pair of width and view gets a window of its own,
    // which is resized before the view is shown and its first rows arrive.
    for (int width : {600, 1400}) {
        for (int view : {kViewAllEvents, kViewFind}) {
            SCOPED_TRACE(testing::Message() << "width " << width << " view " << view);
            CMainWnd* w = Open();
            w->resize(width, 500);
            QCoreApplication::processEvents();
            w->ShowView(view);
            QCoreApplication::processEvents();
            CEventListView& list = *w->Lists()->ListOf(view);
            ASSERT_EQ(list.RowCount(), 2);
            QHeaderView* header = list.horizontalHeader();
            const QFontMetrics metrics(list.font());
            // The room a cell's text needs: the list's indent plus the text's width in the list's
            // own font. Sections are held against this rather than fixed pixel counts, which would
            // depend on the font of the machine.
            auto textWidth = [&](int row, int column) {
                return CReportListCtrl::kTextIndent + metrics.horizontalAdvance(list.GetCellText(row, column));
            };
            // Makes sure that row 0 is the dentist event; the check for a shortened type column
            // further down relies on that row's long type name.
            ASSERT_EQ(list.GetCellText(0, CEventListView::kTime), QStringLiteral("11:00 - Dec 21,2026"));
            // Times and durations whole, every header whole.
            for (int row = 0; row < 2; ++row) {
                EXPECT_GE(header->sectionSize(CEventListView::kTime), textWidth(row, CEventListView::kTime));
                EXPECT_GE(header->sectionSize(CEventListView::kDuration), textWidth(row, CEventListView::kDuration));
            }
            // Counts on the columns from kTime to kDuration having consecutive numbers.
            for (int c = CEventListView::kTime; c <= CEventListView::kDuration; ++c) {
                EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << c;
            }
            // The name takes the rest of the list's width, and keeps enough for its icons and a word.
            EXPECT_EQ(header->length(), list.viewport()->width());
            EXPECT_GE(header->sectionSize(CEventListView::kName), CReportListCtrl::kRestMinimumWidth);
            if (width > 1000) {
                // With room enough, the type and the recurrence are whole too.
                for (int row = 0; row < 2; ++row) {
                    EXPECT_GE(header->sectionSize(CEventListView::kType), textWidth(row, CEventListView::kType));
                    EXPECT_GE(header->sectionSize(CEventListView::kRecurrence),
                              textWidth(row, CEventListView::kRecurrence));
                }
            } else {
                // Short of room, the type gives way (it is the widest) rather than the name.
                EXPECT_LT(header->sectionSize(CEventListView::kType), textWidth(0, CEventListView::kType));
            }
            // The name follows the window's width.
            const int nameBefore = header->sectionSize(CEventListView::kName);
            // The extra 100 pixels go to the name even at width 600, where the type column is cut
            // short: growing from 600 to 700 does not fit the other columns anew.
            w->resize(width + 100, 500);
            QCoreApplication::processEvents();
            EXPECT_EQ(header->sectionSize(CEventListView::kName), nameBefore + 100);
            EXPECT_EQ(header->length(), list.viewport()->width());
            w->resize(width, 500);
            QCoreApplication::processEvents();
            w->grab().save(ShotPath(QStringLiteral("MainWnd-columns-%1-%2.png").arg(view).arg(width)));
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(MainWndListsTest, ListColumnsAreFittedOnceWithRowsAndAWidthTheUserSetStays) {
    CMainWnd* w = Open();
    w->ShowView(kViewAllEvents);
    QCoreApplication::processEvents();
    QHeaderView* header = List().horizontalHeader();
    const QFontMetrics metrics(List().font());
    auto textWidth = [&](int column) {
        return CReportListCtrl::kTextIndent + metrics.horizontalAdvance(List().GetCellText(0, column));
    };
    // Shown empty, the columns are as wide as their headers; the first rows fit them.
    EXPECT_EQ(Model().Count(), 0);
    // An empty showing must not use up the one fitting. There is no text to measure yet, so the
    // header's hint decides, and the first Refresh that brings a row still has to widen the
    // columns.
    EXPECT_EQ(header->sectionSize(CEventListView::kDuration), header->sectionSizeHint(CEventListView::kDuration));
    AddEvent("First", COleDateTime(2026, 12, 21, 11, 0, 0), 0, [](CQvEvent& e) { e.SetDuration(86400 + 3600 + 60); });
    Post(AppMessage::Refresh, 1);
    ASSERT_EQ(Model().Count(), 1);
    EXPECT_GE(header->sectionSize(CEventListView::kTime), textWidth(CEventListView::kTime));
    EXPECT_GE(header->sectionSize(CEventListView::kDuration), textWidth(CEventListView::kDuration));
    const int time = header->sectionSize(CEventListView::kTime);

    // Later rows change no width: the list does not jump while it is used.
    const uint32_t type = AddType("A type with a rather long name", 2);
    AddEvent("Second", COleDateTime(2027, 5, 1, 9, 0, 0), type);
    w->ShowView(kViewDaily);
    w->ShowView(kViewAllEvents);
    ASSERT_EQ(Model().Count(), 2);
    EXPECT_EQ(header->sectionSize(CEventListView::kTime), time);
    // The type's name alone, without the indent, is wider than the column, so the second event did
    // not cause another fitting.
    EXPECT_LT(header->sectionSize(CEventListView::kType),
              metrics.horizontalAdvance(QStringLiteral("A type with a rather long name")));

    // A width the user gives a column stays.
    header->resizeSection(CEventListView::kTime, 260);
    w->ShowView(kViewDaily);
    w->ShowView(kViewAllEvents);
    EXPECT_EQ(header->sectionSize(CEventListView::kTime), 260);
    EXPECT_EQ(header->length(), List().viewport()->width());
}

TEST_F(MainWndListsTest, NotificationsReachTheRowsOfTheShownList) {
    std::vector<uint32_t> ids;
    for (int i = 0; i < 5; ++i) ids.push_back(AddEvent("e" + std::to_string(i), COleDateTime(2027, 4, 1 + i, 9, 0, 0)));
    CMainWnd* w = Open();
    w->ShowView(kViewAllEvents);
    // A reminder deleted the event: its row goes.
    GetEventList().Remove(ids[2]);
    Post(AppMessage::EventDel, ids[2]);
    EXPECT_EQ(Rows(Model()), (std::vector<uint32_t>{ids[0], ids[1], ids[3], ids[4]}));
    // A reminder changed an event: its row stays where it is.
    Post(AppMessage::Invalidate, ids[3]);
    // An id that no row has must leave the list as it is.
    Post(AppMessage::Invalidate, 999999);
    EXPECT_EQ(Model().Count(), 4);
    // The event list changed (a new event from the clock, an import, a restore): filled again.
    const uint32_t added = AddEvent("added", COleDateTime(2027, 4, 9, 9, 0, 0));
    Post(AppMessage::Refresh, 1);
    EXPECT_EQ(Rows(Model()).back(), added);
    EXPECT_EQ(Model().Count(), 5);

    // In the Find pane the hit's row leaves the results.
    w->ShowView(kViewFind);
    CEventListModel& results = *w->Lists()->FindPane()->ResultModel();
    // With no criteria entered the search finds all five events: the four that were left and the
    // added one.
    ASSERT_EQ(results.Count(), 5);
    GetEventList().Remove(ids[0]);
    Post(AppMessage::EventDel, ids[0]);
    EXPECT_EQ(results.Count(), 4);
}

TEST_F(MainWndListsTest, TheListsSelectionDrivesTheCommandRules) {
    const uint32_t on = AddEvent("on", COleDateTime(2027, 4, 1, 9, 0, 0));
    AddEvent("off", COleDateTime(2027, 4, 2, 9, 0, 0), 0, [](CQvEvent& e) { e.SetEnabled(0); });
    (void)on;
    CMainWnd* w = Open();
    w->ShowView(kViewAllEvents);
    // Reads the context anew on each call, so every check sees the selection of that moment.
    auto rule = [w](int id) { return MainCommands::StateOf(id, w->CommandContext()); };
    EXPECT_FALSE(rule(MainCmd::kModify).enabled);
    EXPECT_FALSE(rule(MainCmd::kDelete).enabled);
    // Row 1 is "off": the list puts 1 April before 2 April.
    List().selectRow(1);
    EXPECT_EQ(w->CommandContext().selectedRows, 1);
    EXPECT_TRUE(rule(MainCmd::kModify).enabled);
    EXPECT_TRUE(rule(MainCmd::kDisable).checked);
    EXPECT_FALSE(rule(MainCmd::kEnable).checked);
    List().selectAll();
    EXPECT_EQ(w->CommandContext().selectedRows, 2);
    EXPECT_FALSE(rule(MainCmd::kModify).enabled);
    EXPECT_TRUE(rule(MainCmd::kDelete).enabled);
    EXPECT_TRUE(rule(MainCmd::kEnable).checked);  // the first selected row's event is enabled
    // Print and Print Preview are always there.
    for (int view = 0; view < kViewCount; ++view) {
        w->ShowView(view);
        EXPECT_TRUE(MainCommands::StateOf(MainCmd::kPrint, w->CommandContext()).enabled) << view;
        EXPECT_TRUE(MainCommands::StateOf(MainCmd::kPrintPreview, w->CommandContext()).enabled) << view;
    }
}

TEST_F(MainWndListsTest, PrintAndPreviewTakeWhatTheWindowShows) {
    for (int i = 0; i < 100; ++i) AddEvent("row " + std::to_string(i), COleDateTime(2027, 3, 10, 13, 0, 0));
    CMainWnd* w = Open();
    const QString pdf = ShotPath(QStringLiteral("MainWnd-print.pdf"));
    int printed = 0;
    // Takes the place of the print dialog: it points the printer at a PDF file and returns true,
    // as if the user had accepted, so the command goes on to print. The counter shows that it was
    // asked once.
    w->Lists()->Printing()->SetPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        ++printed;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    for (int view = 0; view < kViewCount; ++view) {
        w->ShowView(view);
        const CPrintTarget target = w->Lists()->PrintTarget();
        if (IsCalendarView(view)) {
            EXPECT_EQ(target.view, w->CalendarView(view)) << view;
            EXPECT_EQ(target.list, nullptr);
        } else {
            EXPECT_EQ(target.view, nullptr);
            EXPECT_EQ(target.list, view == kViewFind
                                       ? static_cast<CReportListCtrl*>(w->Lists()->FindPane()->ResultList())
                                       : static_cast<CReportListCtrl*>(&List()));
        }
    }
    w->ShowView(kViewMonthly);
    // Without this a PDF from an earlier run would satisfy the check that the file exists.
    QFile::remove(pdf);
    w->OnCommand(MainCmd::kPrint);
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(DefaultPrinter().pageLayout().orientation(), QPageLayout::Landscape);

    w->ShowView(kViewAllEvents);
    w->OnCommand(MainCmd::kPrintPreview);
    QCoreApplication::processEvents();
    CViewPrintPreview* preview = w->Lists()->Printing()->Preview();
    ASSERT_NE(preview, nullptr);
    // The hundred events added above are there to need a second page.
    EXPECT_GE(preview->LastPageCount(), 2);
    // Asking again while the preview is open keeps the same preview instead of making another.
    w->OnCommand(MainCmd::kPrintPreview);
    EXPECT_EQ(w->Lists()->Printing()->Preview(), preview);
    // Closing the calendar window takes its preview with it.
    QPointer<CViewPrintPreview> guard(preview);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
}

}  // namespace
