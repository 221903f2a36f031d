// The Event menu's Backup, Restore, Export, Import Exp File, Import Holiday and Import from
// Tessivo 2.3, run through the calendar window with the file dialogs answered by the test.
#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "AppMessages.h"
#include "CommandIds.h"
#include "ContentDlg.h"
#include "DailyView.h"
#include "FileCommands.h"
#include "MainCommands.h"
#include "MainWnd.h"
#include "MessageSink.h"
#include "engine/EngineFixture.h"
#include "store/FileBytes.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// googletest looks PrintTo up by the argument's type, so this overload has to stand in QString's
// own global namespace; inside the anonymous namespace below it would not be found, and failed
// comparisons would not show readable text.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

namespace fs = std::filesystem;
using FileCommands::FileRequest;

// Reads what the Daily view shows rather than what the event list holds, so a check on it also
// proves that the view was refreshed. Slots are half hours counted from midnight: an event at
// 10:00 is in slot 20, one at 12:00 in slot 24. The cast is unchecked and relies on kViewDaily
// being a CDailyView.
std::vector<uint32_t> SlotIds(CMainWnd* w, int slot) {
    std::vector<uint32_t> ids;
    for (const CEventItem& item : static_cast<CDailyView*>(w->CalendarView(kViewDaily))->SlotItems(slot)) {
        ids.push_back(item.eventId);
    }
    return ids;
}

// Names come in the list's own order, which the ElementsAre checks and the vector comparisons
// below depend on. The cursor ends the walk by returning null.
std::vector<std::string> TypeNames() {
    std::vector<std::string> names;
    auto cursor = GetEventTypeList().GetCursor();
    while (const CEventType* t = cursor.Next()) names.push_back(t->GetName());
    return names;
}

// What the file dialogs were asked, and what they answer.
struct AskedFor {
    // The request's parent widget is not kept here, because the dialog hook checks it at once.
    FileRequest::Kind kind;
    QString title, filter, suffix;
};

}  // namespace

// Drives the calendar window's menu commands from end to end without a desktop dialog. A test puts
// events and types straight into the global lists, sets pick (the path the file dialog gives back)
// and, where a question is expected, answer, then calls Run. Afterwards it looks at asked for the
// dialogs requested, at boxes for the messages shown, and at the lists and the Daily view for the
// effect. Both asked and boxes grow from one Run to the next until a test clears them.
class FileCommandsTest : public EngineTest {
protected:
    // The handler and the window factory both capture this, so neither may be used once the
    // fixture is gone.
    FileCommandsTest() {
        // The program's own sink: the data core's messages become boxes, which the fixture answers.
        MessageSink::SetHandler(
            [this](const std::string& text, MessageSink::Icon) { services.ShowText(QString::fromStdString(text)); });
        // The window is given the fixture's lastCalendarDate. The factory only takes effect when
        // Run opens the window.
        windows.makeCalendarWindow = [this](IAppServices& s) { return new CMainWnd(s, lastCalendarDate); };
        // An empty calendar whose files exist, so that loading it tells nothing.
        CEventTypeList().SaveFile();
        // Both files are written from empty temporaries, which leaves the global lists untouched.
        CEventList().SaveFile();
    }
    ~FileCommandsTest() override {
        // The window has to go first, while the message handler and the members it was built with
        // still exist. Closing it only schedules its deletion, and no event loop is running here
        // to carry that out, so the deferred delete is delivered by hand.
        if (window) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The handler holds a pointer to this fixture; left in place, a message sent after this
        // test would call into a destroyed object.
        MessageSink::SetHandler(nullptr);
    }

