/*
 * Speaks for reminder popups through the session's notification service and carries answers both
 * ways. Notify sends at once when the service's capabilities are known, and otherwise parks the
 * popup until the one GetCapabilities call has been answered. Send posts the message, and its
 * reply brings the id under which m_popups remembers the popup. From then on the service's signals
 * answer the popup through that map, and the popup's own signals withdraw the notification. Calls
 * are asynchronous, so popups are held by QPointer and checked again when a reply arrives.
 */
#include "DesktopNotifier.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QImage>
#include <QVariantMap>
#include <cstdio>

#include "ReminderDlg.h"
#include "UiStrings.h"

namespace {

// These keys go out with the action labels in Send and come back in ActionInvoked, so both places
// must use the same constants.
const QString kSnoozeKey = QStringLiteral("snooze");
const QString kAcceptKey = QStringLiteral("accept");
// The type counts as much as the value: QtDBus sends a uchar as a D-Bus byte, which the urgency
// hint has to be, while a plain int would go out as a different type.
constexpr uchar kCriticalUrgency = 2;
constexpr int kIconSize = 48;

// The "image-data" hint: raw RGBA rows, the form every server reads without a file.
struct NotifyImage {
    int width = 0;
    int height = 0;
    // Bytes from the start of one row to the start of the next, which may include padding.
    int rowStride = 0;
    bool hasAlpha = true;
    int bitsPerSample = 8;
    int channels = 4;
    QByteArray data;
};

// The order and types of the fields are the wire format of the hint. Changing either here breaks
// the image for the server, and operator>> must follow the same order.
QDBusArgument& operator<<(QDBusArgument& arg, const NotifyImage& image) {
    arg.beginStructure();
    arg << image.width << image.height << image.rowStride << image.hasAlpha << image.bitsPerSample << image.channels
        << image.data;
    arg.endStructure();
    return arg;
}

// Images are only sent here, never read, but qDBusRegisterMetaType needs both operators.
const QDBusArgument& operator>>(const QDBusArgument& arg, NotifyImage& image) {
    arg.beginStructure();
    arg >> image.width >> image.height >> image.rowStride >> image.hasAlpha >> image.bitsPerSample >> image.channels >>
        image.data;
    arg.endStructure();
    return arg;
}

QDBusMessage Call(const char* method) {
    return QDBusMessage::createMethodCall(
        QString::fromLatin1(CDesktopNotifier::kService), QString::fromLatin1(CDesktopNotifier::kPath),
        QString::fromLatin1(CDesktopNotifier::kInterface), QString::fromLatin1(method));
}

}  // namespace

Q_DECLARE_METATYPE(NotifyImage)

CDesktopNotifier::CDesktopNotifier(const QDBusConnection& bus) : m_bus(bus) {
    // Must run before Send puts a NotifyImage into the hints: QtDBus cannot marshal a type it has
    // not been told of.
    qDBusRegisterMetaType<NotifyImage>();
    const QString service = QString::fromLatin1(kService);
    const QString path = QString::fromLatin1(kPath);
    const QString iface = QString::fromLatin1(kInterface);
    // Only the owner of the service's name is listened to, not any peer on the bus.
    m_bus.connect(service, path, iface, QStringLiteral("ActionInvoked"), this, SLOT(OnActionInvoked(uint, QString)));
    // QDBusConnection takes the slots by their text, so the parameter lists must keep matching the
    // signals' arguments; a mismatch shows only at run time.
    m_bus.connect(service, path, iface, QStringLiteral("NotificationClosed"), this,
                  SLOT(OnNotificationClosed(uint, uint)));
}

CDesktopNotifier::~CDesktopNotifier() = default;

void CDesktopNotifier::Notify(CReminderDlg* popup) {
    if (popup == nullptr) return;
    if (!m_bus.isConnected()) {
        Failed(QStringLiteral("no session bus"));
        return;
    }
    if (m_capabilitiesKnown) {
        Send(popup);
        return;
    }
    // Held weakly, since the popup may be closed before the service replies.
    m_waiting.emplace_back(popup);
    AskCapabilities();
}

void CDesktopNotifier::AskCapabilities() {
    // Reminders that arrive while the question is out only join m_waiting; the one reply serves
    // them all.
    if (m_asking) return;
    m_asking = true;
    // As a child of the notifier the watcher goes with it, so a late reply cannot reach a deleted
    // object.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(Call("GetCapabilities")), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        m_asking = false;
        const QDBusPendingReply<QStringList> reply = *w;
        std::vector<QPointer<CReminderDlg>> waiting;
        // Emptied before the result is looked at: after an error these popups stay windows only,
        // and the next reminder starts with an empty queue.
        waiting.swap(m_waiting);
        if (reply.isError()) {
            // Asked again with the next reminder: a service may come later in the session.
            Failed(reply.error().message());
            return;
        }
        m_capabilitiesKnown = true;
        m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
        for (const QPointer<CReminderDlg>& popup : waiting) {
            if (popup && !popup->IsAnswered()) Send(popup);
        }
    });
}

