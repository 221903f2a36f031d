#include "MainToolBar.h"

#include <QAction>
#include <QMenu>
#include <QProxyStyle>
#include <QToolButton>

#include "CommandIds.h"
#include "MainCommands.h"

namespace {

// The desktop style pads text-beside-picture buttons generously; a little less lets all nine
// fit the window's first width of 640 pixels with the usual 9- or 10-point desktop fonts.
class CCompactButtonStyle : public QProxyStyle {
public:
    static constexpr int kTrim = 8;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_ToolButton) s.rwidth() = std::max(s.width() - kTrim, size.width());
        return s;
    }
};

}  // namespace

CMainToolBar::CMainToolBar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("MainToolBar"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    // Text beside each picture, as in a list-style toolbar.
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setContextMenuPolicy(Qt::PreventContextMenu);
    m_buttonStyle = new CCompactButtonStyle;
    m_buttonStyle->setParent(this);
}

void CMainToolBar::Load(CMainCommands& commands) {
    clear();
    using namespace MainCmd;
    const int layout[] = {kNew, kDelete, 0, kModify, 0, kDaily, kWeekday, kWeekly, kMonthly, kAllEvents, 0, kFind};
    for (int id : layout) {
        if (id == 0) {
            addSeparator();
            continue;
        }
        QAction* action = commands.Action(id);
        addAction(action);
        QToolButton* button = Button(id);
        if (button == nullptr) continue;
        button->setObjectName(QStringLiteral("Button%1").arg(id));
        button->setStyle(m_buttonStyle);
        if (id == kNew) {
            // The arrow beside New opens the list of event types.
            button->setMenu(commands.NewTypeMenu(button));
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
}

QToolButton* CMainToolBar::Button(int commandId) const {
    for (QAction* action : actions()) {
        if (action->data().toInt() == commandId) return qobject_cast<QToolButton*>(widgetForAction(action));
    }
    return nullptr;
}
