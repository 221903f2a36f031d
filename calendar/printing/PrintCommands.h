#pragma once
// Print and Print Preview of whatever the calendar window shows: a calendar view prints as one
// framed page, a list as a paginated table. Print asks the print dialog for a printer and runs the
// page loop itself; Print Preview opens one preview window at a time, which asks the window for
// its print target afresh at each rendering. The application's default printer settings (one
// printer for the whole run) start every preview; printing the Monthly view switches their
// orientation.

#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <functional>

class QPagedPaintDevice;
class QPaintDevice;
class QPrinter;
class CBaseView;
class CReportListCtrl;

// What a print or preview prints.
struct CPrintTarget {
    CBaseView* view = nullptr;  // a calendar view: one framed page
    CReportListCtrl* list = nullptr;  // otherwise a list: as many pages as its rows need

    bool IsNull() const { return !view && !list; }
    // The Monthly view, whose page is laid out for landscape paper.
    bool IsMonthly() const;
};

namespace PrintJob {

// The page loop on device: the target's begin hook, one page per page number (newPage starts
// every page after the first; a false answer stops the loop), the end hook. The device is opened
// at the first page only, so a target without pages leaves it untouched. Returns the number of
// pages printed, or -1 when the device could not be opened or a page could not be finished.
int Run(const CPrintTarget& target, QPaintDevice& device, const std::function<bool()>& newPage, bool preview = false);
// The same on a printer or PDF writer; a print that fails part way is aborted on a printer.
int Run(const CPrintTarget& target, QPagedPaintDevice& device, bool preview = false);

}  // namespace PrintJob

// The application's default printer settings, made on first use and kept for the whole run.
QPrinter& DefaultPrinter();
// Frees them (exit sequence, tests); the next DefaultPrinter() makes them anew.
void DeleteDefaultPrinter();
// False when there is no printer to keep settings for (no printer installed).
bool HasDefaultPrinter();
// Sets the orientation of the default printer settings; nothing without a default printer.
void SetDefaultPrinterOrientation(QPageLayout::Orientation orientation);
// Copies a printer's settings (printer or output file, page layout, copies, colour, duplex) to
// another printer.
void CopyPrinterSettings(const QPrinter& from, QPrinter& to);

// The preview window: forwards every rendering to the print target the calendar window names at
// that moment, and its Print button prints that target. It hides the application's main window
// (the clock) while it is open and shows it again afterwards, if it was shown.
class CViewPrintPreview : public QPrintPreviewDialog {
    Q_OBJECT

public:
    using TargetSource = std::function<CPrintTarget()>;

    // settings: what the preview's printer starts from (copied, so that the preview can change
    // its own printer without touching them). restoreWindow may be null.
    CViewPrintPreview(const QPrinter& settings, TargetSource source, QWidget* restoreWindow, QWidget* parent);
    ~CViewPrintPreview() override;

    QPrinter& PreviewPrinter() { return *m_printer; }
    // Pages the latest rendering drew (-1 when it failed).
    int LastPageCount() const { return m_lastPages; }
    // Ends the preview: shows the restore window again if it was shown, tells the calendar
    // window, and deletes the preview window. Runs once, whether the preview was closed, printed
    // from or destroyed with the calendar window.
    void OnEndPrintPreview();

signals:
    void previewEnded();

private:
    void Render(QPrinter* printer);
    void EndPreview(bool deleteWindow);

    QPrinter* m_printer;  // owned through a child object, deleted after the dialog's own parts
    TargetSource m_source;
    QPointer<QWidget> m_restoreWindow;
    bool m_restoreWasVisible = false;
    bool m_ended = false;
    int m_lastPages = 0;
};

// The calendar window's Print and Print Preview commands.
class CPrintCommands : public QObject {
    Q_OBJECT

public:
    using TargetSource = CViewPrintPreview::TargetSource;
    // Shows the print dialog on a fresh printer; true when the user chose to print.
    using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;

    // calendar owns the commands and is the dialogs' parent; source names the print target.
    CPrintCommands(QWidget* calendar, TargetSource source);
    ~CPrintCommands() override;

    // Print: the print dialog, then every page of the target on the chosen printer. Returns the
    // pages printed; -1 when there was no target, the dialog was cancelled or printing failed.
    int Print();
    // Print Preview: brings an open preview forward, or opens one.
    void PrintPreview();
    bool IsPreviewOpen() const { return m_preview != nullptr; }
    CViewPrintPreview* Preview() const { return m_preview; }

    // The window hidden while a preview is open: the application's clock window; none unless set.
    void SetApplicationWindow(QWidget* window) { m_appWindow = window; }
    // Replaces the print dialog (tests); an empty function restores it.
    void SetPrintDialogRunner(PrintDialogRunner runner) { m_dialogRunner = std::move(runner); }

private:
    QWidget* m_calendar;
    TargetSource m_source;
    QPointer<CViewPrintPreview> m_preview;
    QPointer<QWidget> m_appWindow;
    PrintDialogRunner m_dialogRunner;
};
