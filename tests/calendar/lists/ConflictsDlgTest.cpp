// The Conflicts list of the calendar window: the conflict copies a sync made, each beside its
// original, found again after a restart; keeping the copy, the original or both, each a step
// that Undo takes back, with the events file following.
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <set>

#include "BaseView.h"
#include "CommandIds.h"
#include "ConflictsDlg.h"
#include "EventExtras.h"
#include "EventUndo.h"
#include "common/DarkPalette.h"
#include "controls/Screenshot.h"
#include "dialogs/DialogTest.h"
#include "window/WindowFixture.h"

namespace {

using Names = std::multiset<std::string>;

// A multiset ignores the order but counts repeats, which matters once keeping both versions leaves
// two events named "Dentist".
Names NamesOf(const std::vector<std::string>& names) { return Names(names.begin(), names.end()); }

// Walks both halves of the event list: pass 0 takes the one-time events, pass 1 the recurring
// ones. Each half has its own count, and its indexes start again at 0.
Names ListNames() {
    Names names;
    const CEventList& list = GetEventList();
    for (int s = 0; s < 2; ++s) {
        const auto sublist = static_cast<CEventList::Sublist>(s);
        const size_t n = s == 0 ? list.OneTime().GetCount() : list.Recurring().GetCount();
        for (size_t i = 0; i < n; ++i) names.insert(list.GetAt(sublist, int(i)).GetName());
    }
    return names;
}

class ConflictsDlgTest : public WindowTest {
protected:
    // A copy is tied to its original by uid, not by name: "u-1-conflict-0a1b2c3d" is the
    // original's "u-1" plus a conflict suffix. "gone-1-conflict-99887766" points in the same way
    // to "gone-1", a uid that no event here has.
    ConflictsDlgTest() {
        original = AddSynced("Dentist", "u-1", "the server's note");
        copy = AddSynced("Dentist (conflict copy)", "u-1-conflict-0a1b2c3d", "my note");
        AddSynced("Walk", "w-1", "");
        // Named like a copy by the user, but no sync made it.
        AddSynced("Notes (conflict copy)", "n-1", "");
        // A copy whose original was deleted since.
        orphan = AddSynced("Review (conflict copy)", "gone-1-conflict-99887766", "");
        // Written to disk at once, because the restart test throws the list in memory away and has
        // only the files to read from.
        EXPECT_TRUE(GetEventList().SaveFile());
    }

    // The events share one start time, so a test can tell them apart only by name, uid and note.
    uint32_t AddSynced(const std::string& name, const std::string& uid, const std::string& note) {
        return AddEvent(name, COleDateTime(2027, 3, 12, 9, 0, 0), [&](CQvEvent& e) {
            CEventExtras x;
            x.uid = uid;
            e.SetExtras(x);
            e.SetNote(note);
        });
    }

    uint32_t original = 0;
    uint32_t copy = 0;
    uint32_t orphan = 0;
};

}  // namespace

TEST_F(ConflictsDlgTest, CopiesAreFoundBesideTheirOriginalsAfterARestart) {
    DeleteEventList();  // the next run of the program reads the files again
    // Five events give two pairs. "Dentist" and "Walk" have plain uids, and "Notes (conflict
    // copy)" has only the name of a copy, so none of these three starts a pair.
    const std::vector<CConflictsDlg::Pair> pairs = CConflictsDlg::Find(GetEventList());
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(Stored(pairs[0].copy).GetName(), "Dentist (conflict copy)");
    EXPECT_EQ(Stored(pairs[0].copy).GetNote(), "my note");
    ASSERT_NE(pairs[0].original, 0u);
    EXPECT_EQ(Stored(pairs[0].original).GetName(), "Dentist");
    EXPECT_EQ(Stored(pairs[1].copy).GetName(), "Review (conflict copy)");
    // Id 0 stands for an original that no longer exists; the pair is still listed, so the user can
    // settle it.
    EXPECT_EQ(pairs[1].original, 0u);
}

