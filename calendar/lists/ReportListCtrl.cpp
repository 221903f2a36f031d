/*
 * Draws a table as a report list, on screen and on paper, from the texts, colours and icons its
 * Get methods supply. On screen each cell goes from the delegate to DrawItem, with text widths and
 * the current row's colour cached along the way. Column widths are fitted to the visible rows
 * once, when the list is visible and has rows, and are then left alone. For paper, OnBeginPrinting
 * measures the fonts and counts the pages, OnPrint draws the page named by currentPage, and
 * OnEndPrinting ends the job; OnPrint draws nothing outside that pair.
 */
#include "ReportListCtrl.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdint>

#include "TypeIcons.h"
#include "UiStrings.h"

namespace {

// The cell texts measured on screen are kept up to this many; then the store starts afresh.
constexpr int kMaxTextWidths = 4096;

// Every cell goes through the list's DrawItem, so that the list, not the style, decides how a
// row looks (the owner-drawn rows of a report list).
class CReportRowDelegate : public QStyledItemDelegate {
public:
    // The list is also the delegate's Qt parent, so it deletes the delegate and m_list stays valid
    // for the delegate's life.
    explicit CReportRowDelegate(CReportListCtrl* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        m_list->DrawItem(*painter, option.rect, index.row(), index.column(), selected);
    }

private:
    CReportListCtrl* m_list;
};

// The size is set in pixels, not points, so that it does not depend on the printer's resolution;
// the transform in OnPrint turns those pixels into page units.
QFont PrintFont(int emHeight) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(emHeight);
    font.setWeight(QFont::Normal);
    return font;
}

}  // namespace

CReportListCtrl::CReportListCtrl(const char* objectName, int controlId, QWidget* parent)
    : QTableView(parent), m_controlId(controlId) {
    setObjectName(QString::fromLatin1(objectName));
    // A child hidden explicitly stays hidden when its parent is shown, so the owner has to show
    // the list itself.
    hide();
    setFrameShape(QFrame::NoFrame);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With Qt's sorting on, the view would sort the model by itself on a header click. Here the
    // click only comes out as columnClicked, and the receiver does the sorting.
    setSortingEnabled(false);
    setWordWrap(false);
    setItemDelegate(new CReportRowDelegate(this));

    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);

    QHeaderView* rows = verticalHeader();
    rows->hide();
    // Lifts the style's own minimum, which could otherwise make rows higher than the size set
    // below.
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // A row is at least as high as its icons, and the grid line below them stays clear of them.
    rows->setDefaultSectionSize(std::max(kIconSize, fontMetrics().height()) + 2);

    QHeaderView* header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    connect(header, &QHeaderView::sectionClicked, this, &CReportListCtrl::columnClicked);
    // A column the user sizes keeps its width: the list fits no more.
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int) {
        // Only a user's drag may count as sizing. SetColumns and FitColumns raise the flag around
        // their own changes, and a Rest column is passed over because it stretches whenever
        // another column or the window changes.
        if (m_sizingColumns || section < 0 || section >= static_cast<int>(m_columns.size())) return;
        if (m_columns[size_t(section)].fit != Column::Fit::Rest) m_columnsFitted = true;
    });
}

CReportListCtrl::~CReportListCtrl() = default;

void CReportListCtrl::SetColumns(std::vector<Column> columns) {
    m_columns = std::move(columns);
    // The header has its sections once a model is set; setModel calls this again then.
    QHeaderView* header = horizontalHeader();
    m_sizingColumns = true;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const int section = static_cast<int>(i);
        // Before a model is set the header has no sections, so the loop ends at once and the
        // columns are merely remembered.
        if (section >= header->count()) break;
        const bool rest = m_columns[i].fit == Column::Fit::Rest;
        header->setSectionResizeMode(section, rest ? QHeaderView::Stretch : QHeaderView::Interactive);
        if (!rest) header->resizeSection(section, m_columns[i].screenWidth);
    }
    m_sizingColumns = false;
}

