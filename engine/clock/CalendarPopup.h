#pragma once
// Drop-down month calendar of the clock: only for looking at; it goes away as soon as the user
// turns elsewhere.

#include <QPoint>

#include "PopupDlg.h"

class CMonthCalendar;

class CCalendarPopup : public CPopupDlg {
    Q_OBJECT
public:
    explicit CCalendarPopup(QWidget* parent = nullptr);
    ~CCalendarPopup() override;

    // Creates a popup on the heap, shows it with its top-left corner at a screen point and
    // raises it. The popup owns itself; the pointer is for watching it (QPointer) only.
    static CCalendarPopup* ShowAt(const QPoint& topLeft);

    CMonthCalendar* Calendar() const { return m_calendar; }

    // Design size of the popup: 132x119 dialog units.
    static QSize DesignSize();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnFocusChanged(QWidget* old, QWidget* now);
    bool Contains(const QWidget* widget) const;
    void PostCancel();

    CMonthCalendar* m_calendar = nullptr;
    bool m_wasActive = false;
    bool m_cancelPosted = false;
};
