/*
 * Builds small question dialogs in two steps: MakeAnswerButtons makes the row of buttons, then
 * LayOutQuestion places the question above it and fixes the size. Each button ends the dialog
 * through done() with its own result.
 */
#include "QuestionLayout.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogUtil.h"

QDialogButtonBox* MakeAnswerButtons(QDialog* dialog, const std::vector<CAnswer>& answers, int defaultResult) {
    auto* buttons = new QDialogButtonBox(dialog);
    for (const CAnswer& answer : answers) {
        QPushButton* button = MakeButton(answer.text, answer.control, buttons);
        // A button with ActionRole makes the box emit neither accepted nor rejected, so done()
        // alone decides what exec() returns.
        buttons->addButton(button, QDialogButtonBox::ActionRole);
        // Copied for the lambda, which runs long after the caller's vector of answers may be gone.
        const int result = answer.result;
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, result] { dialog->done(result); });
        if (result == defaultResult) button->setDefault(true);
    }
    return buttons;
}

namespace {

QVBoxLayout* Column(QDialog* dialog) { return new QVBoxLayout(dialog); }

void Finish(QDialog* dialog, QVBoxLayout* column, QDialogButtonBox* answers) {
    column->addWidget(answers);
    // Works on the layout already installed, which the constructor call in Column has seen to.
    dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace

void LayOutQuestion(QDialog* dialog, QWidget* question, QDialogButtonBox* answers) {
    QVBoxLayout* column = Column(dialog);
    column->addWidget(question);
    Finish(dialog, column, answers);
}

void LayOutQuestion(QDialog* dialog, QLayout* question, QDialogButtonBox* answers) {
    QVBoxLayout* column = Column(dialog);
    column->addLayout(question);
    Finish(dialog, column, answers);
}