// The base call comes first because it gives the header the sections that SetColumns then sizes.
// The unique connections keep a repeated call with the same model from fitting twice per change.
void CReportListCtrl::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    SetColumns(m_columns);
    if (!model) return;
    connect(model, &QAbstractItemModel::modelReset, this, &CReportListCtrl::FitColumnsOnce, Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CReportListCtrl::FitColumnsOnce, Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::layoutChanged, this, &CReportListCtrl::FitColumnsOnce, Qt::UniqueConnection);
}

void CReportListCtrl::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // Rows that arrived while the list was hidden were not fitted, so showing it tries again.
    FitColumnsOnce();
}

int CReportListCtrl::TextWidth(QPainter& painter, const QString& text) const {
    // The store is keyed by text alone, so it holds widths for the screen font only; a painter on
    // another device has its own metrics and is measured directly.
    if (painter.device() != viewport()) return painter.fontMetrics().horizontalAdvance(text);
    auto found = m_textWidths.constFind(text);
    if (found == m_textWidths.constEnd()) {
        // Clearing invalidates the iterator found, which the insert below then sets anew.
        if (m_textWidths.size() >= kMaxTextWidths) m_textWidths.clear();
        found = m_textWidths.insert(text, painter.fontMetrics().horizontalAdvance(text));
    }
    return *found;
}

QColor CReportListCtrl::RowTextColour(int row) const {
    // Outside paintEvent the stored colour may be stale, so the row is asked afresh.
    if (!m_painting) return GetRowTextColor(row);
    if (row != m_colourRow) {
        m_colourRow = row;
        m_rowColour = GetRowTextColor(row);
    }
    return m_rowColour;
}

void CReportListCtrl::paintEvent(QPaintEvent* event) {
    // The cells are painted row by row: each row's colour is looked up once, not once per cell.
    m_painting = true;
    // No row has the number -1, so the first cell painted looks its colour up again and a change
    // since the last paint is seen.
    m_colourRow = -1;
    QTableView::paintEvent(event);
    m_painting = false;
}

void CReportListCtrl::changeEvent(QEvent* event) {
    // Widths measured in the old font no longer hold.
    if (event->type() == QEvent::FontChange) m_textWidths.clear();
    QTableView::changeEvent(event);
}

void CReportListCtrl::FitColumnsOnce() {
    // A hidden list may not have its final size yet, and the widths depend on the viewport.
    if (m_columnsFitted || !isVisible()) return;
    FitColumns();
}