// Runs each button through the real menu command and dialog, then compares the names in memory and
// in the file. Each round ends by undoing its choice, so the next one starts again from the five
// events.
TEST_F(ConflictsDlgTest, EachChoiceKeepsWhatItSaysAndUndoTakesItBack) {
    struct Case {
        const char* button;
        Names after;
    };
    const Names before = ListNames();
    const Names others{"Walk", "Notes (conflict copy)", "Review (conflict copy)"};
    // Adds the given names to the three that no choice may touch. With "Dentist" twice the result
    // has five names, as many as before, but the copy has lost its suffix.
    auto with = [&others](std::initializer_list<const char*> names) {
        Names all = others;
        for (const char* n : names) all.insert(n);
        return all;
    };
    // Keeping the copy and keeping the original leave the same names, since a kept copy takes the
    // plain name. Names alone can't tell the two apart; the next test does it by the notes.
    const std::vector<Case> cases = {
        {"KeepCopy", with({"Dentist"})},
        {"KeepOriginal", with({"Dentist"})},
        {"KeepBoth", with({"Dentist", "Dentist"})},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::string keptNote;
        // Handed over before Pick, because the dialog only comes up when the menu command runs.
        WhenShown<CConflictsDlg>([&](CConflictsDlg* dlg) {
            ASSERT_EQ(dlg->List()->topLevelItemCount(), 2);
            QTreeWidgetItem* row = dlg->List()->topLevelItem(0);
            EXPECT_TRUE(row->text(0).startsWith("Dentist (conflict copy)")) << row->text(0).toStdString();
            EXPECT_TRUE(row->text(1).startsWith("Dentist")) << row->text(1).toStdString();
            EXPECT_FALSE(row->text(1).contains("conflict copy"));
            EXPECT_EQ(dlg->List()->topLevelItem(1)->text(1), "(deleted)");
            // The buttons act on the current row, so the Dentist pair has to be selected before
            // the click.
            dlg->List()->setCurrentItem(row);
            QTest::mouseClick(dlg->findChild<QPushButton*>(QString::fromLatin1(c.button)), Qt::LeftButton);
            // The conflict is settled: only the orphan's row is left.
            EXPECT_EQ(dlg->List()->topLevelItemCount(), 1);
            dlg->reject();
        });
        Pick("ViewMenu", MainCmd::kConflicts);
        EXPECT_EQ(ListNames(), c.after);
        EXPECT_EQ(NamesOf(NamesInFile()), c.after);
        const std::vector<CConflictsDlg::Pair> left = CConflictsDlg::Find(GetEventList());
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(Stored(left[0].copy).GetName(), "Review (conflict copy)");

        // One Undo has to bring back everything the choice changed: the removed event, the copy's
        // old name, the file's content and the second pair.
        window->Undo()->Undo();
        Settle();
        EXPECT_EQ(ListNames(), before);
        EXPECT_EQ(NamesOf(NamesInFile()), before);
        EXPECT_EQ(CConflictsDlg::Find(GetEventList()).size(), 2u);
    }
}

// Calls KeepSelected directly and tells the versions apart by their notes, which differ between
// the copy and the original.
TEST_F(ConflictsDlgTest, TheKeptVersionIsTheChosenOne) {
    struct Case {
        CConflictsDlg::Keep keep;
        std::multiset<std::string> dentistNotes;
    };
    const std::vector<Case> cases = {
        {CConflictsDlg::Keep::copy, {"my note"}},
        {CConflictsDlg::Keep::original, {"the server's note"}},
        {CConflictsDlg::Keep::both, {"my note", "the server's note"}},
    };
    Open();
    for (const Case& c : cases) {
        CConflictsDlg dlg(services, *window->Undo(), window);
        dlg.List()->setCurrentItem(dlg.List()->topLevelItem(0));
        dlg.KeepSelected(c.keep);
        std::multiset<std::string> notes;
        for (int s = 0; s < 2; ++s) {
            const auto sublist = static_cast<CEventList::Sublist>(s);
            const CEventList& list = GetEventList();
            const size_t n = s == 0 ? list.OneTime().GetCount() : list.Recurring().GetCount();
            for (size_t i = 0; i < n; ++i) {
                const CQvEvent e = list.GetAt(sublist, int(i));
                // The exact name is required, so a kept copy still carrying its suffix would be
                // missing from the notes and fail the comparison.
                if (e.GetName() == "Dentist") notes.insert(e.GetNote());
            }
        }
        EXPECT_EQ(notes, c.dentistNotes);
        window->Undo()->Undo();
        Settle();
    }
}

// Checks only that both pictures can be saved; whether the list looks right is for a person to
// judge.
TEST_F(ConflictsDlgTest, ListLooksRightInLightAndDark) {
    Open();
    for (const bool dark : {false, true}) {
        // The palette belongs to the whole application and is set before the dialog is built, so
        // the dialog has these colours from the start.
        QApplication::setPalette(dark ? DarkDesktopPalette() : QApplication::style()->standardPalette());
        CConflictsDlg dlg(services, *window->Undo(), window);
        dlg.show();
        Settle();
        EXPECT_TRUE(SaveScreenshot(&dlg, dark ? QStringLiteral("conflicts-dark") : QStringLiteral("conflicts-light")));
    }
    // Puts the standard palette back, or the tests run after this one would inherit the dark one.
    QApplication::setPalette(QApplication::style()->standardPalette());
}
