// The calendar window on a German desktop: its menus, view names, toolbar and day headers in
// German, each menu's keys opening one item only, and pictures of the views for a person to
// look at.

#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "CommandIds.h"
#include "MainCommands.h"
#include "MainToolBar.h"
#include "MainWnd.h"
#include "MessageBoxes.h"
#include "ViewTitleBar.h"
#include "WeeklyView.h"
#include "common/Language.h"
#include "controls/Screenshot.h"
#include "engine/EngineFixture.h"

namespace {

// The letter after "&" in each item of the menu, separators and unmarked items left out.
QStringList Mnemonics(const QMenu* menu) {
    QStringList keys;
    for (const QAction* a : menu->actions()) {
        QString t = a->text().section(QLatin1Char('\t'), 0, 0);
        t.remove(QStringLiteral("&&"));
        const int at = t.indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < t.size()) keys << t.mid(at + 1, 1).toLower();
    }
    return keys;
}

QStringList Titles(const QMenuBar* bar) {
    QStringList titles;
    for (const QAction* a : bar->actions()) titles << a->text();
    return titles;
}

}  // namespace

class GermanMainWndTest : public EngineTest {
protected:
    GermanMainWndTest() {
        windows.makeCalendarWindow = [this](IAppServices& s) { return new CMainWnd(s, lastCalendarDate); };
    }
    ~GermanMainWndTest() override {
        if (QWidget* w = services.CalendarWindow()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CMainWnd* Open() {
        services.OpenCalendarWindow();
        auto* w = static_cast<CMainWnd*>(services.CalendarWindow());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }

    // The date every calendar window of the run starts from.
    COleDateTime lastCalendarDate;
};

TEST_F(GermanMainWndTest, MenusViewsAndToolbarSpeakGermanAndEachMenusKeysAreOne) {
    const uint32_t type = AddType("Meeting", 5);
    AddEvent("Budget", COleDateTime(2027, 3, 11, 9, 0, 0), [&](CQvEvent& e) {
        e.SetTypeId(type);
        e.SetDuration(5400);
    });
    const CGermanDesktop desktop;
    CMainWnd* w = Open();
    EXPECT_EQ(Titles(w->menuBar()), QStringList({"&Termin", "&Bearbeiten", "&Ansicht", "E&xtras", "&Hilfe"}));
    QList<const QMenu*> menus;
    for (const QMenu* m : w->findChildren<QMenu*>()) menus << m;
    menus << w->Commands()->NewContextMenu(w);
    for (const QMenu* m : menus) {
        SCOPED_TRACE(m->objectName().toStdString());
        const QStringList keys = Mnemonics(m);
        EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size()) << keys.join(' ').toStdString();
    }
    EXPECT_EQ(w->Commands()->Action(MainCmd::kModify)->text(), QStringLiteral("&Ändern...\tCtrl+M"));
    EXPECT_EQ(w->Commands()->Action(MainCmd::kModify)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_EQ(w->statusBar()->currentMessage(), QStringLiteral("Bereit"));

    QStringList names;
    for (int n = 0; n < kViewCount; ++n) names << CViewTitleBar::ViewName(n);
    EXPECT_EQ(names, QStringList({"Tag", "Werktage", "Woche", "Monat", "Suchen", "Alle"}));

    // Every button of the toolbar shows at the first size, its words beside its picture.
    for (QAction* a : w->ToolBar()->actions()) {
        if (a->isSeparator()) continue;
        QToolButton* button = w->ToolBar()->Button(a->data().toInt());
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << a->iconText().toStdString();
        EXPECT_LE(button->geometry().right(), w->ToolBar()->contentsRect().right()) << a->iconText().toStdString();
        EXPECT_GE(button->width(), button->sizeHint().width()) << a->iconText().toStdString();
    }
    EXPECT_TRUE(SaveScreenshot(w, QStringLiteral("de-calendar-daily")));

    w->ShowView(kViewWeekly);
    auto* weekly = qobject_cast<CWeeklyView*>(w->CurrentCalendarView());
    ASSERT_NE(weekly, nullptr);
    // The week of the 10th, Monday first: day and month in the German order and words.
    EXPECT_EQ(weekly->DayLabel(2), QStringLiteral("Mi, 10. Mär"));
    EXPECT_TRUE(SaveScreenshot(w, QStringLiteral("de-calendar-weekly")));
    w->ShowView(kViewMonthly);
    EXPECT_TRUE(SaveScreenshot(w, QStringLiteral("de-calendar-monthly")));
}