    // Chooses the command from the Event menu's action, as a click on it would, and delivers what
    // it posts (the calendar window's reload).
    void Run(int command) {
        // Opened at the first command, so that it shows what the test put in the calendar.
        if (!window) {
            services.OpenCalendarWindow();
            // Set before the hook is installed, since the hook compares the dialog's parent with
            // it.
            window = static_cast<CMainWnd*>(services.CalendarWindow());
            ASSERT_NE(window, nullptr);
            // Takes the place of the desktop's file dialogs for the life of the window. It reads
            // pick at the time of the call, so a test may change it between two runs. An empty
            // pick counts as a cancelled dialog.
            window->FileCommands()->SetFileDialogHook([this](QWidget* parent, const FileRequest& r) {
                EXPECT_EQ(parent, window);
                asked.push_back({r.kind, r.title, r.filter, r.defaultSuffix});
                return pick;
            });
        }
        QAction* action = window->Commands()->Action(command);
        ASSERT_NE(action, nullptr);
        // Triggering a disabled action does nothing, so without this check a greyed command would
        // look like one that had no effect.
        ASSERT_TRUE(action->isEnabled());
        // The command runs to its end inside this call, modal dialogs included. Whatever is to
        // answer them must therefore be set up before Run is called.
        action->trigger();
        QCoreApplication::sendPostedEvents();
    }

    // Only builds the path under the test's own root folder; the file need not exist.
    QString Path(const char* name) const { return QString::fromStdString((env.Root() / name).string()); }

    COleDateTime lastCalendarDate;
    // Null until the first Run, so a test that uses it directly must run a command beforehand.
    CMainWnd* window = nullptr;
    std::vector<AskedFor> asked;
    // Empty by default, which makes a command behave as if its file dialog had been cancelled.
    QString pick;
};

TEST_F(FileCommandsTest, BackupAndRestoreGiveBackTheCalendarAndTheViewShowsIt) {
    AddType("Dentists", 3);
    // The id is kept because the restored event has to come back under the same one, as the check
    // on slot 20 shows.
    const uint32_t dentist = AddEvent("Dentist", COleDateTime(2027, 3, 10, 10, 0, 0));
    pick = Path("calendar.bak");
    Run(MainCmd::kBackup);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, FileRequest::saveFile);
    EXPECT_EQ(asked[0].filter, QStringLiteral("Export Files (*.bak)"));
    EXPECT_EQ(asked[0].suffix, QStringLiteral("bak"));
    EXPECT_THAT(boxes, IsEmpty());
    // The file starts with a length byte and then the text it counts: \x13 is 19, the length of
    // "KAVROLE[Backup]1000", which makes 20 bytes in all.
    EXPECT_EQ(Slurp(env.Root() / "calendar.bak").substr(0, 20), std::string("\x13KAVROLE[Backup]1000"));

    // The calendar changes afterwards; Restore, answered Yes, brings back the backup's.
    GetEventList().Remove(dentist);
    const uint32_t lunch = AddEvent("Lunch", COleDateTime(2027, 3, 10, 12, 0, 0));
    // The list was changed behind the window's back, so the view has to be told. Seeing Lunch in
    // slot 24 now is what gives the empty slot 24 after the restore its meaning.
    PostAppMessage(window, AppMessage::Refresh, 1);
    QCoreApplication::sendPostedEvents();
    ASSERT_THAT(SlotIds(window, 24), ElementsAre(lunch));
    Run(MainCmd::kRestore);
    EXPECT_THAT(boxes, ElementsAre(QStringLiteral(
                           "Orlenta: Restoring from a backup file will delete all events and event type you "
                           "currently have, \nwhich will be replaced by those in backup file. \n\nDo you want "
                           "to continue?")));
    // The backup's request is still the first entry, so the restore's is at index 1.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].kind, FileRequest::openFile);
    EXPECT_EQ(asked[1].filter, QStringLiteral("Export Files (*.bak)"));
    EXPECT_EQ(asked[1].suffix, QStringLiteral("bak"));
    // Restore replaces and does not merge: Lunch is gone and the removed Dentist is the one event
    // left.
    EXPECT_EQ(GetEventList().GetCount(), 1u);
    EXPECT_THAT(TypeNames(), ElementsAre("Dentists"));
    EXPECT_THAT(SlotIds(window, 20), ElementsAre(dentist));
    EXPECT_THAT(SlotIds(window, 24), IsEmpty());
}

