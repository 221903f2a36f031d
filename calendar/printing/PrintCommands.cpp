#include "PrintCommands.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

#include "BaseView.h"
#include "MonthlyView.h"
#include "ReportListCtrl.h"
#include "UiStrings.h"

namespace {

std::unique_ptr<QPrinter> g_defaultPrinter;

// The print dialog: every page, no selection, no page numbers. It keeps printing to a PDF file,
// which is how a Linux desktop without a printer prints at all.
bool RunPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    return dialog.exec() == QDialog::Accepted;
}

// The three print hooks of a view or a list, with one painter for the whole job. A view's begin
// and end hooks get the painter before the device is opened and after it is closed; they draw
// nothing.
void BeginPrinting(const CPrintTarget& target, QPainter& painter, QPaintDevice& device, CPrintInfo& info) {
    if (target.view)
        target.view->OnBeginPrinting(painter, info);
    else if (target.list)
        target.list->OnBeginPrinting(device, info);
}

void PrintPage(const CPrintTarget& target, QPainter& painter, CPrintInfo& info) {
    if (target.view)
        target.view->OnPrint(painter, info);
    else if (target.list)
        target.list->OnPrint(painter, info);
}

void EndPrinting(const CPrintTarget& target, QPainter& painter, CPrintInfo& info) {
    if (target.view)
        target.view->OnEndPrinting(painter, info);
    else if (target.list)
        target.list->OnEndPrinting(info);
}

}  // namespace

bool CPrintTarget::IsMonthly() const { return qobject_cast<const CMonthlyView*>(view) != nullptr; }

// --- The page loop ---

int PrintJob::Run(const CPrintTarget& target, QPaintDevice& device, const std::function<bool()>& newPage,
                  bool preview) {
    if (target.IsNull()) return -1;
    CPrintInfo info;
    info.preview = preview;
    QPainter painter;
    BeginPrinting(target, painter, device, info);
    int printed = 0;
    bool ok = true;
    for (int page = info.minPage; page <= info.maxPage; ++page) {
        // Opening the device starts the document and its first page.
        if (page == info.minPage ? !painter.begin(&device) : !newPage()) {
            ok = false;
            break;
        }
        info.currentPage = page;
        PrintPage(target, painter, info);
        ++printed;
    }
    EndPrinting(target, painter, info);
    if (painter.isActive() && !painter.end()) ok = false;
    return ok ? printed : -1;
}

int PrintJob::Run(const CPrintTarget& target, QPagedPaintDevice& device, bool preview) {
    const int pages = Run(
        target, static_cast<QPaintDevice&>(device), [&device] { return device.newPage(); }, preview);
    if (pages < 0) {
        if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->abort();
    }
    return pages;
}

// --- The default printer settings ---

QPrinter& DefaultPrinter() {
    if (!g_defaultPrinter) g_defaultPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *g_defaultPrinter;
}

void DeleteDefaultPrinter() { g_defaultPrinter.reset(); }

bool HasDefaultPrinter() { return DefaultPrinter().isValid(); }

void SetDefaultPrinterOrientation(QPageLayout::Orientation orientation) {
    if (!HasDefaultPrinter()) return;
    DefaultPrinter().setPageOrientation(orientation);
}

void CopyPrinterSettings(const QPrinter& from, QPrinter& to) {
    to.setOutputFormat(from.outputFormat());
    if (from.outputFormat() == QPrinter::NativeFormat) {
        to.setPrinterName(from.printerName());
    } else {
        to.setResolution(from.resolution());
    }
    // An empty file name would switch the copy back to the native format.
    if (!from.outputFileName().isEmpty()) to.setOutputFileName(from.outputFileName());
    to.setPageLayout(from.pageLayout());
    to.setFullPage(from.fullPage());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
    to.setDocName(from.docName());
}

// --- The preview window ---

