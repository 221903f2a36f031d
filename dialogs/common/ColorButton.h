#pragma once
// A push button that holds one colour (white at first), shows it as a swatch beside a drop-down
// arrow, and opens the shared palette when clicked.

#include <QColor>
#include <QPushButton>

class CColorPopup;

class CColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);

    QColor GetColor() const { return m_color; }
    void SetColor(const QColor& color);
    // The palette cell chosen last, or -1.
    int LastCell() const { return m_lastCell; }
    CColorPopup* Popup() const { return m_popup; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user chose a colour in the palette.
    void colorChosen(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OpenPalette();

    QColor m_color = QColor(0xFF, 0xFF, 0xFF);
    CColorPopup* m_popup;
    int m_lastCell = -1;
    bool m_open = false;
};
