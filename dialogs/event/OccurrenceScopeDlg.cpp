/*
 * Asks how much of a repeating event a change should cover and hands the answer back as the
 * dialog's result code. The constructor lays out the message and one button per answer, from the
 * narrowest scope to the widest and then Cancel. The label starts out empty, so SetMessage has to
 * be called before the dialog is shown.
 */
#include "OccurrenceScopeDlg.h"

#include <QFontMetrics>
#include <QLabel>
#include <vector>

#include "DialogIds.h"
#include "DialogUtil.h"
#include "MessageBoxes.h"
#include "QuestionLayout.h"
#include "UiStrings.h"

COccurrenceScopeDlg::COccurrenceScopeDlg(bool offerLater, QWidget* parent) : QDialog(parent) {
    NameControl(this, OccurrenceScopeIds::kDialog);
    MessageBoxes::KeepInFront(this);  // above the reminder popups, which stay on top
    setWindowTitle(UiStrings::Load(IDS_REPEATING_EVENT));

    m_message = new QLabel(this);
    NameControl(m_message, OccurrenceScopeIds::kMessage);
    m_message->setWordWrap(true);
    m_message->setMinimumWidth(QFontMetrics(m_message->font()).averageCharWidth() * 48);

    std::vector<CAnswer> answers = {{IDS_THIS_OCCURRENCE, OccurrenceScopeIds::kThisOccurrence, kThisOccurrence}};
    if (offerLater) answers.push_back({IDS_THIS_AND_LATER, OccurrenceScopeIds::kThisAndLater, kThisAndLater});
    answers.push_back({IDS_WHOLE_SERIES, OccurrenceScopeIds::kWholeSeries, kWholeSeries});
    answers.push_back({IDS_CANCEL_MNEMONIC, OccurrenceScopeIds::kCancel, kCancel});
    // The narrowest answer is the default, so that Enter never reaches the other occurrences.
    LayOutQuestion(this, m_message, MakeAnswerButtons(this, answers, kThisOccurrence));
}

void COccurrenceScopeDlg::SetMessage(const QString& message) { m_message->setText(message); }

QString COccurrenceScopeDlg::Message() const { return m_message->text(); }

// QDialog routes Escape here. kCancel is 0, the same value as QDialog::Rejected.
void COccurrenceScopeDlg::reject() { done(kCancel); }
