// Undo and Redo of the calendar window's changes to events: every kind of change comes back as it
// was and goes again, through the keys and the Edit menu, the events file following each step;
// the status bar's offer after a deletion; an event that came back under a new id is still found
// by the older entries; and the record outlives the window that made it.
#include <gmock/gmock.h>

#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <map>

#include "BaseView.h"
#include "CommandIds.h"
#include "DeleteEventsDlg.h"
#include "EventListModel.h"
#include "FileCommands.h"
#include "EventListView.h"
#include "EventUndo.h"
#include "ListPanes.h"
#include "MainCommands.h"
#include "OccurrenceScopeDlg.h"
#include "UndoNotice.h"
#include "window/WindowFixture.h"

namespace {

using State = std::map<std::string, std::string>;

// Every event by name with all its fields but the id, from the list or from the events file.
State StateOf(const CEventList& list) {
    State state;
    for (int s = 0; s < 2; ++s) {
        const auto sublist = static_cast<CEventList::Sublist>(s);
        const size_t n = s == 0 ? list.OneTime().GetCount() : list.Recurring().GetCount();
        for (size_t i = 0; i < n; ++i) {
            const CQvEvent e = list.GetAt(sublist, int(i));
            state[e.GetName()] = RecordFields(e);
        }
    }
    return state;
}
State ListState() { return StateOf(GetEventList()); }
State FileState() {
    CEventList fromFile;
    fromFile.LoadFile();
    return StateOf(fromFile);
}

void MakeDaily(CQvEvent& e) {
    e.GetRecurrence().SetStart(e.GetStart());
    e.GetRecurrence().SetPatternKind(kDaily);
}

class EventUndoTest : public WindowTest {
protected:
    EventUndoTest() {
        haircut = AddEvent("Haircut", COleDateTime(2027, 3, 10, 15, 0, 0));
        AddEvent("Walk", COleDateTime(2027, 3, 1, 16, 0, 0), MakeDaily);
        AddEvent("Tax return", COleDateTime(2027, 3, 10, 17, 0, 0), [](CQvEvent& e) { e.SetEnabled(0); });
        // Deleting the series in a calendar view asks which occurrences first: all of them here.
        QObject::connect(&m_scopeAnswerer, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<COccurrenceScopeDlg*>(QApplication::activeModalWidget())) {
                dialog->done(COccurrenceScopeDlg::kWholeSeries);
            }
        });
        m_scopeAnswerer.start(5);
    }

    // Walks the Daily view of today back to its first event, then on to the named one.
    void Select(const std::string& name) {
        for (int i = 0; i < 4; ++i) Key(Qt::SHIFT | Qt::Key_Backtab);
        for (int i = 0; i < 4 && SelectedName() != name; ++i) Key(Qt::Key_Tab);
        ASSERT_EQ(SelectedName(), name);
    }

    void Undo(bool byMenu) {
        if (byMenu)
            Pick("EditMenu", MainCmd::kUndo);
        else
            Key(Qt::CTRL | Qt::Key_Z);
    }
    void Redo(bool byMenu) {
        if (byMenu)
            Pick("EditMenu", MainCmd::kRedo);
        else
            Key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    }

    uint32_t haircut = 0;

private:
    QTimer m_scopeAnswerer;
};

}  // namespace

TEST_F(EventUndoTest, EveryKindOfChangeIsUndoneAndRedoneAndTheFileFollows) {
    const struct {
        const char* what;
        const char* select;  // the event selected first, "" for none
        QKeyCombination key;
        bool byMenu;  // undo and redo from the Edit menu rather than the keys
    } cases[] = {
        {"add", "", Qt::CTRL | Qt::Key_N, false},
        {"modify", "Haircut", Qt::CTRL | Qt::Key_M, true},
        {"delete one-time", "Haircut", QKeyCombination(Qt::Key_Delete), false},
        {"delete recurring", "Walk", QKeyCombination(Qt::Key_Delete), true},
        {"accept", "Haircut", Qt::CTRL | Qt::Key_A, false},
        {"enable", "Tax return", Qt::CTRL | Qt::Key_E, true},
        {"disable", "Walk", Qt::CTRL | Qt::Key_D, false},
    };
    edit = [](CQvEvent& e) {
        e.SetName(e.GetName() == "Meeting" ? "Dentist" : "Haircut at Anna's");
        e.SetStart(COleDateTime(2027, 3, 10, 16, 30, 0));
    };
    answer = QMessageBox::Yes;  // the question before deleting a recurring event
    Open();
    ASSERT_TRUE(services.SaveEvents());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const State before = ListState();
        ASSERT_EQ(FileState(), before);
        if (*c.select) {
            ASSERT_NO_FATAL_FAILURE(Select(c.select));
        }
        Key(c.key);
        const State after = ListState();
        ASSERT_NE(after, before);
        EXPECT_EQ(FileState(), after);
        EXPECT_TRUE(window->Commands()->Action(MainCmd::kUndo)->isEnabled());
        // The change dropped what the last case left to redo.
        EXPECT_FALSE(window->Commands()->Action(MainCmd::kRedo)->isEnabled());

        Undo(c.byMenu);
        EXPECT_EQ(ListState(), before);
        EXPECT_EQ(FileState(), before);
        EXPECT_TRUE(window->Commands()->Action(MainCmd::kRedo)->isEnabled());
        Redo(c.byMenu);
        EXPECT_EQ(ListState(), after);
        EXPECT_EQ(FileState(), after);
        // Back to the start for the next case.
        Undo(!c.byMenu);
        ASSERT_EQ(ListState(), before);
    }
    // With everything undone there is nothing more to undo.
    while (window->Undo()->CanUndo()) Undo(false);
    EXPECT_FALSE(window->Commands()->Action(MainCmd::kUndo)->isEnabled());
}

