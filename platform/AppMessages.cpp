/*
 * Ties each message's enum value, name and Qt event type together in one static table. Lookups by
 * enum value index straight into it, while lookups by name or by incoming event search it row by
 * row. Posting wraps the type and both parameters in a CAppMessageEvent and leaves it in Qt's
 * queue for the target's thread.
 */
#include "AppMessages.h"

#include <QCoreApplication>
#include <QObject>

namespace {

struct Row {
    AppMessage message;
    const char* name;
    QEvent::Type type;
};

// Registered in one go so the numbers are fixed before any thread posts.
const Row* Table() {
    // Rows must stay in the enum's order, because AppMessageName and AppMessageType use the enum
    // value as the index.
    static const Row table[kAppMessageCount] = {
        {AppMessage::EventPop, "KAVROLE-EVENT-POP", static_cast<QEvent::Type>(QEvent::registerEventType())},
        {AppMessage::Invalidate, "KAVROLE-INVALIDATE", static_cast<QEvent::Type>(QEvent::registerEventType())},
        {AppMessage::EventDel, "KAVROLE-EVENT_DEL", static_cast<QEvent::Type>(QEvent::registerEventType())},
        {AppMessage::Refresh, "KAVROLE-REFRESH", static_cast<QEvent::Type>(QEvent::registerEventType())},
    };
    return table;
}

// The table is built during static initialisation, before any thread exists.
[[maybe_unused]] const Row* const g_registered = Table();

}  // namespace

const char* AppMessageName(AppMessage message) { return Table()[static_cast<int>(message)].name; }

QEvent::Type AppMessageType(AppMessage message) { return Table()[static_cast<int>(message)].type; }

QEvent::Type AppMessageType(const QString& name) {
    for (int i = 0; i < kAppMessageCount; ++i) {
        // Letter case counts here: "kavrole-refresh" matches no row and ends as QEvent::None.
        if (name == QLatin1String(Table()[i].name)) return Table()[i].type;
    }
    return QEvent::None;
}

bool IsAppMessage(const QEvent* event, AppMessage* message) {
    if (!event) return false;
    for (int i = 0; i < kAppMessageCount; ++i) {
        if (event->type() == Table()[i].type) {
            // Written only on a match; otherwise the caller's variable keeps its old value.
            if (message) *message = Table()[i].message;
            return true;
        }
    }
    return false;
}

bool PostAppMessage(QObject* target, AppMessage message, quintptr wParam, qintptr lParam) {
    if (!target) return false;
    // postEvent takes ownership and deletes the event after delivery, so it must be allocated with
    // new.
    QCoreApplication::postEvent(target, new CAppMessageEvent(AppMessageType(message), wParam, lParam));
    return true;
}

bool PostAppMessage(QObject* target, const QString& name, quintptr wParam, qintptr lParam) {
    const QEvent::Type type = AppMessageType(name);
    if (!target || type == QEvent::None) return false;
    QCoreApplication::postEvent(target, new CAppMessageEvent(type, wParam, lParam));
    return true;
}
