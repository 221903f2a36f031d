#include "UndoNotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "UiStrings.h"

CUndoNotice::CUndoNotice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DeletedNotice"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_label = new QLabel(this);
    // An event's name is shown as typed, never read as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("UndoDeleteButton"));
    m_button->setText(UiStrings::Load(IDS_UNDO_BUTTON));
    m_button->setAutoRaise(true);
    // Drawn as a link, so that it reads as something to click among the status bar's words.
    QFont font = m_button->font();
    font.setUnderline(true);
    m_button->setFont(font);
    QPalette pal = m_button->palette();
    pal.setColor(QPalette::ButtonText, pal.color(QPalette::Link));
    m_button->setPalette(pal);
    m_button->setCursor(Qt::PointingHandCursor);
    // The keys stay with the pane; Ctrl+Z does the same from there.
    m_button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_label);
    layout->addWidget(m_button);
    connect(m_button, &QToolButton::clicked, this, [this] {
        hide();
        emit undoClicked();
    });
    hide();
}

void CUndoNotice::Offer(const QString& name, int stackIndex) {
    m_label->setText(UiStrings::Load(IDS_DELETED_NOTICE).arg(name));
    m_index = stackIndex;
    show();
}

void CUndoNotice::StackMoved(int stackIndex) {
    if (stackIndex != m_index) hide();
}

QString CUndoNotice::Text() const { return m_label->text() + QLatin1Char(' ') + m_button->text(); }
