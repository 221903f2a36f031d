#pragma once
// The small questions' shape: the question on top, a row of answer buttons under it, each of
// which closes the dialog with its own result, and a size fixed to the contents.

#include <vector>

#include "DialogIds.h"
#include "Strings.h"

class QDialog;
class QDialogButtonBox;
class QLayout;
class QWidget;

struct CAnswer {
    StringId text;
    ControlId control;
    int result;  // what exec() returns for it
};

// The answers, in their order, as buttons of a new row of dialog; the one with defaultResult is
// the default button, which Enter presses.
QDialogButtonBox* MakeAnswerButtons(QDialog* dialog, const std::vector<CAnswer>& answers, int defaultResult);

// Lays dialog out as question over answers, at a fixed size.
void LayOutQuestion(QDialog* dialog, QWidget* question, QDialogButtonBox* answers);
void LayOutQuestion(QDialog* dialog, QLayout* question, QDialogButtonBox* answers);