TEST_F(EventUndoTest, DeletingAOneTimeEventOffersUndoInTheStatusBarWhichBringsTheSameEventBack) {
    Open();
    const std::string fields = RecordFields(Stored(haircut));
    Select("Haircut");
    Key(Qt::Key_Delete);
    CUndoNotice* notice = window->DeletedNotice();
    ASSERT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->Text(), QStringLiteral("Deleted \u201cHaircut\u201d \u2014 Undo"));

    notice->UndoButton()->click();
    Settle();
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(ListState().at("Haircut"), fields);
    EXPECT_EQ(FileState().at("Haircut"), fields);
    // The view was told and shows it again.
    Select("Haircut");

    // Redone from the menu, it goes again; the offer does not come back for a redo.
    Pick("EditMenu", MainCmd::kRedo);
    EXPECT_EQ(ListState().count("Haircut"), 0u);
    EXPECT_FALSE(notice->isVisible());
    // Any later change ends the offer.
    Key(Qt::CTRL | Qt::Key_Z);
    Select("Walk");
    Key(Qt::Key_Delete);  // recurring: asked, and no offer for more than one event either way
    EXPECT_TRUE(notice->isVisible());
    Key(Qt::CTRL | Qt::Key_Z);
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(EventUndoTest, AnEventThatCameBackUnderANewIdIsFoundByTheOlderEntries) {
    edit = [](CQvEvent& e) { e.SetName("Trim"); };
    Open();
    const std::string original = RecordFields(Stored(haircut));
    Select("Haircut");
    Key(Qt::CTRL | Qt::Key_M);
    Select("Trim");
    Key(Qt::Key_Delete);
    ASSERT_EQ(ListState().count("Trim"), 0u);

    Key(Qt::CTRL | Qt::Key_Z);  // the deletion: back, under whatever id the list gives it
    Key(Qt::CTRL | Qt::Key_Z);  // the rename, on that event and no copy of it
    EXPECT_EQ(ListState().count("Trim"), 0u);
    EXPECT_EQ(ListState().at("Haircut"), original);
    EXPECT_EQ(GetEventList().GetCount(), 3u);

    Key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    Key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_EQ(ListState().count("Haircut"), 0u);
    EXPECT_EQ(ListState().count("Trim"), 0u);
    EXPECT_EQ(GetEventList().GetCount(), 2u);
}

TEST_F(EventUndoTest, ABatchDeletedFromTheListComesBackAsOne) {
    Open();
    const State before = ListState();
    window->ShowView(kViewAllEvents);
    Settle();
    CEventListView* list = window->Lists()->AllEventsList();
    list->selectAll();
    Settle();
    answer = QMessageBox::Yes;
    // Yes to the batch; the recurring one is asked for by the Delete Events dialog, answered Yes.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<CDeleteEventsDlg*>(QApplication::activeModalWidget())) {
            dialog->done(CDeleteEventsDlg::kYes);
        }
    });
    answerer.start(5);
    Key(Qt::Key_Delete);
    EXPECT_TRUE(ListState().empty());
    EXPECT_FALSE(window->DeletedNotice()->isVisible());
    Key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(ListState(), before);
    // The list was told and shows them again.
    EXPECT_EQ(window->Lists()->AllEventsModel()->Count(), 3);
}

TEST_F(EventUndoTest, ARestoreForgetsTheChangesBeforeIt) {
    Open();
    const std::string backup = (env.Root() / "calendar.bak").string();
    window->FileCommands()->SetFileDialogHook(
        [&backup](QWidget*, const FileCommands::FileRequest&) { return QString::fromStdString(backup); });
    Pick("EventMenu", MainCmd::kBackup);
    Select("Haircut");
    Key(Qt::Key_Delete);
    answer = QMessageBox::Yes;
    Pick("EventMenu", MainCmd::kRestore);
    ASSERT_EQ(ListState().count("Haircut"), 1u);
    // The deletion's id may name another event of the backup now: nothing is left to undo.
    EXPECT_FALSE(window->Commands()->Action(MainCmd::kUndo)->isEnabled());
    EXPECT_FALSE(window->DeletedNotice()->isVisible());
}

TEST_F(EventUndoTest, AChangeAViewMakesItselfIsStoredSavedAndUndoable) {
    Open();
    const CQvEvent before = Stored(haircut);
    CQvEvent after = before;
    after.SetStart(COleDateTime(2027, 3, 11, 10, 0, 0));
    emit window->CurrentCalendarView()->eventEdited(before, after);
    Settle();
    EXPECT_EQ(Stored(haircut).GetStart(), after.GetStart());
    EXPECT_EQ(FileState().at("Haircut"), RecordFields(after));
    Key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(ListState().at("Haircut"), RecordFields(before));
    EXPECT_EQ(FileState().at("Haircut"), RecordFields(before));
}

TEST_F(EventUndoTest, TheProgramsRecordOutlivesTheWindow) {
    CEventUndo history(services);
    windows.makeCalendarWindow = [this, &history](IAppServices& s) {
        return new CMainWnd(s, lastCalendarDate, history);
    };
    Open();
    Select("Haircut");
    Key(Qt::Key_Delete);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window.isNull());

    Open();
    Key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(ListState().count("Haircut"), 1u);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