namespace {

// The preview's printer comes before the dialog that shows it, so it is made first.
QPrinter* PreviewPrinterFrom(const QPrinter& settings) {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    CopyPrinterSettings(settings, *printer);
    return printer;
}

// Deletes the preview's printer with the last of the preview's children, after the print dialog
// and the preview widget that use it are gone.
class CPrinterKeeper : public QObject {
public:
    CPrinterKeeper(QPrinter* printer, QObject* parent) : QObject(parent), m_printer(printer) {}

private:
    std::unique_ptr<QPrinter> m_printer;
};

}  // namespace

CViewPrintPreview::CViewPrintPreview(const QPrinter& settings, TargetSource source, QWidget* restoreWindow,
                                     QWidget* parent)
    : QPrintPreviewDialog(PreviewPrinterFrom(settings), parent, Qt::Window),
      m_printer(printer()),
      m_source(std::move(source)),
      m_restoreWindow(restoreWindow) {
    new CPrinterKeeper(m_printer, this);
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(UiStrings::Load(IDS_PREVIEW_TITLE));
    setModal(false);
    if (m_restoreWindow) {
        m_restoreWasVisible = m_restoreWindow->isVisible();
        m_restoreWindow->hide();
    }
    connect(this, &QPrintPreviewDialog::paintRequested, this, &CViewPrintPreview::Render);
    connect(this, &QDialog::finished, this, &CViewPrintPreview::OnEndPrintPreview);
}

CViewPrintPreview::~CViewPrintPreview() { EndPreview(false); }

void CViewPrintPreview::Render(QPrinter* printer) {
    m_lastPages = PrintJob::Run(m_source ? m_source() : CPrintTarget(), *printer, true);
}

void CViewPrintPreview::OnEndPrintPreview() { EndPreview(true); }

void CViewPrintPreview::EndPreview(bool deleteWindow) {
    if (m_ended) return;
    m_ended = true;
    // A clock the user keeps hidden stays hidden.
    if (m_restoreWindow && m_restoreWasVisible) m_restoreWindow->show();
    emit previewEnded();
    if (deleteWindow) deleteLater();
}

// --- The commands ---

CPrintCommands::CPrintCommands(QWidget* calendar, TargetSource source)
    : QObject(calendar), m_calendar(calendar), m_source(std::move(source)) {}

CPrintCommands::~CPrintCommands() {
    // A preview outlives its calendar window only until here.
    if (m_preview) delete m_preview.data();
}

int CPrintCommands::Print() {
    const CPrintTarget target = m_source ? m_source() : CPrintTarget();
    if (target.IsNull()) return -1;
    const bool monthly = target.IsMonthly();
    if (monthly) SetDefaultPrinterOrientation(QPageLayout::Portrait);

    // The dialog starts from the printer's own defaults, not from the default settings.
    QPrinter printer(QPrinter::HighResolution);
    const bool chosen = m_dialogRunner ? m_dialogRunner(printer, m_calendar) : RunPrintDialog(printer, m_calendar);
    if (!chosen) return -1;
    printer.setDocName(QString());
    const int pages = PrintJob::Run(target, printer);
    // A calendar view always has its page, so the document was started unless printing failed.
    if (monthly && pages > 0) SetDefaultPrinterOrientation(QPageLayout::Landscape);
    return pages;
}

void CPrintCommands::PrintPreview() {
    if (m_preview) {
        m_preview->raise();
        m_preview->activateWindow();
        return;
    }
    const bool monthly = m_source && m_source().IsMonthly();
    if (monthly) SetDefaultPrinterOrientation(QPageLayout::Landscape);
    auto* preview = new CViewPrintPreview(DefaultPrinter(), m_source, m_appWindow, m_calendar);
    m_preview = preview;
    connect(preview, &CViewPrintPreview::previewEnded, this, [this, preview] {
        if (m_preview == preview) m_preview = nullptr;
    });
    preview->showMaximized();
    if (monthly) SetDefaultPrinterOrientation(QPageLayout::Portrait);
}