void CReportListCtrl::FitColumns() {
    QHeaderView* header = horizontalHeader();
    const int count = std::min(static_cast<int>(m_columns.size()), header->count());
    if (count == 0) return;
    const int rows = RowCount();

    // What each column needs: its header, and the texts of the rows in view (the texts are made
    // on demand, so only those are looked at, as a list control sizes a column to its content).
    std::vector<int> least(size_t(count), 0);
    std::vector<int> want(size_t(count), 0);
    for (int c = 0; c < count; ++c) least[size_t(c)] = want[size_t(c)] = header->sectionSizeHint(c);
    const QFontMetrics metrics(font());
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    // rowAt gives -1 when no row lies at the top, as in an empty list; the loop then starts at 0
    // and ends at once. The extra row in last takes in one that is partly visible: a height of 210
    // with rows of 20 gives 11 rows.
    const int first = std::max(0, rowAt(0));
    const int last = std::min(rows, first + viewport()->height() / rowHeight + 1);
    for (int row = first; row < last; ++row) {
        for (int c = 0; c < count; ++c) {
            if (m_columns[size_t(c)].fit == Column::Fit::Rest) continue;
            const int icons = c == 0 ? kIconColumnText : 0;
            // This adds up the same offsets that DrawItem uses, plus a right margin. If the two
            // drift apart, texts in fitted columns are elided or leave a gap.
            const int width = icons + kTextIndent + metrics.horizontalAdvance(GetCellText(row, c)) + kTextRightMargin;
            want[size_t(c)] = std::max(want[size_t(c)], width);
        }
    }

    // The Narrowable columns share what the others leave of the room, the Rest column's minimum
    // kept: the widest are cut to a common width, none below its header.
    int budget = viewport()->width() - kRestMinimumWidth;
    int widest = 0;
    for (int c = 0; c < count; ++c) {
        const Column::Fit fit = m_columns[size_t(c)].fit;
        if (fit == Column::Fit::Content) budget -= want[size_t(c)];
        if (fit == Column::Fit::Narrowable) widest = std::max(widest, want[size_t(c)]);
    }
    // The header's width wins over the cap, so a column can end up wider than cap.
    auto widthAt = [&](int c, int cap) { return std::max(least[size_t(c)], std::min(want[size_t(c)], cap)); };
    auto totalAt = [&](int cap) {
        int total = 0;
        for (int c = 0; c < count; ++c) {
            if (m_columns[size_t(c)].fit == Column::Fit::Narrowable) total += widthAt(c, cap);
        }
        return total;
    };
    int cap = widest;
    // totalAt never falls as cap grows, so a binary search finds the largest cap that fits. With
    // 300 left and two columns wanting 250 and 120, the cap becomes 180: the first is cut to 180,
    // the second keeps 120. If even the headers do not fit, the cap ends at 0 and each column gets
    // its header width.
    if (totalAt(cap) > budget) {
        int low = 0;
        int high = widest;
        while (low < high) {
            // Rounded up, because low = mid must make progress: with low 4 and high 5, rounding
            // down would give 4 for ever.
            const int mid = (low + high + 1) / 2;
            if (totalAt(mid) <= budget)
                low = mid;
            else
                high = mid - 1;
        }
        cap = low;
    }

    m_sizingColumns = true;
    for (int c = 0; c < count; ++c) {
        const Column::Fit fit = m_columns[size_t(c)].fit;
        if (fit == Column::Fit::Rest) continue;
        header->resizeSection(c, fit == Column::Fit::Narrowable ? widthAt(c, cap) : want[size_t(c)]);
    }
    m_sizingColumns = false;
    // Until there are rows the columns only know their headers: they are fitted again then.
    if (rows > 0) m_columnsFitted = true;
}

void CReportListCtrl::GetRowIcons(int, int& statusIcon, int& typeIcon, int& extraIcon) const {
    statusIcon = 1;
    typeIcon = 0;
    extraIcon = 3;
}

QString CReportListCtrl::GetCellText(int, int) const { return QString(); }

QColor CReportListCtrl::GetRowTextColor(int) const { return Qt::black; }

void CReportListCtrl::DrawItem(QPainter& painter, const QRect& rect, int row, int column, bool selected) const {
    painter.save();
    // The active colour is used even when the list has lost the focus, so a selection looks the
    // same either way.
    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    const QColor text = selected ? QColor(Qt::white) : RowTextColour(row);
    painter.fillRect(rect, selected ? highlight : QColor(Qt::white));
    painter.setClipRect(rect, Qt::IntersectClip);

    QRect textBox = rect;
    if (column == 0) {
        // An icon number of -1 means that no icon is drawn.
        int status = -1, type = -1, extra = -1;
        GetRowIcons(row, status, type, extra);
        const int top = rect.top();
        const int left = rect.left();
        if (status != -1) StatusIcon(status).paint(&painter, QRect(left, top, kIconSize, kIconSize));
        if (type != -1) TypeIconSmall(type).paint(&painter, QRect(left + kIconStep, top, kIconSize, kIconSize));
        if (extra != -1) StatusIcon(extra).paint(&painter, QRect(left + 2 * kIconStep, top, kIconSize, kIconSize));
        // The text starts behind the room for three icons even when some are absent, so the texts
        // of the column line up.
        textBox.setLeft(left + kIconColumnText);
    }
    textBox.setLeft(textBox.left() + kTextIndent);
    painter.setPen(text);
    painter.setFont(font());
    const QString cell = GetCellText(row, column);
    // A column narrower than its icons and indent would give a negative width.
    const int room = std::max(0, textBox.width());
    const QString shown =
        TextWidth(painter, cell) <= room ? cell : painter.fontMetrics().elidedText(cell, Qt::ElideRight, room);
    // One line, vertically centred: drawn at its baseline, which spares the text layout that a
    // drawing into a box runs for every cell.
    const QFontMetricsF metrics(painter.font(), painter.device());
    // For a box 20 high and a font of height 14 and ascent 11, the baseline lies 3 + 11 = 14 below
    // the top.
    const qreal baseline = textBox.top() + (textBox.height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPointF(textBox.left(), baseline), shown);
    painter.restore();
}

