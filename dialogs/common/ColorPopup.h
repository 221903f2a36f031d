#pragma once
// The colour button's drop-down palette: the 20 shared colours as cells, four to a row, and
// "Other..." for the standard colour dialog. It opens below its button (above it, or shifted
// left, where the screen ends there), and a press outside it or Escape closes it with Cancel.

#include <QDialog>

class QPushButton;
class CColorButton;

class CColorPopup : public QDialog {
    Q_OBJECT
public:
    explicit CColorPopup(CColorButton* button);

    // Opens at the button and waits until a cell is chosen (Accepted) or the palette is closed
    // (Rejected). The palette may hide while "Other..." shows the colour dialog; that does not
    // end the wait.
    int exec() override;
    void done(int result) override;

    // The cell chosen by the last Accepted run.
    int ChosenCell() const { return m_chosen; }

    // Where a palette of popupSize opens for a button at buttonRect (global coordinates) on
    // screen: at the button's lower-left corner, moved above the button when its bottom would
    // pass the screen's, and left by the overflow when its right edge would pass the screen's.
    static QPoint Position(const QRect& buttonRect, const QSize& popupSize, const QRect& screen);

    // Choosing a cell: updates the shared use order and closes with OK.
    void ChooseCell(int cell);
    // "Other...": the standard colour dialog, fully expanded, over the hidden palette.
    void ChooseOther();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void MoveFocus(int rows, int columns);

    CColorButton* m_button;
    QPushButton* m_other;
    int m_chosen = -1;
    bool m_running = false;
    bool m_inOther = false;
};
