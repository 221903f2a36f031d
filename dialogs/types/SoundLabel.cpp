/*
 * Paints a file name in a sunken frame and shortens it anew at each paint, so a resize needs no
 * handling of its own. The full name stays in m_text and in the tool tip.
 */
#include "SoundLabel.h"

#include <QPainter>

CSoundLabel::CSoundLabel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CSoundLabel::SetText(const QString& text) {
    m_text = text;
    setToolTip(text);
    update();
}

QString CSoundLabel::ShownText() const {
    // The 4 pixels are the 2 that paintEvent leaves free on each side; change both together.
    return fontMetrics().elidedText(m_text, Qt::ElideMiddle, contentsRect().width() - 4);
}

QSize CSoundLabel::sizeHint() const {
    return QSize(fontMetrics().averageCharWidth() * 24, fontMetrics().height() + 2 * frameWidth() + 4);
}

QSize CSoundLabel::minimumSizeHint() const { return QSize(fontMetrics().averageCharWidth() * 8, sizeHint().height()); }

void CSoundLabel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(contentsRect().adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               ShownText());
}