TEST_F(FileCommandsTest, RestoreAnsweredNoAsksForNoFileAndChangesNothing) {
    const uint32_t lunch = AddEvent("Lunch", COleDateTime(2027, 3, 10, 12, 0, 0));
    // The refusal has to stop the command before the file dialog, so the pick set below must go
    // unused.
    answer = QMessageBox::No;
    pick = Path("calendar.bak");
    Run(MainCmd::kRestore);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(GetEventList().GetCount(), 1u);
    EXPECT_THAT(SlotIds(window, 24), ElementsAre(lunch));
}

TEST_F(FileCommandsTest, RestoreOfAnExportFileSaysItIsNoBackup) {
    const uint32_t lunch = AddEvent("Lunch", COleDateTime(2027, 3, 10, 12, 0, 0));
    // The same path serves both commands: Export writes the file and Restore is then given it.
    pick = Path("calendar.exp");
    Run(MainCmd::kExport);
    EXPECT_EQ(asked.back().filter, QStringLiteral("Export Files (*.exp)"));
    EXPECT_EQ(asked.back().suffix, QStringLiteral("exp"));
    Run(MainCmd::kRestore);
    // The first box is Restore's question, the second its complaint; the export added none. The
    // refusal comes before the current calendar is cleared, so Lunch survives.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], QStringLiteral("Orlenta: Invalid Backup File!"));
    EXPECT_EQ(GetEventList().GetCount(), 1u);
    EXPECT_THAT(SlotIds(window, 24), ElementsAre(lunch));
}

TEST_F(FileCommandsTest, ImportExpFileAsksForTheContentThenTheFile) {
    AddType("Meeting", 5);
    // Type 1 is the Meeting type just added, so the exported file holds an event together with its
    // type.
    AddEvent("Standup", COleDateTime(2027, 3, 10, 9, 0, 0), [](CQvEvent& e) { e.SetTypeId(1); });
    pick = Path("calendar.exp");
    Run(MainCmd::kExport);
    asked.clear();

    // The cases share one calendar and run in this order, so events is the running total: still 1
    // after the cancelled and the types-only import, then 2 once the file's Standup is added
    // beside the original.
    const struct {
        const char* how;
        bool cancel, untickEvents;
        size_t events;
        std::vector<std::string> types;
        bool fileAsked;
    } cases[] = {
        {"cancelled", true, false, 1, {"Meeting"}, false},
        {"types only", false, true, 1, {"Meeting"}, true},  // the file's type matches the current one
        {"both boxes", false, false, 2, {"Meeting"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        asked.clear();
        // Shows that the callback really ran. Its ASSERT leaves only the lambda, not the test, and
        // if no dialog opened its checks would be skipped without a word.
        bool seen = false;
        // The dialog runs modally: it is answered from the event loop it runs.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CContentDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            seen = true;
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Import"));
            EXPECT_EQ(dlg->OkButton()->text(), QStringLiteral("Import"));
            EXPECT_EQ(dlg->findChild<QGroupBox*>()->title(), QStringLiteral("Select the content"));
            EXPECT_EQ(dlg->EventsBox()->text(), QStringLiteral("Import Event"));
            EXPECT_EQ(dlg->TypesBox()->text(), QStringLiteral("Import Event Type"));
            EXPECT_TRUE(dlg->EventsBox()->isChecked());
            EXPECT_TRUE(dlg->TypesBox()->isChecked());
            if (c.cancel) {
                dlg->reject();
                return;
            }
            // Both boxes start ticked, so a case only has to clear the one it does not want.
            if (c.untickEvents) dlg->EventsBox()->setChecked(false);
            QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
        });
        Run(MainCmd::kImportExp);
        EXPECT_TRUE(seen);
        // The content is asked for first, so cancelling that dialog means no file dialog at all.
        EXPECT_EQ(asked.size(), c.fileAsked ? 1u : 0u);
        if (c.fileAsked) {
            EXPECT_EQ(asked[0].kind, FileRequest::openFile);
            EXPECT_EQ(asked[0].filter, QStringLiteral("Export Files (*.exp)"));
            EXPECT_EQ(asked[0].suffix, QStringLiteral("exp"));
        }
        EXPECT_EQ(GetEventList().GetCount(), c.events);
        EXPECT_EQ(TypeNames(), c.types);
        EXPECT_THAT(boxes, IsEmpty());
    }
    // Both Standups start at 9:00, which is slot 18: the original and the imported copy.
    EXPECT_EQ(SlotIds(window, 18).size(), 2u);
}

