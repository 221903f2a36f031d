#pragma once
// The program's four notifications between its threads and windows, as Qt event types registered
// once by name. They are always posted (thread-safe, queued), never sent, and only to our own
// objects.

#include <QEvent>
#include <QString>

class QObject;

enum class AppMessage {
    EventPop,  // "KAVROLE-EVENT-POP": checker to clock window, wParam = due event id, lParam = which of
               // its reminders (0 the record's own)
    Invalidate,  // "KAVROLE-INVALIDATE": popup to calendar window, wParam = changed event id
    EventDel,  // "KAVROLE-EVENT_DEL": popup to calendar window, wParam = deleted event id
    Refresh,  // "KAVROLE-REFRESH": clock window to calendar window, wParam = 1
};

constexpr int kAppMessageCount = 4;

// The registered name of a message.
const char* AppMessageName(AppMessage message);
// Its event type; all four are registered together on first use of the table.
QEvent::Type AppMessageType(AppMessage message);
// The event type registered under name; QEvent::None for a name not in the table.
QEvent::Type AppMessageType(const QString& name);

// An application message as it arrives in QObject::event / customEvent.
class CAppMessageEvent : public QEvent {
public:
    CAppMessageEvent(QEvent::Type type, quintptr wParam, qintptr lParam)
        : QEvent(type), m_wParam(wParam), m_lParam(lParam) {}
    quintptr WParam() const { return m_wParam; }
    qintptr LParam() const { return m_lParam; }

private:
    quintptr m_wParam;
    qintptr m_lParam;
};

// True when event is one of the four; then message (if given) names it.
bool IsAppMessage(const QEvent* event, AppMessage* message = nullptr);

// Queues the message for target (from any thread). False, and nothing posted, for a null target
// or an unknown name.
bool PostAppMessage(QObject* target, AppMessage message, quintptr wParam, qintptr lParam = 0);
bool PostAppMessage(QObject* target, const QString& name, quintptr wParam, qintptr lParam = 0);
