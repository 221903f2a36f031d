#pragma once
// The Monthly page: "Day" d "of every" m "Month", or "The" ordinal weekday "of every" m "Month".
// The mode buttons only choose the mode: both rows stay editable and keep their values.

#include "PatternPage.h"

class QRadioButton;

class CMonthlyPage : public CPatternPage {
    Q_OBJECT
public:
    static constexpr int kMaxDay = 31;
    static constexpr int kMaxEvery = 12;

    explicit CMonthlyPage(IAppServices& services, QWidget* parent = nullptr);

    void Load(const CRePattern& pattern) override;
    void Preset(const COleDateTime& start) override;
    bool Exchange() override;
    void Store(CRePattern& pattern) const override;

    // What the last Exchange() read.
    bool IsDayMode() const { return m_mode != 0; }
    int Day() const { return m_day; }

private:
    QRadioButton* m_dayMode;
    QRadioButton* m_weekdayMode;
    QLineEdit* m_dayEdit;
    QLineEdit* m_dayEveryEdit;
    QComboBox* m_ordinalList;
    QComboBox* m_weekdayList;
    QLineEdit* m_weekdayEveryEdit;
    int m_mode = 1;
    int m_day = 1;
    int m_dayEvery = 1;
    int m_ordinal = 1;  // 1 first .. 5 last
    int m_weekday = 1;  // 1 Sunday .. 7 Saturday
    int m_weekdayEvery = 1;
};
