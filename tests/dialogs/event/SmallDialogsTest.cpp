// Delete Events, Select Date and Set Sound as a user answers them.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QPlainTextEdit>
#include <filesystem>
#include <fstream>

#include "DateTimeEdit.h"
#include "DeleteEventsDlg.h"
#include "DialogTest.h"
#include "OccurrenceScopeDlg.h"
#include "SelectDateDlg.h"
#include "SoundDlg.h"

// Answers modal dialogs the way a user would and compares what they hand back. The table-driven
// tests on exec() build a new dialog for each row and give WhenShown a callback that checks the
// visible state and then presses a button or key. That callback has to be registered before
// exec(), which blocks until the dialog closes, so its last step must be the one that closes it.
// The sound tests use show() instead and act on the dialog directly, with a fixture that supplies
// the sound folders and a player whose record of played names they compare.
class SmallDialogsTest : public EngineTest {};

TEST_F(SmallDialogsTest, DeleteEventsReturnsTheIdOfTheAnswer) {
    struct Case {
        const char* name;
        std::function<void(CDeleteEventsDlg*)> answer;
        // Plain numbers rather than the DeleteEventsIds constants, so a changed return value fails
        // here even if the constant changes with it. Escape must give the same 2 as Cancel.
        int result;
    };
    const Case cases[] = {
        {"Yes to All", [](CDeleteEventsDlg* d) { Click(d, DeleteEventsIds::kYesToAll); }, 3},
        {"Yes", [](CDeleteEventsDlg* d) { Click(d, DeleteEventsIds::kYes); }, 4},
        {"No", [](CDeleteEventsDlg* d) { Click(d, DeleteEventsIds::kNo); }, 1143},
        {"Cancel", [](CDeleteEventsDlg* d) { Click(d, DeleteEventsIds::kCancel); }, 2},
        {"Escape", [](CDeleteEventsDlg* d) { QTest::keyClick(d, Qt::Key_Escape); }, 2},
        // On a loaded machine the dialog may show before a child has the focus; Enter then goes to
        // the dialog itself, which hands it to its default button all the same.
        {"Enter answers Yes",
         [](CDeleteEventsDlg* d) { QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return); }, 4},
    };
    const QString message = QStringLiteral("This is a Recurrence Event, do you really want to delete it?");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDeleteEventsDlg dlg;
        dlg.SetMessage(message);
        // The callback borrows message and c by reference; both outlive the exec() call below,
        // which is where the dialog is shown and answered.
        WhenShown<CDeleteEventsDlg>([&](CDeleteEventsDlg* shown) {
            EXPECT_EQ(shown->windowTitle(), "Delete Events");
            auto* text = Control<QPlainTextEdit>(shown, DeleteEventsIds::kMessage);
            EXPECT_EQ(text->toPlainText(), message);
            EXPECT_TRUE(text->isReadOnly());
            SaveScreenshot(shown, QStringLiteral("delete-events"));
            // Comes last because the answer closes the dialog; the checks and the screenshot need
            // it still open.
            c.answer(shown);
        });
        EXPECT_EQ(dlg.exec(), c.result);
    }
}

