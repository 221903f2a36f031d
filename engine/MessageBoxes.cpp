/*
 * Shows the program's message boxes and remembers the calendar and clock windows. The modal calls
 * meet in Run, which waits for the user's answer; Notice opens a box that blocks nothing and
 * returns at once. While an answerer is set it replaces both kinds of box. The globals have no
 * lock, and widgets belong to the GUI thread, so the boxes have to be called from there.
 */
#include "MessageBoxes.h"

#include <QPointer>
#include <QWidget>

#include "UiStrings.h"

namespace {

MessageBoxes::Answerer g_answerer;
// A QPointer turns null when its window is destroyed, so the getters below return nullptr then and
// not a stale address.
QPointer<QWidget> g_calendarWindow;
QPointer<QWidget> g_clockWindow;

constexpr unsigned kProductCaption = 128;
constexpr unsigned kWarningCaption = 32825;

int Run(const QString& caption, const QString& text, QWidget* owner,
        QMessageBox::StandardButtons buttons, QMessageBox::Icon icon) {
    // The answerer sees neither buttons nor icon, and its result goes to the caller as the button
    // pressed.
    if (g_answerer) return g_answerer(caption, text);
    QMessageBox box(icon, caption, text, buttons, owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    return box.exec();
}

}  // namespace

namespace MessageBoxes {

int ShowId(unsigned id, QWidget* owner, QMessageBox::StandardButtons buttons, QMessageBox::Icon icon) {
    return Run(UiStrings::Load(kProductCaption), UiStrings::Load(id), owner, buttons, icon);
}

int ShowText(const QString& text, QWidget* owner, QMessageBox::StandardButtons buttons,
             QMessageBox::Icon icon) {
    return Run(UiStrings::Load(kProductCaption), text, owner, buttons, icon);
}

int Warning(unsigned id, QWidget* owner, QMessageBox::StandardButtons buttons) {
    return Run(UiStrings::Load(kWarningCaption), UiStrings::Load(id), owner, buttons,
               QMessageBox::Warning);
}

void Notice(unsigned id) {
    const QString caption = UiStrings::Load(kProductCaption);
    if (g_answerer) {
        g_answerer(caption, UiStrings::Load(id));
        return;
    }
    // On the heap and without an owner, because the box outlives this call; WA_DeleteOnClose frees
    // it when the user closes it.
    auto* box = new QMessageBox(QMessageBox::Information, caption, UiStrings::Load(id), QMessageBox::Ok);
    box->setObjectName(QStringLiteral("Notice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void SetAnswerer(Answerer answerer) { g_answerer = std::move(answerer); }

}  // namespace MessageBoxes

QWidget* GetCalendarWindow() { return g_calendarWindow.data(); }
void SetCalendarWindow(QWidget* window) { g_calendarWindow = window; }
QWidget* GetClockWindow() { return g_clockWindow.data(); }
void SetClockWindow(QWidget* window) { g_clockWindow = window; }