TEST_F(FileCommandsTest, ImportHolidayAddsTheFilesHolidaysAndTheViewShowsTodays) {
    AddType("Holiday", 3);
    // Line ends are mixed on purpose of the check: CRLF and bare LF must both be read. The heading
    // and "Not a line" are skipped, which leaves two holidays. The last two fields are month and
    // day, so 3,10 falls on the day the view shows.
    Spit(env.Root() / "holidays.hdy", "Holidays of 2027\r\nToday's,1,3,10\r\nNot a line\nTomorrow's,1,3,11\n");
    pick = Path("holidays.hdy");
    Run(MainCmd::kImportHoliday);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, FileRequest::openFile);
    EXPECT_EQ(asked[0].filter, QStringLiteral("Holiday Files (*.hdy)"));
    EXPECT_EQ(asked[0].suffix, QStringLiteral("hdy"));
    EXPECT_THAT(boxes, IsEmpty());
    ASSERT_EQ(GetEventList().GetCount(), 2u);
    // Holidays are stored in the recurring sublist, so looking among the one-time events would
    // find nothing.
    const CQvEvent today = GetEventList().GetAt(CEventList::kRecurring, 0);
    EXPECT_EQ(today.GetName(), "Today's");
    EXPECT_EQ(today.GetTypeId(), 1u);
    EXPECT_THAT(SlotIds(window, 0), ElementsAre(today.GetId()));
}

TEST_F(FileCommandsTest, ImportFromTessivoAsksForItsFolder) {
    const fs::path folder = env.Root() / "Tessivo";
    fs::create_directories(folder);
    // One type, no events, and an events file without its magic.
    CArchive types;
    types.WriteDword(1);
    types.WriteDword(2);
    CEventType t;
    t.SetName("Old kind");
    t.SetId(1);
    t.Serialize(types);
    Spit(folder / "evty.qvt", types.Buffer());
    // A length byte of 7 and seven letters, the last of them wrong.
    Spit(folder / "evnt.qve", std::string("\x07TESSIVA", 8) + std::string(600, '\0'));
    pick = QString::fromStdString(folder.string());
    Run(MainCmd::kImportTessivo);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, FileRequest::folder);
    EXPECT_EQ(asked[0].title, QStringLiteral("Choose Tessivo 2.3 Installation Folder"));
    EXPECT_THAT(boxes, ElementsAre(QStringLiteral("Orlenta: Invalid Tessivo 2.3 File.")));
    // The types file is valid, yet nothing was taken from it: a bad events file stops the import
    // before the types are added.
    EXPECT_EQ(GetEventTypeList().GetCount(), 0u);

    // With the magic the folder's type comes over, starred.
    boxes.clear();
    std::string events = Slurp(folder / "evnt.qve");
    // Index 0 is the length byte, so index 7 is the last letter: TESSIVA becomes TESSIVO.
    events[7] = 'O';
    Spit(folder / "evnt.qve", events);
    Run(MainCmd::kImportTessivo);
    EXPECT_THAT(boxes, IsEmpty());
    EXPECT_THAT(TypeNames(), ElementsAre("Old kind*"));
}

TEST_F(FileCommandsTest, ACancelledFileDialogEndsEveryCommandWithoutEffect) {
    const uint32_t lunch = AddEvent("Lunch", COleDateTime(2027, 3, 10, 12, 0, 0));
    pick.clear();
    // Import Exp File is not in this list, as it opens its modal content dialog before asking for
    // a file; its own test covers cancelling there.
    const int commands[] = {MainCmd::kBackup, MainCmd::kRestore, MainCmd::kExport, MainCmd::kImportHoliday,
                            MainCmd::kImportTessivo};
    for (int command : commands) {
        SCOPED_TRACE(command);
        boxes.clear();
        asked.clear();
        Run(command);
        EXPECT_EQ(asked.size(), 1u);
        // Only Restore's question, asked before the file.
        EXPECT_EQ(boxes.size(), command == MainCmd::kRestore ? 1 : 0);
    }
    EXPECT_EQ(GetEventList().GetCount(), 1u);
    // Restore was answered Yes here, so this also shows that the calendar is not cleared until a
    // file has been chosen.
    EXPECT_THAT(SlotIds(window, 24), ElementsAre(lunch));
    // No backup or export was written beside the data folders.
    for (const auto& entry : fs::directory_iterator(env.Root())) EXPECT_FALSE(entry.is_regular_file()) << entry.path();
}

