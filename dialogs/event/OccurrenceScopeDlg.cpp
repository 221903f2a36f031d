#include "OccurrenceScopeDlg.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogIds.h"
#include "DialogUtil.h"
#include "MessageBoxes.h"
#include "UiStrings.h"

COccurrenceScopeDlg::COccurrenceScopeDlg(bool offerLater, QWidget* parent) : QDialog(parent) {
    NameControl(this, OccurrenceScopeIds::kDialog);
    MessageBoxes::KeepInFront(this);  // above the reminder popups, which stay on top
    setWindowTitle(UiStrings::Load(IDS_REPEATING_EVENT));

    m_message = new QLabel(this);
    NameControl(m_message, OccurrenceScopeIds::kMessage);
    m_message->setWordWrap(true);
    m_message->setMinimumWidth(QFontMetrics(m_message->font()).averageCharWidth() * 48);

    auto* buttons = new QDialogButtonBox(this);
    const struct {
        StringId text;
        ControlId control;
        int result;
    } answers[] = {
        {IDS_THIS_OCCURRENCE, OccurrenceScopeIds::kThisOccurrence, kThisOccurrence},
        {IDS_THIS_AND_LATER, OccurrenceScopeIds::kThisAndLater, kThisAndLater},
        {IDS_WHOLE_SERIES, OccurrenceScopeIds::kWholeSeries, kWholeSeries},
        {IDS_CANCEL_MNEMONIC, OccurrenceScopeIds::kCancel, kCancel},
    };
    for (const auto& answer : answers) {
        if (answer.result == kThisAndLater && !offerLater) continue;
        QPushButton* button = MakeButton(answer.text, answer.control, buttons);
        buttons->addButton(button, QDialogButtonBox::ActionRole);
        const int result = answer.result;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        // The narrowest answer is the default, so that Enter never reaches the other occurrences.
        if (result == kThisOccurrence) button->setDefault(true);
    }

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_message);
    column->addWidget(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void COccurrenceScopeDlg::SetMessage(const QString& message) { m_message->setText(message); }

QString COccurrenceScopeDlg::Message() const { return m_message->text(); }

void COccurrenceScopeDlg::reject() { done(kCancel); }
