#pragma once
// "Set Recurrence": edits a recurrence record's start, duration, pattern kind with the pattern's
// fields, and optional end date. The pattern's fields are on one of four pages, one per kind, of
// which only the page of the chosen kind shows; values on the others survive switching.
//
// Use: construct, Load(record) (the record must have a pattern), exec(), and on Accepted
// Store(record) into the same record.

#include <QDialog>

#include "OleDateTime.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QStackedWidget;
class IAppServices;
class CDateTimeEdit;
class CDurationEdit;
class CPatternPage;
class CDailyPage;
class CWeeklyPage;
class CMonthlyPage;
class CYearlyPage;
class CReCurrence;

class CRecurrenceDlg : public QDialog {
    Q_OBJECT
public:
    // services ask the questions of the dialog and its pages.
    explicit CRecurrenceDlg(IAppServices& services, QWidget* parent = nullptr);
    ~CRecurrenceDlg() override;

    // Whether the record's pattern is the one the event repeats by, or one just given to an event
    // that did not repeat yet.
    enum class PatternSource { Stored, New };

    // Start, end, ends-on flag, duration and kind from the record. A stored pattern fills the
    // page of the record's kind and the other pages keep their defaults; for a new pattern every
    // page starts from the record's start instead, so that the chosen kind falls on that day.
    void Load(const CReCurrence& record, PatternSource source = PatternSource::Stored);
    // Duration, start, end and ends-on flag into the record; then either the pattern removed
    // ("Remove Recurrence") or replaced by a new one of the chosen kind, filled from its page.
    // Does nothing to a record without pattern.
    void Store(CReCurrence& record) const;

    int Kind() const { return m_kind; }
    bool RemoveMarked() const { return m_remove; }
    // The page of a kind (0 daily .. 3 yearly).
    CPatternPage* Page(int kind) const;

    // Validates the shown page, notes a monthly day past the 28th, refuses a yearly date that
    // not every year has, then reads the duration and the ends-on box and closes with OK.
    void accept() override;

private:
    void SelectKind(int kind);
    void RemoveRecurrence();

    IAppServices& m_services;
    CDateTimeEdit* m_startField;
    CDurationEdit* m_durationField;
    QButtonGroup* m_kindButtons;
    QStackedWidget* m_frame;
    CDailyPage* m_daily;
    CWeeklyPage* m_weekly;
    CMonthlyPage* m_monthly;
    CYearlyPage* m_yearly;
    QCheckBox* m_endsOnBox;
    CDateTimeEdit* m_endField;

    COleDateTime m_start;
    COleDateTime m_end;
    int32_t m_endsOn = 0;
    int32_t m_duration = 1800;
    int m_kind = 0;
    bool m_remove = false;
};