// Each "%d" takes the next value in turn: "%d / %d" with {2, 5} gives "2 / 5". A "%d" left without
// a value stays as text, and surplus values are ignored.
QString CReportListCtrl::FormatNumbers(const QString& pattern, std::initializer_list<int> values) {
    QString out;
    auto value = values.begin();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == QLatin1Char('%') && i + 1 < pattern.size() && pattern[i + 1] == QLatin1Char('d') &&
            value != values.end()) {
            out += QString::number(*value++);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

int CReportListCtrl::RowCount() const { return model() ? model()->rowCount() : 0; }

std::vector<int> CReportListCtrl::SelectedRows() const {
    std::vector<int> rows;
    if (!selectionModel()) return rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
    // The selection model promises no order; callers may rely on ascending rows, with the topmost
    // first.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CReportListCtrl::RedrawRow(int row) {
    if (!model() || row < 0 || row >= model()->rowCount()) return;
    const QRect first = visualRect(model()->index(row, 0));
    // The whole width is redrawn since a change can touch any column, and the extra pixel takes in
    // the grid line below the row.
    viewport()->update(QRect(0, first.top(), viewport()->width(), first.height() + 1));
}

void CReportListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    // Sent for a double click on empty space too, so receivers must check the selection
    // themselves.
    if (event->button() == Qt::LeftButton) emit listDoubleClicked();
}

void CReportListCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // The position is relative to the list itself, not to its viewport, which starts below the
    // header; a receiver must map it back through the list.
    emit customContextMenuRequested(mapFromGlobal(event->globalPos()));
    event->accept();
}

// --- Printing ---

void CReportListCtrl::OnBeginPrinting(const QPaintDevice& device, CPrintInfo& info) {
    // Everything measured here is fixed for the whole job, and OnPrint relies on it for each page.
    m_printing = true;
    m_smallFont = PrintFont(kSmallPrintFont);
    m_largeFont = PrintFont(kLargePrintFont);
    const QString sample = QString::fromLatin1(kMeasureSample);
    const int sampleLength = static_cast<int>(sample.size());
    // The metrics of the printer's own fonts; the page's mapping scales them to page units.
    QPaintDevice& target = const_cast<QPaintDevice&>(device);
    const QFontMetrics small(m_smallFont, &target);
    m_smallCharWidth = small.horizontalAdvance(sample) / sampleLength;
    m_smallLineHeight = small.height();
    const QFontMetrics large(m_largeFont, &target);
    m_largeCharWidth = large.horizontalAdvance(sample) / sampleLength;
    m_largeLineHeight = large.height();

    m_deviceWidth = device.width();
    m_deviceHeight = device.height();
    // The page height follows the device's proportions, so both axes scale alike: for a page 800
    // units wide, a device of 4000 by 6000 gives 1200. The product is taken in 64 bits because it
    // could overflow an int at high resolutions.
    m_pageHeight = m_deviceWidth > 0 ? static_cast<int>(int64_t(kPageWidth) * m_deviceHeight / m_deviceWidth) : 0;
    const int rowHeight = PrintRowHeight();
    // A page too short for a single row still takes one, so that the count stays finite.
    m_rowsPerPage = std::max(1, (m_pageHeight - rowHeight - 80) / rowHeight);
    const int rows = RowCount();
    // Rounded up, so a part-filled last page counts: 120 rows at 55 a page make 3 pages. An empty
    // list gives 0.
    info.maxPage = (rows + m_rowsPerPage - 1) / m_rowsPerPage;
    info.currentPage = 1;
}

