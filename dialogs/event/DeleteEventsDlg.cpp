/*
 * Asks whether to delete events, showing the caller's message in a read-only text field above four
 * answers. The constructor pairs each answer's control id with the result that exec() returns, and
 * QuestionLayout supplies the buttons and the fixed size. Callers set the message before exec().
 */
#include "DeleteEventsDlg.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <vector>

#include "DialogIcons.h"
#include "DialogUtil.h"
#include "MessageBoxes.h"
#include "QuestionLayout.h"
#include "UiStrings.h"

CDeleteEventsDlg::CDeleteEventsDlg(QWidget* parent) : QDialog(parent) {
    NameControl(this, DeleteEventsIds::kDialog);
    MessageBoxes::KeepInFront(this);  // above the reminder popups, which stay on top
    setWindowTitle(UiStrings::Load(IDS_DELETE_EVENTS));

    auto* icon = new QLabel(this);
    NameControl(icon, DeleteEventsIds::kIcon);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(DeleteQuestionIcon(this).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);

    m_message = new QPlainTextEdit(this);
    NameControl(m_message, DeleteEventsIds::kMessage);
    m_message->setReadOnly(true);
    // Without this a Tab would stay with the text field and not lead on to the buttons.
    m_message->setTabChangesFocus(true);
    const QFontMetrics metrics(m_message->font());
    // Room for about 48 average characters by three lines; a longer message scrolls, since the
    // dialog cannot be resized.
    m_message->setFixedSize(metrics.averageCharWidth() * 48, metrics.lineSpacing() * 3 + 12);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(m_message, 1);

    const std::vector<CAnswer> answers = {
        {IDS_YES_TO_ALL, DeleteEventsIds::kYesToAll, kYesToAll},
        {IDS_YES, DeleteEventsIds::kYes, kYes},
        {IDS_NO, DeleteEventsIds::kNo, kNo},
        {IDS_CANCEL_MNEMONIC, DeleteEventsIds::kCancel, kCancel},
    };
    // Yes is the default, so Enter deletes without a further question.
    LayOutQuestion(this, top, MakeAnswerButtons(this, answers, kYes));
}

void CDeleteEventsDlg::SetMessage(const QString& message) { m_message->setPlainText(message); }

QString CDeleteEventsDlg::Message() const { return m_message->toPlainText(); }

// QDialog::reject() would return 0, which is none of the four answers. Escape and the close box
// come through here and so give 2, like Cancel.
void CDeleteEventsDlg::reject() { done(kCancel); }