TEST_F(SmallDialogsTest, OccurrenceScopeReturnsTheScopeOfTheAnswer) {
    struct Case {
        const char* name;
        // Passed to the constructor, where it decides whether the "This and later" button exists.
        // A row that clicks that button therefore needs true.
        bool offerLater;
        std::function<void(COccurrenceScopeDlg*)> answer;
        int result;
    };
    const Case cases[] = {
        {"This occurrence", true, [](COccurrenceScopeDlg* d) { Click(d, OccurrenceScopeIds::kThisOccurrence); },
         COccurrenceScopeDlg::kThisOccurrence},
        {"This and later", true, [](COccurrenceScopeDlg* d) { Click(d, OccurrenceScopeIds::kThisAndLater); },
         COccurrenceScopeDlg::kThisAndLater},
        {"The whole series", false, [](COccurrenceScopeDlg* d) { Click(d, OccurrenceScopeIds::kWholeSeries); },
         COccurrenceScopeDlg::kWholeSeries},
        {"Cancel", true, [](COccurrenceScopeDlg* d) { Click(d, OccurrenceScopeIds::kCancel); },
         COccurrenceScopeDlg::kCancel},
        {"Escape", false, [](COccurrenceScopeDlg* d) { QTest::keyClick(d, Qt::Key_Escape); },
         COccurrenceScopeDlg::kCancel},
        // The narrowest answer is the default.
        {"Enter answers This occurrence", true,
         [](COccurrenceScopeDlg* d) { QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return); },
         COccurrenceScopeDlg::kThisOccurrence},
    };
    const QString message = QStringLiteral("“Stand-up” repeats. Which occurrences do you want to delete?");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COccurrenceScopeDlg dlg(c.offerLater);
        dlg.SetMessage(message);
        WhenShown<COccurrenceScopeDlg>([&](COccurrenceScopeDlg* shown) {
            EXPECT_EQ(shown->windowTitle(), "Repeating Event");
            EXPECT_EQ(Control<QLabel>(shown, OccurrenceScopeIds::kMessage)->text(), message);
            QStringList texts;
            // Collects the captions in child order, not by position on screen. The comparison
            // below is ordered, so adding, renaming or reordering buttons fails it; with
            // offerLater false exactly three captions must remain.
            for (const QPushButton* b : shown->findChildren<QPushButton*>()) texts << b->text();
            const QStringList expected =
                c.offerLater ? QStringList{"This occurrence", "This and later", "The whole series", "&Cancel"}
                             : QStringList{"This occurrence", "The whole series", "&Cancel"};
            EXPECT_EQ(texts, expected);
            // Rows with the same offerLater value share one screenshot name: true gives
            // "occurrence-scope-later", false gives "occurrence-scope-drag".
            SaveScreenshot(shown, QStringLiteral("occurrence-scope-%1").arg(c.offerLater ? "later" : "drag"));
            c.answer(shown);
        });
        EXPECT_EQ(dlg.exec(), c.result);
    }
}

