#include "ServerPosition.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QPointF>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Waits for the answer to request; an error is dropped here rather than reported to Qt as a
// fault of its own.
template <typename T, typename Cookie, typename ReplyFunction>
Reply<T> Ask(xcb_connection_t* connection, Cookie cookie, ReplyFunction reply) {
    xcb_generic_error_t* error = nullptr;
    Reply<T> answer(reply(connection, cookie, &error));
    std::free(error);
    return answer;
}

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

class CPositionKeeper : public QObject {
public:
    explicit CPositionKeeper(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window) {
            if (event->type() == QEvent::Show) {
                // The native window exists once the widget is shown; it may be a new one.
                if (m_handle != m_window->windowHandle()) {
                    if (m_handle) m_handle->removeEventFilter(this);
                    m_handle = m_window->windowHandle();
                    if (m_handle) m_handle->installEventFilter(this);
                }
                m_due = true;
            } else if (event->type() == QEvent::Hide) {
                m_due = false;
            }
        } else if (watched == m_handle && event->type() == QEvent::Expose && m_due && m_handle->isExposed()) {
            m_due = false;
            SetRight();
        }
        return false;
    }

private:
    void SetRight() {
        const std::optional<QPoint> server = ServerPosition::Of(*m_handle);
        if (!server) return;
        const QPoint held = m_window->geometry().topLeft();
        if (*server == held) return;
        // A move to where the window already stands: nothing moves on the screen, Qt holds the
        // position from now, and the window manager's answer confirms it.
        m_window->move(m_window->pos() + (*server - held));
    }

    QWidget* m_window;
    QPointer<QWindow> m_handle;
    bool m_due = false;  // shown, and not yet seen on the screen since
};

}  // namespace

namespace ServerPosition {

std::optional<QPoint> Of(const QWindow& window) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr || window.handle() == nullptr) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto geometry =
        Ask<xcb_get_geometry_reply_t>(connection, xcb_get_geometry(connection, id), xcb_get_geometry_reply);
    if (!geometry) return std::nullopt;
    const auto onRoot = Ask<xcb_translate_coordinates_reply_t>(
        connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), xcb_translate_coordinates_reply);
    if (!onRoot) return std::nullopt;

    // The server counts device pixels. Qt scales about each screen's top-left corner, which stands
    // at the same place in both counts.
    const QPoint device(onRoot->dst_x, onRoot->dst_y);
    const QScreen* screen = window.screen();
    const qreal factor = window.devicePixelRatio();
    if (screen == nullptr || factor <= 0) return device;
    const QPoint origin = screen->geometry().topLeft();
    return origin + (QPointF(device - origin) / factor).toPoint();
}

void KeepInStep(QWidget* window) {
    if (window != nullptr) new CPositionKeeper(window);
}

}  // namespace ServerPosition
