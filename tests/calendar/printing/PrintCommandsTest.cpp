// Print and Print Preview: the page loop over views and lists, the default printer settings and
// the Monthly view's orientation switches, one preview at a time and what closing it restores.

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <memory>

#include "CalendarFixture.h"
#include "DailyView.h"
#include "EventListModel.h"
#include "EventListView.h"
#include "MonthlyView.h"
#include "PrintCommands.h"
#include "calendar/printing/PrintRecorder.h"
#include "WeekdayView.h"
#include "WeeklyView.h"

namespace {

// Every item box of a view, in a fixed order, to compare layouts.
std::vector<CRect> ItemRects(CBaseView& base) {
    std::vector<CRect> rects;
    // The lambda is generic because the views may return different item types; a rect member is
    // all it needs.
    auto take = [&rects](const auto& items) {
        for (const auto& item : items) rects.push_back(item.rect);
    };
    // The view's real class decides how its items are walked. A view of some other class gives an
    // empty vector, so a caller must check for that before comparing two results.
    if (auto* daily = qobject_cast<CDailyView*>(&base)) {
        for (int slot = 0; slot < 48; ++slot) take(daily->SlotItems(slot));
    } else if (auto* v = qobject_cast<CWeekdayView*>(&base)) {
        for (int row = 0; row < 48; ++row) {
            for (int column = 0; column < 5; ++column) take(v->CellItems(row, column));
        }
    } else if (auto* weekly = qobject_cast<CWeeklyView*>(&base)) {
        for (int day = 0; day < CWeeklyView::kDays; ++day) take(weekly->DayItems(day));
    } else if (auto* monthly = qobject_cast<CMonthlyView*>(&base)) {
        for (int row = 0; row < CMonthlyView::kRows; ++row) {
            for (int column = 0; column < CMonthlyView::kColumns; ++column) take(monthly->CellItems(row, column));
        }
    }
    return rects;
}

// The fixture holds the four views and the event list, and "target" says which of them is showing.
// CPrintCommands gets the target through a callback, so ShowView and ShowList redirect later
// commands without building a new object. A print dialog runner set by the test answers in place
// of the real dialog.
class PrintCommandsTest : public CalendarTest {
protected:
    PrintCommandsTest() {
        // The default printer is shared by all tests, so it is dropped first to keep an earlier
        // test's orientation out. PDF output means that no real printer is needed.
        DeleteDefaultPrinter();
        DefaultPrinter().setOutputFormat(QPrinter::PdfFormat);
        DefaultPrinter().setPageOrientation(QPageLayout::Portrait);
        // The position in this vector is the number that ShowView takes: 0 Daily, 1 Weekday, 2
        // Weekly, 3 Monthly.
        views.push_back(std::make_unique<CDailyView>(services));
        views.push_back(std::make_unique<CWeekdayView>(services));
        views.push_back(std::make_unique<CWeeklyView>());
        views.push_back(std::make_unique<CMonthlyView>());
        list.SetModel(&model);
        // The lambda returns the member as it is at the time of the call, so the fixture has to
        // outlive the commands object.
        commands = std::make_unique<CPrintCommands>(&calendar, [this] { return target; });
        commands->SetApplicationWindow(&clock);
        clock.show();
    }
    ~PrintCommandsTest() override {
        // The commands go first, while the windows, views and list they refer to still exist.
        // Pending window events are then run, and the shared printer is dropped last so that
        // nothing is still using it.
        commands.reset();
        QCoreApplication::processEvents();
        DeleteDefaultPrinter();
    }

