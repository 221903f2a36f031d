#pragma once
// The base of the recurrence dialog's four pattern pages: a child widget without title that
// shows one pattern kind's fields, reads them back with range checks, and fills a pattern.
// Pages handle neither Enter nor Escape, so both reach the recurrence dialog.

#include <QWidget>

#include "DialogIds.h"
#include "Strings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class IAppServices;
class CRePattern;
class COleDateTime;

class CPatternPage : public QWidget {
    Q_OBJECT
public:
    // services tell a field that does not read.
    CPatternPage(IAppServices& services, const ControlId& page, QWidget* parent = nullptr);

    // Shows the fields of a pattern of the page's kind.
    virtual void Load(const CRePattern& pattern) = 0;
    // Shows the values a new pattern of the page's kind starts from for an event starting at
    // start, so that it falls on that day. Pages without such a value keep theirs.
    virtual void Preset(const COleDateTime& start);
    // Reads every field of the page in order, those of an unchosen mode included. The first that
    // is not a number in its range gets the standard message and the focus; then false.
    virtual bool Exchange() = 0;
    // Fills a pattern of the page's kind from the values the last Exchange() read.
    virtual void Store(CRePattern& pattern) const = 0;

protected:
    // The day names, Sunday first.
    static const StringId kDayNames[7];

    // A short number edit holding value.
    QLineEdit* MakeNumberEdit(const ControlId& control, int value);
    // A drop-down list of count texts from the string table, the first selected.
    QComboBox* MakeList(const ControlId& control, const StringId* textIds, int count);
    QComboBox* MakeMonthList(const ControlId& control);
    QComboBox* MakeWeekdayList(const ControlId& control);
    QComboBox* MakeOrdinalList(const ControlId& control);
    QLabel* MakeLabel(StringId textId);
    // Which of its month's weekdays of its kind the date is: 1 first .. 4 fourth, 5 when no
    // later one follows in the month (a fourth that is also the last counts as last).
    static int OrdinalInMonth(const COleDateTime& date);
    // The edit's integer into value when it is one within min..max; otherwise the message
    // "Please enter an integer" (with the range when the text was a number), the edit focused
    // and its text selected, and false.
    bool ReadInt(QLineEdit* edit, int min, int max, int& value);
    static void SetNumber(QLineEdit* edit, int value);

private:
    IAppServices& m_services;
};