TEST_F(FileCommandsTest, TheContentDialogLooksAsItShould) {
    CContentDlg dlg(true);
    dlg.show();
    // Saving does not create missing folders, and its result is not checked, so the folder is made
    // first.
    QDir().mkpath(QStringLiteral(ORLENTA_SCREENSHOT_DIR));
    dlg.grab().save(QStringLiteral(ORLENTA_SCREENSHOT_DIR "/content-dialog.png"));
    EXPECT_EQ(dlg.objectName(), QStringLiteral("ContentDlg"));
    EXPECT_EQ(dlg.EventsBox()->property("controlId").toInt(), 1136);
    EXPECT_EQ(dlg.TypesBox()->property("controlId").toInt(), 1135);
    // The constructor's flag picks the wording: false gives Export, true gives Import.
    CContentDlg exporting(false);
    EXPECT_EQ(exporting.windowTitle(), QStringLiteral("Export"));
    EXPECT_EQ(exporting.OkButton()->text(), QStringLiteral("Export"));
}

TEST_F(FileCommandsTest, TheDesktopsDialogsAreSetUpAsTheRequestsSay) {
    const struct {
        const char* what;
        FileRequest request;
        QFileDialog::AcceptMode mode;
        QFileDialog::FileMode fileMode;
    } cases[] = {
        {"save",
         {FileRequest::saveFile, QString(), QStringLiteral("Export Files (*.bak)"), QStringLiteral("bak")},
         QFileDialog::AcceptSave,
         QFileDialog::AnyFile},
        {"open",
         {FileRequest::openFile, QString(), QStringLiteral("Holiday Files (*.hdy)"), QStringLiteral("hdy")},
         QFileDialog::AcceptOpen,
         QFileDialog::ExistingFile},
        {"folder",
         {FileRequest::folder, QStringLiteral("Choose Tessivo 2.3 Installation Folder"), QString(), QString()},
         QFileDialog::AcceptOpen,
         QFileDialog::Directory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        // Queued before AskForFile, which blocks until the dialog is closed; the timer fires in
        // the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->acceptMode(), c.mode);
            EXPECT_EQ(dialog->fileMode(), c.fileMode);
            // The requests differ in what they carry: the folder request has a title and no
            // filter, the two file requests a filter and suffix but no title.
            if (c.request.kind == FileRequest::folder) {
                EXPECT_EQ(dialog->windowTitle(), c.request.title);
            } else {
                EXPECT_EQ(dialog->nameFilters(), QStringList{c.request.filter});
                EXPECT_EQ(dialog->defaultSuffix(), c.request.defaultSuffix);
                // A save asks before it overwrites.
                EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            }
            dialog->reject();
        });
        // Called directly rather than through the window, whose hook would answer in place of the
        // real dialog. The rejected dialog must give an empty path, which the commands take as
        // cancelled.
        EXPECT_TRUE(FileCommands::AskForFile(nullptr, c.request).isEmpty());
        EXPECT_TRUE(seen);
    }
}

