#pragma once
// An owner-drawn report list over a virtual model: the control keeps no items, its rows are
// described on demand by the virtual operations below (icons, cell text, text colour), each row
// is drawn by DrawItem, and the whole list prints itself as a paginated table.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QTableView>
#include <QString>
#include <initializer_list>
#include <vector>

#include "BaseView.h"  // CPrintInfo

class QAbstractItemModel;
class QPaintDevice;
class QPainter;
class QPaintEvent;
class QShowEvent;

class CReportListCtrl : public QTableView {
    Q_OBJECT

public:
    // One column of the list: its header text, its widths on screen (until the list is first shown
    // with rows, when the columns are fitted to what they show) and on paper, and how it is fitted.
    struct Column {
        // Content: as wide as its header and its texts in view. Narrowable: the same, but when the
        // list is short of room such columns give way first, widest first, down to their header.
        // Rest: whatever the others leave, following the list's width.
        enum class Fit { Content, Narrowable, Rest };
        QString header;
        int screenWidth = 0;
        int paperWidth = 0;
        Fit fit = Fit::Content;
    };

    // Geometry of the printed table, in page units (the page is kPageWidth wide).
    static constexpr int kPageWidth = 565;
    static constexpr int kTableLeft = 40;
    static constexpr int kTableRight = 540;
    static constexpr int kHeaderBottom = 45;
    static constexpr int kFooterHeight = 35;
    static constexpr int kSmallPrintFont = 9;  // em heights of the two print fonts
    static constexpr int kLargePrintFont = 12;
    static constexpr QRgb kHeaderColor = 0xFFC0C0C0;  // RGB(192, 192, 192)
    // The measured sample: 52 letters (an 'S' stands in for one of the capitals).
    static constexpr const char* kMeasureSample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";

    // On screen: the icons of column 0 stand 17 pixels apart, its text starts 51 pixels in,
    // and every cell's text is moved 3 pixels right.
    static constexpr int kIconSize = 16;
    static constexpr int kIconStep = 17;
    static constexpr int kIconColumnText = 51;
    static constexpr int kTextIndent = 3;
    // The text a display request can carry, its terminator included.
    static constexpr int kDisplayTextCapacity = 260;
    // A fitted column leaves this much room after its widest text; the Rest column is left at
    // least kRestMinimumWidth when the others can give way.
    static constexpr int kTextRightMargin = 6;
    static constexpr int kRestMinimumWidth = 150;

    // The control starts hidden (its owner shows it), with grid lines, whole-row selection and a
    // white background; objectName names it for tests, controlId is kept in ControlId().
    CReportListCtrl(const char* objectName, int controlId, QWidget* parent = nullptr);
    ~CReportListCtrl() override;

    int ControlId() const { return m_controlId; }

    // The columns, left to right; the header shows their texts centred at their screen widths
    // until the columns are fitted.
    void SetColumns(std::vector<Column> columns);
    // Binds the model and fits the columns the first time the list is shown with rows.
    void setModel(QAbstractItemModel* model) override;
    const std::vector<Column>& Columns() const { return m_columns; }

    // --- What a row shows (the derived list answers these; the placeholders here do not) ---

    // Out: status icon, type icon and extra icon of the row, each an index or -1.
    virtual void GetRowIcons(int row, int& statusIcon, int& typeIcon, int& extraIcon) const;
    virtual QString GetCellText(int row, int column) const;
    virtual QColor GetRowTextColor(int row) const;
    // Draws one cell of a row into rect (the cell's box on screen): the row's colours, in column 0
    // the row's icons before the text, the text on one line, vertically centred, ending in "…"
    // when it is too long for the cell.
    virtual void DrawItem(QPainter& painter, const QRect& rect, int row, int column, bool selected) const;

    // --- Printing, as the print and preview commands drive it ---

    // Makes the print fonts and measures them for device, works out the page's height in page
    // units and how many rows a page takes; info.maxPage becomes the page count (0 for no rows).
    virtual void OnBeginPrinting(const QPaintDevice& device, CPrintInfo& info);
    // Draws page info.currentPage: the page header, the column header, the page's rows and the
    // "page/pages" footer, on the painter's device scaled to page units.
    virtual void OnPrint(QPainter& painter, CPrintInfo& info);
    // Frees what OnBeginPrinting made.
    virtual void OnEndPrinting(CPrintInfo& info);

    // What OnBeginPrinting worked out (valid until OnEndPrinting).
    int PrintPageHeight() const { return m_pageHeight; }
    int PrintRowHeight() const { return m_smallLineHeight + 4; }
    int PrintRowsPerPage() const { return m_rowsPerPage; }

    // The row count as the model gives it.
    int RowCount() const;
    // The selected rows in ascending order.
    std::vector<int> SelectedRows() const;
    // Repaints one row.
    void RedrawRow(int row);

    // pattern with each "%d" replaced by the next of values, in order (the string table's
    // counting texts, without handing a table text to printf).
    static QString FormatNumbers(const QString& pattern, std::initializer_list<int> values);

signals:
    // A click on a column header (0-based column).
    void columnClicked(int column);
    // A double click of the left button anywhere in the list, after the click has selected.
    void listDoubleClicked();

protected:
    void showEvent(QShowEvent* event) override;
    // A new font makes the kept text widths stale.
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The owner's context menu: customContextMenuRequested in the list's own coordinates (a
    // scroll area would give them in its viewport's).
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The text of the page's header, footer and rows at a GDI text origin (top left of the cell).
    static void TextOut(QPainter& painter, int x, int y, const QString& text);

    // The width of text in the painter's font (the list's). Widths measured on the list itself
    // are kept, so that a cell's text is measured once, not at every paint.
    int TextWidth(QPainter& painter, const QString& text) const;
    // GetRowTextColor, looked up once per row while the list paints.
    QColor RowTextColour(int row) const;
    // Fits the columns unless they were fitted with rows before (or the user sized one).
    void FitColumnsOnce();
    // Sizes every column but the Rest one to its header and the texts of the rows in view, and
    // narrows the Narrowable ones as far as needed to leave the Rest column its minimum.
    void FitColumns();

    int m_controlId;
    std::vector<Column> m_columns;
    // The columns were fitted to rows, or a column was sized by the user: they stay as they are.
    bool m_columnsFitted = false;
    bool m_sizingColumns = false;  // the list itself sizes the columns
    mutable QHash<QString, int> m_textWidths;  // in the list's font on the list
    bool m_painting = false;
    mutable int m_colourRow = -1;  // the row whose colour m_rowColour is, during a paint
    mutable QColor m_rowColour;

    // Print state, between OnBeginPrinting and OnEndPrinting.
    bool m_printing = false;
    QFont m_smallFont;
    QFont m_largeFont;
    int m_pageHeight = 0;
    int m_deviceWidth = 0;
    int m_deviceHeight = 0;
    int m_smallCharWidth = 0;
    int m_smallLineHeight = 0;
    int m_largeCharWidth = 0;
    int m_largeLineHeight = 0;
    int m_rowsPerPage = 0;
};