void CReportListCtrl::TextOut(QPainter& painter, int x, int y, const QString& text) {
    // drawText places the baseline at the point, so adding the ascent makes y the top of the text.
    painter.drawText(QPointF(x, y + painter.fontMetrics().ascent()), text);
}

void CReportListCtrl::OnPrint(QPainter& painter, CPrintInfo& info) {
    if (!m_printing || m_deviceWidth <= 0 || m_pageHeight <= 0) return;
    const int h = m_pageHeight;
    const int rowHeight = PrintRowHeight();

    painter.save();
    // From here to the last restore all coordinates are page units, whatever the device's
    // resolution. The check above keeps h from being zero in this division.
    painter.setWorldTransform(QTransform::fromScale(double(m_deviceWidth) / kPageWidth, double(m_deviceHeight) / h));
    const QPen pen(Qt::black);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(m_smallFont);

    // Page header. The small font's line height places the title, though the large font draws it.
    painter.save();
    painter.setFont(m_largeFont);
    TextOut(painter, 45, 27 - m_smallLineHeight / 2, UiStrings::Load(IDS_EVENTS_LIST));
    painter.drawLine(kTableLeft, kHeaderBottom, kTableRight, kHeaderBottom);
    painter.restore();

    // Column header row.
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBrush(QColor(kHeaderColor));
    painter.drawRect(QRect(kTableLeft, kHeaderBottom, kTableRight - kTableLeft, rowHeight));
    painter.setBrush(Qt::NoBrush);
    int x = kTableLeft;
    for (const Column& column : m_columns) {
        TextOut(painter, x + 2, kHeaderBottom + 2, column.header);
        painter.drawLine(x, kHeaderBottom, x, kHeaderBottom + rowHeight);
        // The rows below step by the same paper widths, which keeps their vertical lines under
        // those of the header.
        x += column.paperWidth;
    }

    // The page's rows.
    const int rows = RowCount();
    // Pages count from 1: with 55 rows a page, page 2 starts at row 55 and stops before row 110,
    // or earlier where the list ends.
    const int first = (info.currentPage - 1) * m_rowsPerPage;
    const int last = std::min(rows, first + m_rowsPerPage);
    int top = kHeaderBottom + rowHeight;
    for (int row = first; row < last; ++row) {
        const int bottom = top + rowHeight;
        painter.drawLine(kTableLeft, bottom, kTableRight, bottom);
        painter.drawLine(kTableLeft, top, kTableLeft, bottom);
        x = kTableLeft;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            const int width = m_columns[c].paperWidth;
            // Paper texts are not elided as on screen; drawing into a box clips what is too wide
            // for the column.
            painter.drawText(QRect(x + 2, top + 2, width - 2, bottom - top - 2), Qt::AlignLeft | Qt::AlignTop,
                             GetCellText(row, static_cast<int>(c)));
            painter.drawLine(x + width, top, x + width, bottom);
            x += width;
        }
        top = bottom;
    }

    // Page footer.
    painter.save();
    painter.setFont(m_largeFont);
    painter.drawLine(kTableLeft, h - kFooterHeight, kTableRight, h - kFooterHeight);
    const QString footer = FormatNumbers(UiStrings::Load(IDS_PAGE_FOOTER), {info.currentPage, info.maxPage});
    const int footerX = kTableRight - static_cast<int>(footer.size()) * m_smallCharWidth - 2;
    // The first term is the middle of the footer band. With h 1000, a band of 40 and a line height
    // of 16, the text's top is at 980 - 8 = 972.
    TextOut(painter, footerX, (2 * h - kFooterHeight) / 2 - m_largeLineHeight / 2, footer);
    painter.restore();

    painter.restore();
}

void CReportListCtrl::OnEndPrinting(CPrintInfo&) {
    // From here OnPrint draws nothing until OnBeginPrinting has run again.
    m_printing = false;
    m_smallFont = QFont();
    m_largeFont = QFont();
}