// Both rows make the same edit, from 15 to 16 August, and differ only in the closing button. The
// Cancel row thus proves that the edit is dropped and GetDate() still gives the date passed to
// SetDate().
TEST_F(SmallDialogsTest, SelectDateReturnsTheFieldsDateOnOkOnly) {
    struct Case {
        const char* name;
        ControlId button;
        COleDateTime expected;
    };
    const Case cases[] = {
        {"OK takes the changed day", CommonIds::kOk, COleDateTime(2027, 8, 16, 0, 0, 0)},
        {"Cancel keeps the date set", CommonIds::kCancel, COleDateTime(2027, 8, 15, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSelectDateDlg dlg;
        EXPECT_EQ(dlg.windowTitle(), "Select Date");
        dlg.SetDate(COleDateTime(2027, 8, 15, 0, 0, 0));
        const ControlId button = c.button;
        WhenShown<CSelectDateDlg>([button](CSelectDateDlg* shown) {
            auto* field = Control<CDateTimeEdit>(shown, SelectDateIds::kDate);
            EXPECT_EQ(field->GetValue(), COleDateTime(2027, 8, 15, 0, 0, 0));
            field->setFocus();
            // Key_Up steps the section that is selected, so the day must be selected first for 15
            // to become 16 rather than the month or year changing.
            field->setSelectedSection(QDateTimeEdit::DaySection);
            QTest::keyClick(field, Qt::Key_Up);
            SaveScreenshot(shown, QStringLiteral("select-date"));
            Click(shown, button);
        });
        dlg.exec();
        EXPECT_EQ(dlg.GetDate(), c.expected);
    }
}

class SoundDlgTest : public EngineTest {
protected:
    SoundDlgTest() {
        // The shipped sounds are this test's folder too, so that only its own files are listed.
        share = env.Root() / "share";
        std::filesystem::create_directories(share / "Sound");
        // Set in the constructor so that it is in place before a test body builds its dialog; the
        // final 1 replaces a value already in the environment.
        setenv("ORLENTA_SHARE_DIR", share.c_str(), 1);
    }
    // The environment belongs to the whole process, so the variable is removed to keep later tests
    // from looking in this fixture's folder.
    ~SoundDlgTest() override { unsetenv("ORLENTA_SHARE_DIR"); }

    // Puts a file in the data folder's Sound directory, apart from the one under share. The four
    // bytes are no playable sound; the tests need only the name. The temporary stream closes at
    // the end of the statement, so the file is complete before a dialog lists it.
    void AddSound(const char* name) {
        std::filesystem::create_directories(env.DataDir() / "Sound");
        std::ofstream(env.DataDir() / "Sound" / name) << "RIFF";
    }

    // Reads the entries in list order and works on a dialog that has not been shown, since the
    // list is already filled after construction.
    static QStringList Items(const CSoundDlg& dlg) {
        const auto* list = Control<QComboBox>(&dlg, SoundDlgIds::kList);
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        return items;
    }

    std::filesystem::path share;
};

TEST_F(SoundDlgTest, ListsNoSoundFirstAndSelectsThePresetIgnoringCase) {
    AddSound("Bell.WAV");
    AddSound("notes.txt");
    struct Case {
        const char* preset;
        QString selected;
        QString result;  // OK without touching the list
    };
    // The preset survives OK as it was given while the list is untouched: "bell.wav" selects
    // "Bell.WAV" but comes back in its own spelling, and "Gone.wav", which has no file, shows "<No
    // Sound>" yet is still returned.
    const Case cases[] = {
        {"bell.wav", "Bell.WAV", "bell.wav"},
        {"Gone.wav", "<No Sound>", "Gone.wav"},
        {"", "<No Sound>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        CSoundDlg dlg;
        EXPECT_EQ(dlg.windowTitle(), "Set Sound");
        // The text file in the same folder must not appear, and "<No Sound>" comes before the
        // files.
        EXPECT_EQ(Items(dlg), QStringList({"<No Sound>", "Bell.WAV"}));
        dlg.SetSound(QString::fromLatin1(c.preset));
        // show() returns at once, unlike exec(), so the test can go on to click and then read
        // result() itself.
        dlg.show();
        EXPECT_EQ(Control<QComboBox>(&dlg, SoundDlgIds::kList)->currentText(), c.selected);
        Click(&dlg, CommonIds::kOk);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.GetSound(), c.result);
    }
}

TEST_F(SoundDlgTest, TheChosenItemIsTheResultAndPlayStopsThenPlaysIt) {
    AddSound("bell.wav");
    AddSound("gong.wav");
    CSoundDlg dlg;
    dlg.SetSound(QStringLiteral("bell.wav"));
    dlg.show();
    SaveScreenshot(&dlg, QStringLiteral("set-sound"));
    Choose(&dlg, SoundDlgIds::kList, "gong.wav");
    Click(&dlg, SoundDlgIds::kPlay);
    // The empty name is the stop request, sent before the new sound starts.
    EXPECT_EQ(player.played, QStringList({"", "gong.wav"}));
    Choose(&dlg, SoundDlgIds::kList, "<No Sound>");
    // Emptied before each step so that the next comparison sees only what that one click sent.
    player.played.clear();
    Click(&dlg, SoundDlgIds::kPlay);
    EXPECT_EQ(player.played, QStringList({""}));  // only the stop
    player.played.clear();
    Click(&dlg, CommonIds::kOk);
    EXPECT_EQ(player.played, QStringList({""}));  // OK stops the sound first
    // Picking "<No Sound>" replaces the preset "bell.wav" with an empty name, whereas an untouched
    // list would have kept it.
    EXPECT_EQ(dlg.GetSound(), "");

    CSoundDlg cancelled;
    cancelled.show();
    // The record is shared with the first dialog, so it is cleared here to leave only what Escape
    // causes: one stop, as with OK.
    player.played.clear();
    QTest::keyClick(&cancelled, Qt::Key_Escape);
    EXPECT_EQ(player.played, QStringList({""}));
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

TEST_F(SoundDlgTest, WithoutSoundFoldersOnlyNoSoundIsListed) {
    // Takes away the folder the fixture made, and AddSound is not called here. It must happen
    // before the dialog is built, because construction fills the list.
    std::filesystem::remove_all(share / "Sound");
    CSoundDlg dlg;
    EXPECT_EQ(Items(dlg), QStringList({"<No Sound>"}));
}
