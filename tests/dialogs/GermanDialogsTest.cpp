// The dialogs on a German desktop: their texts in German, every label, button and box title
// wide enough for its words (as in English), and a picture of each for a person to look at.

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "AccountsPage.h"
#include "DeleteEventsDlg.h"
#include "DialogTest.h"
#include "EventDlg.h"
#include "EventTypeDlg.h"
#include "EventTypeListDlg.h"
#include "OptionsSheet.h"
#include "ReCurrence.h"
#include "RecurrenceDlg.h"
#include "SelectDateDlg.h"
#include "SoundDlg.h"
#include "common/Language.h"

namespace {

// Opens the program's dialogs one by one, under the English and then the German desktop, and
// checks that their words fit and that chosen texts read as expected. Looks returns named
// factories instead of finished dialogs, so each dialog is built while the language of the current
// pass is in force. A test switches to German by creating a CGermanDesktop before the dialog and
// keeping it until the dialog is gone. The sample event from Weekly fills those dialogs that need
// one.
CQvEvent Weekly() {
    CQvEvent e;
    e.SetName("Team meeting");
    e.SetStart(COleDateTime(2027, 3, 15, 9, 30, 0));
    e.GetRecurrence().SetStart(e.GetStart());
    e.GetRecurrence().SetPatternKind(kWeekly);
    return e;
}

// One look of a dialog: how to make it and show what is to be seen.
struct Look {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> open;
};

// The factories hold services by reference, so it has to outlive the returned list. The number
// given to recurrence or options is captured by value, since that parameter is gone by the time
// open runs.
std::vector<Look> Looks(IAppServices& services) {
    auto recurrence = [&services](int kind) {
        return [&services, kind] {
            auto dlg = std::make_unique<CRecurrenceDlg>(services);
            // The recurrence is copied because the event from Weekly is a temporary that ends with
            // this statement. The next line then swaps its weekly pattern for the kind asked for.
            CReCurrence r = Weekly().GetRecurrence();
            r.SetPatternKind(kind);
            dlg->Load(r);
            return std::unique_ptr<QDialog>(std::move(dlg));
        };
    };
    auto options = [&services](int tab) {
        return [&services, tab] {
            auto sheet = std::make_unique<COptionsSheet>(services);
            // The tab is chosen before the dialog is shown, so the page under test is the one
            // measured and pictured.
            sheet->findChild<QTabWidget*>()->setCurrentIndex(tab);
            return std::unique_ptr<QDialog>(std::move(sheet));
        };
    };
    return {
        {"event",
         [&services] {
             auto dlg = std::make_unique<CEventDlg>(services);
             dlg->Load(Weekly());
             return std::unique_ptr<QDialog>(std::move(dlg));
         }},
        {"recurrence-daily", recurrence(kDaily)},
        {"recurrence-weekly", recurrence(kWeekly)},
        {"recurrence-monthly", recurrence(kMonthly)},
        {"recurrence-yearly", recurrence(kYearly)},
        {"event-type", [] { return std::unique_ptr<QDialog>(std::make_unique<CEventTypeDlg>()); }},
        {"event-type-list",
         [&services] { return std::unique_ptr<QDialog>(std::make_unique<CEventTypeListDlg>(services)); }},
        {"options-general", options(0)},
        {"options-other", options(1)},
        {"options-accounts", options(2)},
        {"sound", [] { return std::unique_ptr<QDialog>(std::make_unique<CSoundDlg>()); }},
        {"select-date", [] { return std::unique_ptr<QDialog>(std::make_unique<CSelectDateDlg>()); }},
        {"delete-events",
         [] {
             auto dlg = std::make_unique<CDeleteEventsDlg>();
             // The question is loaded inside the factory, so it comes in the language in force
             // when the dialog is opened, not when the list was built.
             dlg->SetMessage(UiStrings::Load(IDS_DELETE_RECURRING_QUESTION));
             return std::unique_ptr<QDialog>(std::move(dlg));
         }},
    };
}

QString LabelText(const QWidget* dlg, const ControlId& id) { return Control<QLabel>(dlg, id)->text(); }

}  // namespace

