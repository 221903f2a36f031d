#pragma once
// The Weekly page: "Every" n "Week(s)" and one box per day of the week.

#include "PatternPage.h"

class QCheckBox;

class CWeeklyPage : public CPatternPage {
    Q_OBJECT
public:
    static constexpr int kMaxEvery = 51;

    explicit CWeeklyPage(IAppServices& services, QWidget* parent = nullptr);

    void Load(const CRePattern& pattern) override;
    void Preset(const COleDateTime& start) override;
    bool Exchange() override;
    void Store(CRePattern& pattern) const override;

private:
    QLineEdit* m_everyEdit;
    QCheckBox* m_dayBoxes[7];  // Sunday first: box i is bit i of the day set
    int m_every = 1;
    int m_days = 1;
};
