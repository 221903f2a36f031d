#pragma once
// The application's services, as the clock, the reminder popups, the calendar window and the
// dialogs reach them: the program's two windows, saving the events, telling the calendar's views
// what changed, the program's boxes, the settings, and the editor and dialogs that the engine
// cannot name. Each window and dialog is handed the services when it is made and keeps them for
// its life; none reaches them any other way. CProgramServices is the running program's; a test
// gives its own or that one.
//
// The event and type lists are not services: they are the data core's (GetEventList(),
// GetEventTypeList()), shared by this program and orlenta-cli.

#include <QMessageBox>
#include <QString>
#include <cstdint>

#include "AppMessages.h"
#include "Strings.h"

class QWidget;
class CAppSettings;
class CQvEvent;

class IAppServices {
public:
    // The program's boxes: a message (caption "Orlenta") and a warning (caption "Warning") wait
    // for the answer; a notice (caption "Orlenta") shows without waiting.
    enum class Box { message, warning, notice };
    // What opens a window of the program's own.
    enum class Command {
        options,  // the options sheet, over the calendar window, which opens for it
        eventTypes,  // the event type list, over the calendar window when that is open
        help,  // the help file in the desktop's browser, or a warning that it is missing
        about,  // the About box
    };

    virtual ~IAppServices() = default;

    // The calendar window while it is open, else null. A closed calendar window is gone.
    virtual QWidget* CalendarWindow() const = 0;
    // Restores and raises the calendar window, or makes it when none is open. Closing it never
    // ends the program.
    virtual void OpenCalendarWindow() = 0;
    // The clock, the program's main window, while it exists; else null.
    virtual QWidget* ClockWindow() const = 0;

    // Saves the events file. A failure is told the program's way (by the data core's message
    // sink: a box, or the terminal once the end of the session is under way); false then.
    virtual bool SaveEvents() = 0;
    // Tells the calendar window's views what changed, when the window is open: Refresh (events
    // were added or changed at large: the shown view reloads), Invalidate (eventId's record
    // changed: a list row redraws) or EventDel (eventId was deleted). Delivered from the event
    // loop, never at once.
    virtual void TellViews(AppMessage change, uint32_t eventId = 1) = 0;

    // Shows one of the program's boxes over owner (null: in the middle of the screen) and returns
    // the button pressed; a notice returns QMessageBox::Ok at once.
    virtual int ShowBox(Box box, const QString& text, QWidget* owner = nullptr,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                        QMessageBox::Icon icon = QMessageBox::Information) = 0;

    // The user's preferences (the settings file), loaded on first use.
    virtual CAppSettings& Settings() = 0;

    // Runs the event editor modally on event, owned by owner (null: in the middle of the
    // screen). isNew chooses the title, "New ..." or "Modify ...". True when the user confirmed:
    // event then holds the edited fields; the caller adds or replaces it.
    virtual bool EditEvent(QWidget* owner, CQvEvent& event, bool isNew) = 0;
    // Runs one of the commands above. After the options sheet's OK the clock follows the new
    // settings; after the options and the event types the calendar window's view is repainted.
    virtual void Run(Command command) = 0;

    // The box forms as the program uses them: text from the string table or the caller's, a
    // warning from the string table, and a notice.
    int ShowId(StringId textId, QWidget* owner = nullptr, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
               QMessageBox::Icon icon = QMessageBox::Information);
    int ShowText(const QString& text, QWidget* owner = nullptr, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                 QMessageBox::Icon icon = QMessageBox::Information);
    int Warning(StringId textId, QWidget* owner = nullptr, QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    void Notice(StringId textId);
    void Notice(const QString& text, QMessageBox::Icon icon = QMessageBox::Information);
};