TEST_F(FileCommandsTest, ICalendarExportAndImportGoThroughIcsFileDialogsAndTheImportEndsWithItsSummary) {
    AddType("Meeting", 5);
    AddEvent("Standup", COleDateTime(2027, 3, 10, 9, 0, 0), [](CQvEvent& e) { e.SetTypeId(1); });
    pick = Path("calendar.ics");
    Run(MainCmd::kExportICalendar);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, FileRequest::saveFile);
    EXPECT_EQ(asked[0].filter, QStringLiteral("iCalendar Files (*.ics)"));
    EXPECT_EQ(asked[0].suffix, QStringLiteral("ics"));
    EXPECT_THAT(boxes, IsEmpty()) << "an export that carried everything over says nothing";
    // Searching backwards from position 0 can match only at the very start, so this is a "begins
    // with" test.
    EXPECT_EQ(Slurp(env.Root() / "calendar.ics").rfind("BEGIN:VCALENDAR\r\n", 0), 0u);

    // Another program's file: one event comes in exactly, one with a rule kept as it came.
    Spit(
        env.Root() / "other.ics",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:1\r\nDTSTART:20270310T120000\r\nSUMMARY:Lunch\r\n"
        "CATEGORIES:Meeting\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:2\r\nDTSTART:20270310T160000\r\nSUMMARY:Timesheets\r\n"
        "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    pick = Path("other.ics");
    Run(MainCmd::kImportICalendar);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].kind, FileRequest::openFile);
    EXPECT_EQ(asked[1].filter, QStringLiteral("iCalendar Files (*.ics)"));
    EXPECT_EQ(asked[1].suffix, QStringLiteral("ics"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], QStringLiteral("Orlenta: Imported 2 events from ") + pick +
                            QStringLiteral("\n\n\"Timesheets\" (line 9): its repeat rule "
                                           "(FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1) is kept as it came and its "
                                           "occurrences follow it"));
    // The Standup that was there already plus the two imported ones; an import adds and does not
    // replace.
    EXPECT_EQ(GetEventList().GetCount(), 3u);
    // The view shows the new events at once.
    EXPECT_EQ(SlotIds(window, 24).size(), 1u);
    // The rule picks a month's last weekday, which is 31 March in 2027, yet the event also shows
    // at 16:00 on 10 March, the day it starts.
    EXPECT_EQ(SlotIds(window, 32).size(), 1u);
}

TEST_F(FileCommandsTest, ICalendarImportOfAnotherKindOfFileSaysSoAndAddsNothing) {
    Spit(env.Root() / "notes.ics", "Shopping list\n");
    pick = Path("notes.ics");
    Run(MainCmd::kImportICalendar);
    EXPECT_THAT(boxes, ElementsAre(QStringLiteral("Orlenta: ") + pick +
                                   QStringLiteral(" is not an iCalendar file, so nothing was imported.")));
    EXPECT_EQ(GetEventList().GetCount(), 0u);
    // Cancelled: no box, nothing added.
    boxes.clear();
    // With no path the import must stop quietly, without the message about a wrong kind of file.
    pick.clear();
    Run(MainCmd::kImportICalendar);
    Run(MainCmd::kExportICalendar);
    EXPECT_THAT(boxes, IsEmpty());
}

TEST_F(FileCommandsTest, TheICalendarItemsSitBesideExportAndInTheImportSubmenu) {
    Run(MainCmd::kExportICalendar);  // opens the window; the dialog is cancelled
    auto* eventMenu = window->findChild<QMenu*>(QStringLiteral("EventMenu"));
    auto* importMenu = window->findChild<QMenu*>(QStringLiteral("ImportMenu"));
    ASSERT_NE(eventMenu, nullptr);
    ASSERT_NE(importMenu, nullptr);
    QStringList events, imports;
    for (QAction* a : eventMenu->actions()) events << a->text();
    for (QAction* a : importMenu->actions()) imports << a->text();
    // A missing item gives -1, and the lookup one past it would then read the menu's first entry;
    // the assertion stops that and prints the menu's texts.
    const int exportAt = events.indexOf(QStringLiteral("Export..."));
    ASSERT_GE(exportAt, 0) << events.join(QLatin1Char('|')).toStdString();
    // The two must be direct neighbours: a separator between them would be listed with an empty
    // text and fail this. If Export were the last item, value() would give an empty string instead
    // of reading past the end.
    EXPECT_EQ(events.value(exportAt + 1), QStringLiteral("Export to iCalendar..."));
    EXPECT_EQ(imports.last(), QStringLiteral("iCalendar File..."));
}
