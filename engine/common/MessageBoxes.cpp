#include "MessageBoxes.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "UiStrings.h"

namespace {

MessageBoxes::Answerer g_answerer;

// Watches the application's windows for the one window it keeps in front. It lives as that
// window's child, so it goes with it.
class CFrontKeeper : public QObject {
public:
    explicit CFrontKeeper(QWidget* window) : QObject(window), m_window(window) { qApp->installEventFilter(this); }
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

int Run(const QString& caption, const QString& text, QWidget* owner, QMessageBox::StandardButtons buttons,
        QMessageBox::Icon icon) {
    if (g_answerer) return g_answerer(caption, text);
    QMessageBox box(icon, caption, text, buttons, owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    MessageBoxes::KeepInFront(&box);
    return box.exec();
}

}  // namespace

namespace MessageBoxes {

int Show(IAppServices::Box box, const QString& text, QWidget* owner, QMessageBox::StandardButtons buttons,
         QMessageBox::Icon icon) {
    const QString caption = UiStrings::Load(box == IAppServices::Box::warning ? IDS_WARNING : IDS_PRODUCT);
    if (box != IAppServices::Box::notice) return Run(caption, text, owner, buttons, icon);
    if (g_answerer) {
        g_answerer(caption, text);
        return QMessageBox::Ok;
    }
    auto* notice = new QMessageBox(icon, caption, text, QMessageBox::Ok);
    notice->setObjectName(QStringLiteral("Notice"));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setModal(false);
    KeepInFront(notice);
    notice->show();
    return QMessageBox::Ok;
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
