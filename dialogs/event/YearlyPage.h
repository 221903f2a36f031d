#pragma once
// The Yearly page: "Every" month day, or "The" ordinal weekday "of" month. The mode buttons only
// choose the mode: both rows stay editable and keep their values.

#include "PatternPage.h"

class QRadioButton;

class CYearlyPage : public CPatternPage {
    Q_OBJECT
public:
    static constexpr int kMaxDay = 31;

    explicit CYearlyPage(IAppServices& services, QWidget* parent = nullptr);

    void Load(const CRePattern& pattern) override;
    void Preset(const COleDateTime& start) override;
    bool Exchange() override;
    void Store(CRePattern& pattern) const override;

    // What the last Exchange() read.
    bool IsDateMode() const { return m_mode != 0; }
    int Month() const { return m_month; }
    int Day() const { return m_day; }

private:
    QRadioButton* m_dateMode;
    QRadioButton* m_weekdayMode;
    QComboBox* m_monthList;
    QLineEdit* m_dayEdit;
    QComboBox* m_ordinalList;
    QComboBox* m_weekdayList;
    QComboBox* m_weekdayMonthList;
    int m_mode = 1;
    int m_month = 1;
    int m_day = 1;
    int m_ordinal = 1;
    int m_weekday = 1;
    int m_weekdayMonth = 1;
};