void CDesktopNotifier::Send(CReminderDlg* popup) {
    QString body = popup->TimeLine();
    // The popup's text goes into one body, the time line first and the note, if there is one, on a
    // new line below it.
    if (!popup->Note().isEmpty()) body += QLatin1Char('\n') + popup->Note();
    // A server that reads markup must show the user's text as it is, not as markup.
    if (m_bodyMarkup) body = body.toHtmlEscaped();

    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(kCriticalUrgency));
    const QString desktopEntry = QGuiApplication::desktopFileName();
    if (!desktopEntry.isEmpty()) hints.insert(QStringLiteral("desktop-entry"), desktopEntry);
    const QImage icon =
        popup->windowIcon().pixmap(kIconSize, kIconSize).toImage().convertToFormat(QImage::Format_RGBA8888);
    if (!icon.isNull()) {
        NotifyImage image;
        image.width = icon.width();
        image.height = icon.height();
        // Taken from the image rather than computed, as Qt decides the row length: 48 pixels of 4
        // bytes give 192 bytes a row, and 48 such rows 9216 bytes of data.
        image.rowStride = static_cast<int>(icon.bytesPerLine());
        // This constructor copies the pixels, so the data outlives icon.
        image.data = QByteArray(reinterpret_cast<const char*>(icon.constBits()), static_cast<int>(icon.sizeInBytes()));
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(image));
    }

    QDBusMessage call = Call("Notify");
    // The argument order is fixed by the Notify method. The 0u is the id of a notification to
    // replace, here none, and must stay unsigned to go out as the right type. Actions are a flat
    // list of key, label, key, label.
    call << UiStrings::Load(IDS_PRODUCT) << 0u << QStringLiteral("orlenta") << popup->windowTitle() << body
         << QStringList{kSnoozeKey, UiStrings::Load(IDS_SNOOZE_ACTION), kAcceptKey, UiStrings::Load(IDS_ACCEPT_ACTION)}
         << hints << 0;  // never expires: it stands for a popup that waits for an answer
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    QPointer<CReminderDlg> guarded(popup);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, guarded](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            Failed(reply.error().message());
            return;
        }
        const uint id = reply.value();
        if (!guarded || guarded->IsAnswered()) {
            // Answered while the notification was on its way.
            m_bus.asyncCall(Call("CloseNotification") << id);
            return;
        }
        // Only now can a signal from the service find the popup, as the id was unknown before the
        // reply.
        m_popups.insert(id, guarded);
        connect(guarded.data(), &CReminderDlg::answered, this, [this, id] { Withdraw(id); });
        // Covers a popup that goes away unanswered. After an answer both signals arrive, and the
        // second finds the id gone and does nothing.
        connect(guarded.data(), &QObject::destroyed, this, [this, id] { Withdraw(id); });
    });
}

void CDesktopNotifier::Withdraw(uint id) {
    // An id is missing once the service has closed the notification or an earlier call has
    // withdrawn it, so the close request is not sent for it again.
    if (!m_popups.contains(id)) return;
    m_popups.remove(id);
    m_bus.asyncCall(Call("CloseNotification") << id);
}

void CDesktopNotifier::OnActionInvoked(uint id, const QString& action) {
    // An unknown id yields a null pointer and is ignored, which matters because the service's
    // signals may concern notifications of other programs.
    const QPointer<CReminderDlg> popup = m_popups.value(id);
    if (!popup || popup->IsAnswered()) return;
    if (action == kAcceptKey) {
        popup->OnAccept();
    } else if (action == kSnoozeKey) {
        popup->OnSnooze();
    } else {
        // A click on the notification itself brings its popup forward.
        popup->showNormal();
        popup->raise();
        popup->activateWindow();
    }
}

void CDesktopNotifier::OnNotificationClosed(uint id, uint) {
    // Dismissed by the user or the server: the popup stays and still waits for its answer.
    m_popups.remove(id);
}

void CDesktopNotifier::Failed(const QString& why) {
    // Told once per run, and only on the terminal: the popup carries the reminder anyway.
    if (m_failureTold) return;
    m_failureTold = true;
    std::fprintf(stderr, "orlenta: desktop notifications unavailable: %s\n", why.toLocal8Bit().constData());
}
