/*
 * Holds an interval of 1 to kMaxEvery days in m_every between Load, Exchange and Store.
 */
#pragma once
// The Daily page: "Every" n "Days".

#include "PatternPage.h"

class CDailyPage : public CPatternPage {
    Q_OBJECT
public:
    static constexpr int kMaxEvery = 365;

    explicit CDailyPage(IAppServices& services, QWidget* parent = nullptr);

    void Load(const CRePattern& pattern) override;
    bool Exchange() override;
    void Store(CRePattern& pattern) const override;

private:
    QLineEdit* m_everyEdit;
    // A valid interval even before the first Load.
    int m_every = 1;
};