    // Many events on every day around "now", so that every view is crowded.
    void Crowd() {
        // 40 days with 14 events each, at 6:00 to 19:00, make 560 events from 25 February to 5
        // April 2027.
        for (int day = 0; day < 40; ++day) {
            for (int hour = 6; hour < 20; ++hour) {
                AddEvent("Busy " + std::to_string(day) + "/" + std::to_string(hour),
                         COleDateTime(2027, 2, 25, hour, 0, 0) + COleDateTimeSpan(double(day)));
            }
        }
    }
    void ShowView(int n) {
        // Starting from an empty target clears the list pointer that ShowList may have left, so
        // exactly one of the two is set.
        target = CPrintTarget();
        target.view = views[n].get();
        SetClientSize(*views[n], 700, 420);
        views[n]->SetDate(now);
    }
    void ShowList() {
        target = CPrintTarget();
        target.list = &list;
        // The rows are taken from the events present now, so a test has to add its events before
        // it calls ShowList.
        model.Fill();
    }
    // The print dialog answers at once, printing to a PDF file; it records the orientation the
    // dialog's printer started with.
    void AnswerPrintDialog(bool print, const QString& pdf) {
        // "print" and "pdf" are captured by value because the runner is kept and called after this
        // function has returned. It stays in place for later Print calls until it is replaced.
        commands->SetPrintDialogRunner([this, print, pdf](QPrinter& printer, QWidget* parent) {
            ++dialogs;
            EXPECT_EQ(parent, &calendar);
            // The orientation is noted before the runner changes anything, so it is the one the
            // dialog was given.
            dialogOrientation = printer.pageLayout().orientation();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return print;
        });
    }
    static int TopLevelPreviews() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Visible windows alone count, so a closed preview that still waits for deletion is
            // left out.
            if (qobject_cast<CViewPrintPreview*>(w) && w->isVisible()) ++n;
        }
        return n;
    }

    QWidget calendar;
    QWidget clock;
    std::vector<std::unique_ptr<CBaseView>> views;
    // The model is declared before the list that uses it and is therefore destroyed after it.
    CEventListModel model;
    CEventListView list{"EventListView", CEventListView::kAllEventsId};
    CPrintTarget target;
    std::unique_ptr<CPrintCommands> commands;
    int dialogs = 0;
    QPageLayout::Orientation dialogOrientation = QPageLayout::Portrait;
};

TEST_F(PrintCommandsTest, ACalendarViewAlwaysPrintsOnePageAndKeepsItsScreenLayout) {
    Crowd();
    for (int n = 0; n < 4; ++n) {
        ShowView(n);
        // Reloading and laying out by hand makes sure that "before" describes the finished screen
        // layout, not one still pending.
        views[n]->ReloadItems();
        views[n]->LayoutItems();
        const std::vector<CRect> before = ItemRects(*views[n]);
        // Two empty vectors would compare equal, so the check below means something only if the
        // view has items.
        ASSERT_FALSE(before.empty()) << n;
        const int scroll = views[n]->ScrollPos();
        CPrintRecorder device(4960, 7016);
        // The third argument is called to start a further page. A view needs a single page, so the
        // result is 1 and the recorder has one page opened.
        EXPECT_EQ(PrintJob::Run(target, device, device.NewPage()), 1) << n;
        EXPECT_EQ(device.opened, 1);
        EXPECT_EQ(device.page, 1);
        EXPECT_TRUE(device.HasText(1, views[n]->GetTitle())) << n;
        // The page has a different size from the 700 by 420 window, so any layout made for it must
        // be undone. Boxes, scroll position and printing flag are all checked against the state
        // before.
        EXPECT_EQ(ItemRects(*views[n]), before) << n;
        EXPECT_EQ(views[n]->ScrollPos(), scroll);
        EXPECT_FALSE(views[n]->IsPrinting());
    }
}

TEST_F(PrintCommandsTest, EveryViewAndTheListPrintToPdfThroughPrint) {
    Crowd();
    const struct {
        // For the views the page count must match exactly. For the list it is a lower limit, as
        // all 560 events have to fit on its pages.
        int view;  // -1: the list
        const char* file;
        int pages;
    } cases[] = {
        {0, "Print-Daily.pdf", 1},   {1, "Print-Weekday.pdf", 1},     {2, "Print-Weekly.pdf", 1},
        {3, "Print-Monthly.pdf", 1}, {-1, "Print-AllEvents.pdf", 12},
    };
    for (const auto& c : cases) {
        if (c.view >= 0)
            ShowView(c.view);
        else
            ShowList();
        const QString pdf = ShotPath(QString::fromLatin1(c.file));
        // A file left from an earlier run would pass the checks below, so it is removed first.
        QFile::remove(pdf);
        AnswerPrintDialog(true, pdf);
        const int pages = commands->Print();
        if (c.view >= 0)
            EXPECT_EQ(pages, c.pages) << c.file;
        else
            EXPECT_GE(pages, c.pages) << c.file;
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        EXPECT_TRUE(file.read(5) == "%PDF-");
        // The file is closed before another process opens it for rendering.
        file.close();
        QProcess render;
        // This renders pages 1 and 2 as PNG images at 50 dpi for looking at. The last argument is
        // the output name, which is the path without its four characters ".pdf". No check depends
        // on the result, so the test also passes where the tool is not installed.
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                      QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), pdf, pdf.left(pdf.size() - 4)});
        render.waitForFinished(30000);
    }
    EXPECT_EQ(dialogs, 5);
}

