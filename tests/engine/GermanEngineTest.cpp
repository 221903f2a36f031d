// The clock's menu, the message boxes, the reminder popup and the missed-reminders window on a
// German desktop, and the same in English as the table writes it.

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidgetAction>
#include <memory>

#include "CheckerThread.h"
#include "ClockMenu.h"
#include "ClockWnd.h"
#include "EngineFixture.h"
#include "MissedDlg.h"
#include "ReminderDlg.h"
#include "common/Language.h"
#include "controls/Screenshot.h"

namespace {

// Flattens a menu so that it can be compared whole: a separator becomes "-", which pins its place
// too, and items that host a widget are left out.
QStringList Texts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* a : menu->actions()) {
        if (qobject_cast<const QWidgetAction*>(a)) continue;
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return texts;
}

// The letters after "&": each opens one item only.
QStringList Mnemonics(const QStringList& texts) {
    QStringList keys;
    for (QString t : texts) {
        // Qt writes a literal ampersand as "&&". The pairs go first, or the next line would take
        // one for the mark of a mnemonic.
        t.remove(QStringLiteral("&&"));
        const int at = t.indexOf(QLatin1Char('&'));
        // An ampersand at the very end marks no letter, and an item without one, such as "New
        // Event", adds nothing. "&Über..." gives "ü".
        if (at >= 0 && at + 1 < t.size()) keys << t.mid(at + 1, 1).toLower();
    }
    return keys;
}

// What one language must show, from the menu to the time column of the missed-reminders window.
// The test walks these rows and compares them in full.
struct Language {
    bool german;
    QStringList clockMenu;
    QString exitBox;
    QString warningBox;
    QString timeLine;
    QStringList buttons;
    QString missedTitle;
    QStringList missedColumns;
    QString missedTime;
};

const Language kLanguages[] = {
    {false,
     {"&Restore", "New Event", "&Option...", "&Help...", "&About...", "-", "&Exit"},
     "Orlenta: Do you really want to exit this programme?",
     "Warning: Do you really want to remove this event type?",
     "At 10:00 - Mar 10,2027",
     {"&Snooze", "Dele&te", "A&ccept"},
     "Missed reminders",
     {"Event", "Missed", "Time"},
     "09:00 - Mar 08,2027"},
    {true,
     {"&Wiederherstellen", "Neuer Termin", "&Einstellungen...", "&Hilfe...", "&Über...", "-", "&Beenden"},
     "Orlenta: Wollen Sie das Programm wirklich beenden?",
     "Warnung: Wollen Sie diese Terminart wirklich entfernen?",
     "Um 10:00 - 10. Mär 2027",
     {"&Später", "&Löschen", "&Erledigt"},
     "Verpasste Erinnerungen",
     {"Termin", "Verpasst", "Zeit"},
     "09:00 - 08. Mär 2027"},
};

}  // namespace

class GermanEngineTest : public EngineTest {};

TEST_F(GermanEngineTest, ClockMenuBoxesAndPopupsSpeakTheDesktopsLanguage) {
    const uint32_t type = AddType("Appointment", 2);
    const uint32_t id =
        AddEvent("Dentist", COleDateTime(2027, 3, 10, 10, 0, 0), [&](CQvEvent& e) { e.SetTypeId(type); });
    // The recurrence has a start of its own, set here to the event's. Weekly from 1 March 09:00,
    // the latest occurrence before the fixed now (10 March 12:00) is 8 March 09:00.
    const uint32_t weekly = AddEvent("Choir", COleDateTime(2027, 3, 1, 9, 0, 0), [&](CQvEvent& e) {
        e.SetTypeId(type);
        e.GetRecurrence().SetStart(e.GetStart());
        e.GetRecurrence().SetPatternKind(kWeekly);
    });
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.german ? "German" : "English");
        // Declared first in the pass and so destroyed last: the clock and its menu are gone before
        // the German desktop ends.
        std::unique_ptr<CGermanDesktop> desktop;
        if (l.german) desktop = std::make_unique<CGermanDesktop>();

        CCheckerThread::Timing idle;
        // An hour's delay, 3600000 ms, keeps the checker from raising a reminder of its own during
        // the test.
        idle.firstDelayMs = 3600 * 1000;
        auto clock = std::make_unique<CClockWnd>(services, idle);
        clock->Create();
        // Built without a parent, so the pointer owns the menu; declared after the clock, it goes
        // before it.
        std::unique_ptr<QMenu> menu(clock->Menu().Build(nullptr));
        EXPECT_EQ(Texts(menu.get()), l.clockMenu);
        const QStringList keys = Mnemonics(Texts(menu.get()));
        // A set drops duplicates, so the sizes agree only when no two items share a letter: r, o,
        // h, a, e in English, w, e, h, ü, b in German.
        EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size()) << keys.join(' ').toStdString();

        boxes.clear();
        answer = QMessageBox::No;
        services.ShowId(IDS_EXIT_QUESTION, nullptr, QMessageBox::Yes | QMessageBox::No);
        services.Warning(IDS_REMOVE_TYPE_QUESTION);
        // The fixture's answerer records the caption, ": " and the text, so this checks the
        // translated captions as well.
        EXPECT_EQ(boxes, QStringList({l.exitBox, l.warningBox}));

        CQvEvent e = Stored(id);
        auto* popup = new CReminderDlg(services, id, e.GetTypeId(), e.GetName(), e.GetNote(), e.GetSound());
        popup->Create();
        // The growth is run to its end by hand, so that the texts are measured for fit on the
        // popup at its full size.
        for (int i = 0; i < CReminderDlg::kGrowthSteps; ++i) popup->GrowStep();
        EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("TimeLine"))->text(), l.timeLine);
        QStringList buttons;
        // The object names are the same in both languages; only the texts on the buttons change.
        for (const char* name : {"Snooze", "Delete", "Accept"}) {
            buttons << popup->findChild<QPushButton*>(QString::fromLatin1(name))->text();
        }
        EXPECT_EQ(buttons, l.buttons);
        EXPECT_TRUE(TextsCutShort(popup).isEmpty()) << TextsCutShort(popup).join(", ").toStdString();
        if (l.german) {
            EXPECT_TRUE(SaveScreenshot(popup, QStringLiteral("de-reminder")));
        }
        // Deleted unanswered, so the event stays in the list for the next pass, and before this
        // pass's desktop language ends.
        delete popup;

        CMissedReminder choir;
        choir.eventId = weekly;
        choir.name = "Choir";
        choir.typeId = type;
        // Filled in by hand to match the weekly event: occurrences on 1 and 8 March make two, and
        // the last gives the expected time column.
        choir.count = 2;
        choir.last = COleDateTime(2027, 3, 8, 9, 0, 0);
        CMissedDlg* missed = CMissedDlg::ShowMissed(services, {choir});
        ASSERT_NE(missed, nullptr);
        EXPECT_EQ(missed->windowTitle(), l.missedTitle);
        const QTreeWidgetItem* header = missed->List()->headerItem();
        EXPECT_EQ(QStringList({header->text(0), header->text(1), header->text(2)}), l.missedColumns);
        EXPECT_EQ(missed->List()->topLevelItem(0)->text(2), l.missedTime);
        EXPECT_TRUE(TextsCutShort(missed).isEmpty()) << TextsCutShort(missed).join(", ").toStdString();
        if (l.german) {
            EXPECT_TRUE(SaveScreenshot(missed, QStringLiteral("de-missed")));
        }
        delete missed;
    }
}