class GermanDialogsTest : public EngineTest {};

TEST_F(GermanDialogsTest, EveryTextFitsInEnglishAndInGerman) {
    for (bool german : {false, true}) {
        // Declared outside the inner loop, the German desktop outlives each dialog of its pass. In
        // the English pass the pointer stays null.
        std::unique_ptr<CGermanDesktop> desktop;
        if (german) desktop = std::make_unique<CGermanDesktop>();
        for (const Look& look : Looks(services)) {
            SCOPED_TRACE(std::string(look.name) + (german ? " in German" : " in English"));
            std::unique_ptr<QDialog> dlg = look.open();
            dlg->show();
            // Lets the pending show and layout events run first, so that the widgets have their
            // final sizes when their texts are measured.
            QCoreApplication::processEvents();
            // The list names the texts that do not fit. An empty list passes, and otherwise its
            // entries are joined into the failure message.
            const QStringList cut = TextsCutShort(dlg.get());
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
            // Only the German pass saves pictures, for example "de-event" for the first look.
            if (german) {
                EXPECT_TRUE(SaveScreenshot(dlg.get(), QStringLiteral("de-") + QString::fromLatin1(look.name)));
            }
        }
    }
}

TEST_F(GermanDialogsTest, TheEventEditorSpeaksGermanAndEnglishAsBefore) {
    struct Case {
        bool german;
        const char* title;
        const char* note;
        const char* recurrence;
        const char* cancel;
    };
    // Weekly sets no event type, so "Undefined" stands in both titles. It picks no weekday either:
    // the text says Sunday although 15 March 2027 is a Monday.
    const Case cases[] = {
        {false, "New Undefined", "Note:", "Weekly on Sunday", "Cancel"},
        {true, "Neu Undefined", "Notiz:", "Wöchentlich am Sonntag", "Abbrechen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.german ? "German" : "English");
        std::unique_ptr<CGermanDesktop> desktop;
        if (c.german) desktop = std::make_unique<CGermanDesktop>();
        CEventDlg dlg(services);
        dlg.Load(Weekly());
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.title));
        QStringList labels;
        // The texts of all labels are gathered and searched, and a failure prints them separated
        // by bars.
        for (const QLabel* l : dlg.findChildren<QLabel*>()) labels << l->text();
        EXPECT_TRUE(labels.contains(QString::fromUtf8(c.note))) << labels.join('|').toStdString();
        EXPECT_EQ(LabelText(&dlg, EventDlgIds::kRecurrenceText), QString::fromUtf8(c.recurrence));
        EXPECT_EQ(Control<QAbstractButton>(&dlg, CommonIds::kCancel)->text(), QString::fromUtf8(c.cancel));
    }
}

TEST_F(GermanDialogsTest, TheAccountsPageSpeaksGerman) {
    struct Case {
        bool german;
        const char* tab;
        const char* syncNow;
        const char* last;
    };
    // The ampersand marks the shortcut letter and is part of the button's text, so the expected
    // strings carry it too.
    const Case cases[] = {
        {false, "Accounts", "&Sync now", "Last sync: not yet"},
        {true, "Konten", "&Jetzt abgleichen", "Letzter Abgleich: noch keiner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.german ? "German" : "English");
        std::unique_ptr<CGermanDesktop> desktop;
        if (c.german) desktop = std::make_unique<CGermanDesktop>();
        COptionsSheet sheet(services);
        auto* tabs = sheet.findChild<QTabWidget*>();
        // Index 2 is the same tab that the "options-accounts" look opens.
        EXPECT_EQ(tabs->tabText(2), QString::fromUtf8(c.tab));
        auto* page = sheet.findChild<CAccountsPage*>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->SyncNowButton()->text(), QString::fromUtf8(c.syncNow));
        EXPECT_EQ(page->LastSync()->text(), QString::fromUtf8(c.last));
    }
}