TEST_F(PrintCommandsTest, PrintWithoutATargetOrWithTheDialogCancelledPrintsNothing) {
    AnswerPrintDialog(true, ShotPath(QStringLiteral("Print-none.pdf")));
    // The target is still empty here, so Print gives -1 before any dialog comes up. A cancelled
    // dialog gives the same -1, and the dialog count is what tells the two apart.
    EXPECT_EQ(commands->Print(), -1);
    EXPECT_EQ(dialogs, 0);

    ShowView(0);
    const QString pdf = ShotPath(QStringLiteral("Print-cancelled.pdf"));
    QFile::remove(pdf);
    AnswerPrintDialog(false, pdf);
    EXPECT_EQ(commands->Print(), -1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintCommandsTest, PrintingTheMonthlyViewSwitchesTheDefaultOrientation) {
    ShowView(3);
    // The dialog starts from the printer's own defaults, whatever the default settings say.
    DefaultPrinter().setPageOrientation(QPageLayout::Landscape);
    AnswerPrintDialog(false, ShotPath(QStringLiteral("Print-monthly-cancel.pdf")));
    EXPECT_EQ(commands->Print(), -1);
    EXPECT_EQ(dialogOrientation, QPageLayout::Portrait);
    EXPECT_EQ(DefaultPrinter().pageLayout().orientation(), QPageLayout::Portrait);  // cancelled: stays

    AnswerPrintDialog(true, ShotPath(QStringLiteral("Print-monthly.pdf")));
    EXPECT_EQ(commands->Print(), 1);
    EXPECT_EQ(DefaultPrinter().pageLayout().orientation(), QPageLayout::Landscape);

    // Other views leave the default settings alone.
    ShowView(2);
    // The runner set above is still in place and accepts, so this is a completed print of the
    // Weekly view that must leave landscape as it was.
    EXPECT_EQ(commands->Print(), 1);
    EXPECT_EQ(DefaultPrinter().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(PrintCommandsTest, ASecondPreviewOnlyRaisesTheFirst) {
    ShowView(0);
    EXPECT_FALSE(commands->IsPreviewOpen());
    commands->PrintPreview();
    // The preview renders its pages while events are processed, so the page count is read after
    // this.
    QCoreApplication::processEvents();
    CViewPrintPreview* first = commands->Preview();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(commands->IsPreviewOpen());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Orlenta - Preview"));
    EXPECT_TRUE(first->isMaximized() || first->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(first->LastPageCount(), 1);
    EXPECT_FALSE(clock.isVisible());  // the application's window hides behind the preview

    commands->PrintPreview();
    QCoreApplication::processEvents();
    // The same pointer and a single visible window together show that no second preview was made.
    EXPECT_EQ(commands->Preview(), first);
    EXPECT_EQ(TopLevelPreviews(), 1);
}

TEST_F(PrintCommandsTest, ClosingThePreviewRestoresTheWindowAndAllowsANewOne) {
    ShowView(1);
    commands->PrintPreview();
    QCoreApplication::processEvents();
    // A QPointer turns null when its object is deleted, which a plain pointer could not show once
    // the window is gone.
    QPointer<CViewPrintPreview> first = commands->Preview();
    ASSERT_TRUE(first);
    first->close();
    QCoreApplication::processEvents();
    // processEvents does not carry out a deleteLater posted at the same event loop level, so the
    // deferred deletion is delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(commands->IsPreviewOpen());
    EXPECT_TRUE(clock.isVisible());
    EXPECT_FALSE(first);  // the preview window is gone

    commands->PrintPreview();
    QCoreApplication::processEvents();
    ASSERT_TRUE(commands->IsPreviewOpen());
    EXPECT_EQ(TopLevelPreviews(), 1);

    // A window the user keeps hidden is not shown by closing the preview.
    commands->Preview()->reject();
    QCoreApplication::processEvents();
    // The hide has to come after the preview has closed, because closing it brings this window
    // back.
    clock.hide();
    commands->PrintPreview();
    QCoreApplication::processEvents();
    commands->Preview()->reject();
    QCoreApplication::processEvents();
    EXPECT_FALSE(clock.isVisible());
    EXPECT_FALSE(commands->IsPreviewOpen());
}

TEST_F(PrintCommandsTest, PreviewingTheMonthlyViewLaysItOutForLandscape) {
    ShowView(3);
    commands->PrintPreview();
    QCoreApplication::processEvents();
    ASSERT_TRUE(commands->IsPreviewOpen());
    EXPECT_EQ(commands->Preview()->PreviewPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    // A fixed size makes the saved picture independent of the screen, since the preview opens
    // maximised.
    commands->Preview()->resize(1000, 700);
    QCoreApplication::processEvents();
    commands->Preview()->grab().save(ShotPath(QStringLiteral("Preview-Monthly.png")));
    // The default settings are back at portrait once the preview has started.
    EXPECT_EQ(DefaultPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    // The open preview must be closed first, or the next PrintPreview call would just raise it.
    // The Daily preview then checks that landscape does not carry over from the Monthly one.
    commands->Preview()->reject();
    QCoreApplication::processEvents();

    ShowView(0);
    commands->PrintPreview();
    QCoreApplication::processEvents();
    EXPECT_EQ(commands->Preview()->PreviewPrinter().pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(PrintCommandsTest, ThePreviewPrintsWhatTheWindowShowsAtEachRendering) {
    // 120 rows are enough to need more than one page, so the count of 1 further down can come from
    // nothing but the changed target.
    for (int i = 0; i < 120; ++i) AddEvent("Row " + std::to_string(i), COleDateTime(2027, 4, 1, 9, 0, 0));
    ShowList();
    commands->PrintPreview();
    QCoreApplication::processEvents();
    CViewPrintPreview* preview = commands->Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_GE(preview->LastPageCount(), 2);

    // What the preview's Print button does: its printer gets the target shown at that moment.
    ShowView(2);
    const QString pdf = ShotPath(QStringLiteral("Preview-print.pdf"));
    QFile::remove(pdf);
    QPrinter paper(QPrinter::HighResolution);
    paper.setOutputFormat(QPrinter::PdfFormat);
    paper.setOutputFileName(pdf);
    // Emitting the signal makes the preview render to the given printer. The Weekly view has
    // replaced the list in the meantime, so one page is printed although the preview was opened
    // for a list.
    emit preview->paintRequested(&paper);
    EXPECT_EQ(preview->LastPageCount(), 1);
    EXPECT_TRUE(QFile::exists(pdf));
}

using PrintJobTest = CalendarTest;

TEST_F(PrintJobTest, AFailedPageEndStopsTheLoop) {
    QWidget owner;
    CEventListModel model;
    CEventListView list("EventListView", CEventListView::kAllEventsId, &owner);
    list.SetModel(&model);
    // The rows are bare ids with no events behind them. It is their number that matters: 200 rows
    // need at least three pages on this small device.
    for (uint32_t id = 1; id <= 200; ++id) model.AppendRow(id);
    CPrintTarget target;
    target.list = &list;
    CPrintRecorder device(565, 800);
    int asked = 0;
    // The callback returns true on its first call (1 < 2) and false on its second (2 < 2). A page
    // that cannot be started makes the whole run return -1, not the number of pages already
    // printed.
    EXPECT_EQ(PrintJob::Run(target, device, [&asked] { return ++asked < 2; }), -1);
    EXPECT_EQ(asked, 2);  // pages 1 and 2 printed, page 3 could not start
    // An empty target gives -1 as well, even though this callback would allow any number of pages.
    EXPECT_EQ(PrintJob::Run(CPrintTarget(), device, [] { return true; }), -1);
}

}  // namespace
