/*
 * Runs the palette as a modal popup: exec places it at the button, focuses a cell and waits in its
 * own event loop until done emits finished. Cells reach ChooseCell through their clicked signal,
 * and the extra button runs ChooseOther; both store m_chosen before calling done(Accepted),
 * because the caller reads ChosenCell once exec returns. m_inOther marks the time when the colour
 * dialog stands in for the hidden palette and done is ignored.
 */
#include "ColorPopup.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ColorButton.h"
#include "ColorTable.h"
#include "DialogIds.h"
#include "DialogUtil.h"
#include "UiStrings.h"

namespace {

constexpr int kColumns = 4;

// One cell of the palette: its colour over its whole area. The focused cell carries a dotted
// frame so that the keyboard's place can be seen.
class CColorCell : public QAbstractButton {
public:
    CColorCell(int cell, QSize size, QWidget* parent) : QAbstractButton(parent), m_cell(cell) {
        // exec and MoveFocus look cells up by this name, so the three have to agree.
        setObjectName(QStringLiteral("Cell%1").arg(cell));
        setProperty("controlId", ColorPopupIds::kFirstCell + cell);
        setFixedSize(size);
        setFocusPolicy(Qt::StrongFocus);
    }
    int Cell() const { return m_cell; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Looked up at paint time, so a change in the table shows at the next repaint.
        const QColor colour = ColorTable::Color(m_cell);
        p.fillRect(rect(), colour);
        if (hasFocus()) {
            p.setPen(QPen(colour.lightness() < 128 ? Qt::white : Qt::black, 1, Qt::DotLine));
            p.drawRect(rect().adjusted(1, 1, -2, -2));
        }
    }
    // A press over a cell chooses it, and so does a release (a press that began elsewhere).
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) click();
    }
    // Does nothing: the press has already called click().
    void mouseReleaseEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                click();
                return;
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
                // The palette moves through its grid; a button would only step to the next cell.
                event->ignore();
                return;
            default:
                QAbstractButton::keyPressEvent(event);
        }
    }

private:
    int m_cell;
};

}  // namespace

CColorPopup::CColorPopup(CColorButton* button)
    : QDialog(button, Qt::Popup | Qt::FramelessWindowHint), m_button(button) {
    NameControl(this, ColorPopupIds::kDialog);
    // 11 x 10 dialog units per cell: a quarter of the average character width across and an
    // eighth of the line height down per unit.
    const QFontMetrics metrics(font());
    // The added 2 and 4 are half the divisors and round to nearest: character width 6 and line
    // height 13 give 68 / 4 = 17 by 134 / 8 = 16.
    const QSize cellSize((11 * metrics.averageCharWidth() + 2) / 4, (10 * metrics.height() + 4) / 8);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    for (int cell = 0; cell < ColorTable::kCellCount; ++cell) {
        auto* item = new CColorCell(cell, cellSize, this);
        grid->addWidget(item, cell / kColumns, cell % kColumns);
        connect(item, &QAbstractButton::clicked, this, [this, cell] { ChooseCell(cell); });
    }
    column->addLayout(grid);
    m_other = MakeButton(IDS_OTHER_COLOUR, ColorPopupIds::kOther, this);
    m_other->setAutoDefault(false);
    column->addWidget(m_other);
    connect(m_other, &QPushButton::clicked, this, &CColorPopup::ChooseOther);
}

void CColorPopup::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // A frameless popup needs its own edge to stand out from what lies below.
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

QPoint CColorPopup::Position(const QRect& buttonRect, const QSize& popupSize, const QRect& screen) {
    // top + height is the first row below the button; QRect::bottom() would be one less. For a
    // popup 100 wide at x 1900 on a screen ending at 1920, overflow is 80 and it moves to 1820.
    QPoint at(buttonRect.left(), buttonRect.top() + buttonRect.height());
    if (at.y() + popupSize.height() > screen.top() + screen.height()) {
        at.setY(buttonRect.top() - popupSize.height());
    }
    const int overflow = at.x() + popupSize.width() - (screen.left() + screen.width());
    if (overflow > 0) at.setX(at.x() - overflow);
    return at;
}

int CColorPopup::exec() {
    if (m_running) return Rejected;
    m_running = true;
    // Cleared for each run, so a cancelled one leaves ChosenCell at -1.
    m_chosen = -1;
    setResult(Rejected);
    // Position needs the final size, so the layout is settled first.
    adjustSize();
    const QRect buttonRect(m_button->mapToGlobal(QPoint(0, 0)), m_button->size());
    QScreen* screen = m_button->screen();
    move(Position(buttonRect, size(), screen ? screen->geometry() : QRect(QPoint(0, 0), size())));
    show();
    const int last = m_button->LastCell();
    if (auto* cell = findChild<QWidget*>(QStringLiteral("Cell%1").arg(last < 0 ? 0 : last))) {
        cell->setFocus(Qt::PopupFocusReason);
    }
    QPointer<CColorPopup> self(this);
    // QDialog::exec would return as soon as the dialog is hidden, which ChooseOther does; this
    // loop waits for finished instead.
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
    // The popup may have been destroyed while the loop ran, in which case its members can no
    // longer be touched.
    if (!self) return Rejected;
    m_running = false;
    return result();
}

void CColorPopup::done(int result) {
    if (m_inOther) return;  // the hidden palette waits for the colour dialog
    QDialog::done(result);
}

void CColorPopup::ChooseCell(int cell) {
    if (!isVisible() || cell < 0 || cell >= ColorTable::kCellCount) return;
    ColorTable::Use(cell);
    m_chosen = cell;
    done(Accepted);
}

void CColorPopup::ChooseOther() {
    if (!isVisible()) return;
    // Set before hide, and cleared before the final done, which would otherwise be swallowed and
    // leave exec waiting.
    m_inOther = true;
    hide();
    QColorDialog dialog(m_button->GetColor(), m_button->window());
    dialog.setObjectName(QStringLiteral("OtherColorDialog"));
    const bool chosen = dialog.exec() == QDialog::Accepted;
    m_inOther = false;
    if (!chosen) {
        // Cancel: the palette comes back and takes the mouse again.
        show();
        // exec's loop is still running, so the reopened palette carries on the same run.
        return;
    }
    m_chosen = ColorTable::UseOther(dialog.selectedColor());
    done(Accepted);
}

void CColorPopup::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            MoveFocus(0, -1);
            return;
        case Qt::Key_Right:
            MoveFocus(0, 1);
            return;
        case Qt::Key_Up:
            MoveFocus(-1, 0);
            return;
        case Qt::Key_Down:
            MoveFocus(1, 0);
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void CColorPopup::MoveFocus(int rows, int columns) {
    const auto* cell = dynamic_cast<const CColorCell*>(focusWidget());
    // Null when the focus is on the "Other..." button, which gives the arrows no cell to start
    // from.
    if (cell == nullptr) return;
    // Cells are numbered row by row, so right from cell 3 goes to 4 at the start of the next row,
    // while up from cell 2 gives -2 and is ignored.
    const int target = cell->Cell() + rows * kColumns + columns;
    if (target < 0 || target >= ColorTable::kCellCount) return;
    if (auto* next = findChild<QWidget*>(QStringLiteral("Cell%1").arg(target))) next->setFocus(Qt::TabFocusReason);
}
