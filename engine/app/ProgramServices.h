#pragma once
// The application's services in the running program: boxes through MessageBoxes, the events
// saved to their file, the settings file's preferences, and the calendar window and dialogs that
// the program names when it starts (the engine cannot know their classes). Made by the program's
// main() and handed to the application object, which tells it the clock.

#include <QPointer>
#include <functional>
#include <memory>

#include "AppServices.h"

class CAppSettings;
class CClockWnd;

class CProgramServices : public IAppServices {
public:
    // What only the program knows. An empty function makes no window, confirms no edit and runs
    // no dialog.
    struct Windows {
        // A new calendar window, deleted once it is closed.
        std::function<QWidget*(IAppServices& services)> makeCalendarWindow;
        std::function<bool(IAppServices& services, QWidget* owner, CQvEvent& event, bool isNew)> editEvent;
        // The options sheet, modal over owner; true after OK.
        std::function<bool(IAppServices& services, QWidget* owner)> runOptions;
        // The event type list, modal over owner.
        std::function<void(IAppServices& services, QWidget* owner)> runEventTypes;
    };

    explicit CProgramServices(Windows windows = Windows());
    ~CProgramServices() override;
    CProgramServices(const CProgramServices&) = delete;
    CProgramServices& operator=(const CProgramServices&) = delete;

    QWidget* CalendarWindow() const override;
    void OpenCalendarWindow() override;
    QWidget* ClockWindow() const override;
    bool SaveEvents() override;
    void TellViews(AppMessage change, uint32_t eventId = 1) override;
    int ShowBox(Box box, const QString& text, QWidget* owner = nullptr,
                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                QMessageBox::Icon icon = QMessageBox::Information) override;
    CAppSettings& Settings() override;
    bool EditEvent(QWidget* owner, CQvEvent& event, bool isNew) override;
    void Run(Command command) override;

    // The clock of the run, which the options sheet's OK shows, hides and refits (null: none).
    void SetClock(CClockWnd* clock);
    // Called after each save of the events that succeeded (the sync's cue for a pass).
    void SetAfterSave(std::function<void()> afterSave) { m_afterSave = std::move(afterSave); }
    // Drops the settings: the next Settings() loads them anew from the file. The exit sequence
    // does it once it has saved them.
    void ForgetSettings();

private:
    void RunOptions();
    void RunEventTypes();
    void ShowHelp();
    void ShowAbout();

    Windows m_windows;
    QPointer<QWidget> m_calendar;
    QPointer<CClockWnd> m_clock;
    std::unique_ptr<CAppSettings> m_settings;
    std::function<void()> m_afterSave;
};
