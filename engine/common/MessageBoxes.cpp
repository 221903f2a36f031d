#include "MessageBoxes.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "UiStrings.h"

namespace {

MessageBoxes::Answerer g_answerer;
QPointer<QWidget> g_calendarWindow;
QPointer<QWidget> g_clockWindow;

// Watches the application's windows for the one window it keeps in front. It lives as that
// window's child, so it goes with it.
class CFrontKeeper : public QObject {
public:
    explicit CFrontKeeper(QWidget* window) : QObject(window), m_window(window) {
        qApp->installEventFilter(this);
    }
    ~CFrontKeeper() override {
        if (qApp) qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* shown = static_cast<QWidget*>(watched);
        if (shown == m_window) {
            Raise();
            // Once more when the window system has mapped it: a window not yet mapped cannot
            // be raised or activated everywhere.
            QTimer::singleShot(0, this, &CFrontKeeper::Raise);
        } else if (shown->isWindow() && !IsPopup(shown) && !Owns(shown)) {
            // A reminder popup that opens over a box the user must answer would hide it, and the
            // box keeps the popup from taking clicks: the program would look frozen.
            QTimer::singleShot(0, this, [this] {
                if (m_window && m_window->isVisible() && QApplication::activeModalWidget() == m_window) Raise();
            });
        }
        return false;
    }

private:
    static bool IsPopup(const QWidget* w) {
        const Qt::WindowType type = w->windowType();
        return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen;
    }
    // Windows opened from our window (its own boxes, whatever their owner) belong in front of it.
    bool Owns(const QWidget* w) const {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (p == m_window) return true;
        }
        return false;
    }
    void Raise() {
        if (!m_window || !m_window->isVisible()) return;
        m_window->raise();
        m_window->activateWindow();
    }

    QPointer<QWidget> m_window;
};

int Run(const QString& caption, const QString& text, QWidget* owner,
        QMessageBox::StandardButtons buttons, QMessageBox::Icon icon) {
    if (g_answerer) return g_answerer(caption, text);
    QMessageBox box(icon, caption, text, buttons, owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    MessageBoxes::KeepInFront(&box);
    return box.exec();
}

}  // namespace

namespace MessageBoxes {

int ShowId(StringId id, QWidget* owner, QMessageBox::StandardButtons buttons, QMessageBox::Icon icon) {
    return Run(UiStrings::Load(IDS_PRODUCT), UiStrings::Load(id), owner, buttons, icon);
}

int ShowText(const QString& text, QWidget* owner, QMessageBox::StandardButtons buttons,
             QMessageBox::Icon icon) {
    return Run(UiStrings::Load(IDS_PRODUCT), text, owner, buttons, icon);
}

int Warning(StringId id, QWidget* owner, QMessageBox::StandardButtons buttons) {
    return Run(UiStrings::Load(IDS_WARNING), UiStrings::Load(id), owner, buttons, QMessageBox::Warning);
}

void Notice(StringId id) {
    Notice(UiStrings::Load(id));
}

void Notice(const QString& text, QMessageBox::Icon icon) {
    const QString caption = UiStrings::Load(IDS_PRODUCT);
    if (g_answerer) {
        g_answerer(caption, text);
        return;
    }
    auto* box = new QMessageBox(icon, caption, text, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("Notice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    KeepInFront(box);
    box->show();
}

void KeepInFront(QWidget* window) {
    static const char* const kKept = "orlentaKeptInFront";
    if (window == nullptr || window->property(kKept).toBool()) return;
    window->setProperty(kKept, true);
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    new CFrontKeeper(window);
}

void SetAnswerer(Answerer answerer) { g_answerer = std::move(answerer); }

}  // namespace MessageBoxes

QWidget* GetCalendarWindow() { return g_calendarWindow.data(); }
void SetCalendarWindow(QWidget* window) { g_calendarWindow = window; }
QWidget* GetClockWindow() { return g_clockWindow.data(); }
void SetClockWindow(QWidget* window) { g_clockWindow = window; }
