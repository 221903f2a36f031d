// The event type list, the type editor and the icon picker as a user works them.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include "DateTimeEdit.h"
#include "DurationEdit.h"
#include "DialogTest.h"
#include "EventTypeDlg.h"
#include "EventTypeListDlg.h"
#include "MessageSink.h"
#include "SelectIconDlg.h"

// Works the event type list, the type editor and the icon picker through real clicks and typing,
// then checks the rows, the shared type list and the type file. The dialogs nest: a button in the
// list opens the editor, and a button in the editor opens the picker, each running inside the
// click that opens it. The callback for an inner dialog is therefore queued with WhenShown before
// that click. Messages from the data core are routed into the fixture's boxes, where tests compare
// them with what a user would be told. Types are followed by id, because names may repeat and the
// row order differs from the file order.
class EventTypeDlgTest : public EngineTest {
protected:
    EventTypeDlgTest() {
        // Made first: the notes of their missing files are not what these tests look at.
        GetEventList();
        GetEventTypeList();
        // The data core's messages come up as the program's boxes, which the fixture records.
        MessageSink::SetHandler(
            [this](const std::string& text, MessageSink::Icon) { services.ShowText(QString::fromStdString(text)); });
    }
    // The handler is global and captures this fixture, so it must be taken out before the fixture
    // is gone; a later message would otherwise call into a destroyed object.
    ~EventTypeDlgTest() override { MessageSink::SetHandler(nullptr); }

    static QStringList RowNames(const CEventTypeListDlg& dlg) {
        QStringList names;
        for (int i = 0; i < dlg.List()->count(); ++i) names << dlg.List()->item(i)->text();
        return names;
    }

    // The type file as a fresh list reads it.
    static std::vector<std::pair<uint32_t, std::string>> TypesInFile() {
        // Throws away the shared list so that the next GetEventTypeList builds one from the file.
        // References to the old list are invalid afterwards. Tests go on using an open dialog
        // after this, so the dialogs must fetch the list anew and not hold on to it.
        DeleteEventTypeList();
        std::vector<std::pair<uint32_t, std::string>> out;
        CEventTypeList& types = GetEventTypeList();
        auto cursor = types.GetCursor();
        while (const CEventType* t = cursor.Next()) out.emplace_back(t->GetId(), t->GetName());
        return out;
    }

    // Selects by a real mouse click, as a user would. The list must be visible first, so that its
    // rows are laid out and have a position to click.
    static void SelectRow(CEventTypeListDlg& dlg, int row) {
        if (!dlg.isVisible()) dlg.show();
        QListWidget* list = dlg.List();
        const QRect r = list->visualItemRect(list->item(row));
        // Sent to the viewport and not to the list, since visualItemRect gives viewport
        // coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        ASSERT_TRUE(list->item(row)->isSelected());
    }

    // Runs Edit on the row, renaming the type in the editor and confirming.
    static void EditRowTo(CEventTypeListDlg& dlg, int row, const QString& name) {
        SelectRow(dlg, row);
        // Queued before Edit is clicked, as that click returns only when the editor has closed.
        WhenShown<CEventTypeDlg>([name](CEventTypeDlg* editor) {
            TypeInto(editor, EventTypeDlgIds::kName, name);
            Click(editor, CommonIds::kOk);
        });
        Click(&dlg, EventTypeListIds::kEdit);
    }
};

TEST_F(EventTypeDlgTest, ListShowsTheTypesInOrderWithTheirIcons) {
    AddType("Alarm", 0);
    AddType("Birthday", 1);
    AddType("Travel", 7);
    CEventTypeListDlg dlg(services);
    EXPECT_EQ(dlg.windowTitle(), "Event Type");
    EXPECT_EQ(Control<QLabel>(&dlg, EventTypeListIds::kCaption)->text(), "Custmize Event Types");
    EXPECT_EQ(RowNames(dlg), QStringList({"Alarm", "Birthday", "Travel"}));
    EXPECT_EQ(dlg.List()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(dlg.List()->item(2)->icon().isNull());
    dlg.show();
    SaveScreenshot(&dlg, QStringLiteral("event-type-list"));
}

TEST_F(EventTypeDlgTest, NewAddsATypeAtTheTopAndWritesTheFileButRefusesANameInUse) {
    AddType("Undefined", 0);
    AddType("Meeting", 5);
    CEventTypeListDlg dlg(services);

    // Left at its default name, the new type clashes with the stored "Undefined".
    WhenShown<CEventTypeDlg>([](CEventTypeDlg* editor) {
        EXPECT_EQ(editor->windowTitle(), "Creat an event type");
        EXPECT_EQ(Control<QLineEdit>(editor, EventTypeDlgIds::kName)->text(), "Undefined");
        Click(editor, CommonIds::kOk);
    });
    // The clash is found only after the editor was confirmed: the list dialog refuses the type,
    // shows the message and adds neither a row nor a stored type.
    Click(&dlg, EventTypeListIds::kNew);
    EXPECT_EQ(boxes, QStringList({ProductBox("This Event Type has already existed, please choose another name!")}));
    EXPECT_EQ(RowNames(dlg), QStringList({"Undefined", "Meeting"}));
    EXPECT_EQ(GetEventTypeList().GetCount(), 2u);

    // Emptied so that the next check sees only messages from the second attempt.
    boxes.clear();
    WhenShown<CEventTypeDlg>([](CEventTypeDlg* editor) {
        TypeInto(editor, EventTypeDlgIds::kName, QStringLiteral("Dentist"));
        Click(editor, CommonIds::kOk);
    });
    Click(&dlg, EventTypeListIds::kNew);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    // The new row goes to the top of the list, while the file has the new type last, at index 2. A
    // row's position therefore says nothing about its place in the file.
    EXPECT_EQ(RowNames(dlg), QStringList({"Dentist", "Undefined", "Meeting"}));
    const auto stored = TypesInFile();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2].second, "Dentist");
    // The row carries the type's id, which is how the dialog gets from a row to its type whatever
    // the order.
    EXPECT_EQ(CEventTypeListDlg::RowTypeId(dlg.List()->item(0)), stored[2].first);

    // Cancel in the editor adds nothing.
    WhenShown<CEventTypeDlg>([](CEventTypeDlg* editor) {
        TypeInto(editor, EventTypeDlgIds::kName, QStringLiteral("Never"));
        Click(editor, CommonIds::kCancel);
    });
    Click(&dlg, EventTypeListIds::kNew);
    EXPECT_EQ(dlg.List()->count(), 3);
}

TEST_F(EventTypeDlgTest, TwoTypesOfOneNameAreEditedAndDeletedEachByItsOwnRow) {
    const uint32_t first = AddType("Work", 2);
    const uint32_t second = AddType("Home", 3);
    CEventTypeListDlg dlg(services);

    // Edit accepts another type's name.
    EditRowTo(dlg, 1, QStringLiteral("Work"));
    // Unlike New, Edit lets a name be used twice, which is what makes the rest of this test
    // possible.
    EXPECT_EQ(RowNames(dlg), QStringList({"Work", "Work"}));
    auto stored = TypesInFile();
    ASSERT_EQ(stored.size(), 2u);
    // Renaming leaves both ids and the order in the file as they were.
    EXPECT_EQ(stored[0], std::make_pair(first, std::string("Work")));
    EXPECT_EQ(stored[1], std::make_pair(second, std::string("Work")));

    // Editing the second row changes the second type, not the first of that name.
    SelectRow(dlg, 1);
    WhenShown<CEventTypeDlg>([](CEventTypeDlg* editor) {
        // Sets the icon directly, without going through the picker, so that the two types differ
        // in more than their name.
        editor->ApplyIcon(9);
        TypeInto(editor, EventTypeDlgIds::kName, QStringLiteral("Garden"));
        Click(editor, CommonIds::kOk);
    });
    Click(&dlg, EventTypeListIds::kEdit);
    EXPECT_EQ(RowNames(dlg), QStringList({"Work", "Garden"}));
    CEventType type;
    ASSERT_TRUE(GetEventTypeList().Lookup(second, type));
    EXPECT_EQ(type.GetName(), "Garden");
    EXPECT_EQ(type.GetIcon(), 9);
    // A lookup by name could have hit this type instead. Its icon is still the 2 it was added
    // with.
    ASSERT_TRUE(GetEventTypeList().Lookup(first, type));
    EXPECT_EQ(type.GetIcon(), 2);

    // Back to the same name, then the second row deleted: the first type stays.
    EditRowTo(dlg, 1, QStringLiteral("Work"));
    SelectRow(dlg, 1);
    answer = QMessageBox::Yes;
    Click(&dlg, EventTypeListIds::kDelete);
    EXPECT_EQ(boxes.last(), "Warning: Do you really want to remove this event type?");
    // Both types were called "Work" at this point, so only a deletion by the row's id leaves the
    // right one.
    stored = TypesInFile();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].first, first);
    EXPECT_EQ(RowNames(dlg), QStringList({"Work"}));
    EXPECT_EQ(CEventTypeListDlg::RowTypeId(dlg.List()->item(0)), first);
}

TEST_F(EventTypeDlgTest, DeleteAsksAndLeavesTheEventsOfTheTypeWithAnIdThatNoLongerResolves) {
    const uint32_t keep = AddType("Alarm", 0);
    const uint32_t gone = AddType("Payment", 6);
    // This event uses the type that is deleted below.
    const uint32_t event =
        AddEvent("Rent", COleDateTime(2027, 3, 31, 9, 0, 0), [gone](CQvEvent& e) { e.SetTypeId(gone); });
    CEventTypeListDlg dlg(services);

    // No row selected: nothing happens.
    dlg.List()->clearSelection();
    dlg.List()->setCurrentItem(nullptr);
    Click(&dlg, EventTypeListIds::kDelete);
    EXPECT_TRUE(boxes.isEmpty());

    SelectRow(dlg, 1);
    answer = QMessageBox::No;
    Click(&dlg, EventTypeListIds::kDelete);
    EXPECT_EQ(dlg.List()->count(), 2);
    EXPECT_EQ(GetEventTypeList().GetCount(), 2u);

    answer = QMessageBox::Yes;
    Click(&dlg, EventTypeListIds::kDelete);
    EXPECT_EQ(RowNames(dlg), QStringList({"Alarm"}));
    // Deleting a type does not touch the events that use it. Code that resolves an event's type id
    // must therefore be ready for Lookup to return false.
    EXPECT_EQ(Stored(event).GetTypeId(), gone);
    CEventType type;
    EXPECT_FALSE(GetEventTypeList().Lookup(gone, type));
    EXPECT_TRUE(GetEventTypeList().Lookup(keep, type));
    EXPECT_EQ(TypesInFile().size(), 1u);
}

TEST_F(EventTypeDlgTest, EditorStoresEveryFieldAndKeepsTheBackgroundColour) {
    CEventType in;
    in.SetName("Meeting");
    in.SetUseStart(1);
    in.SetStart(COleDateTime(2027, 4, 1, 14, 30, 0));
    in.SetDuration(5400);
    in.SetRemindBefore(900);
    in.SetIcon(5);
    in.SetTextColor(0x0000FF);
    // This colour has no visible control in the editor, so it can reach the stored type only if
    // Load keeps it and Store hands it back.
    in.SetBackColor(0x123456);
    in.SetSound("Chime.WAV");
    CEventTypeDlg dlg;
    dlg.Load(in);
    dlg.show();
    // Asked after show, because a child of a hidden window is never visible and the check would
    // pass for the wrong reason.
    EXPECT_FALSE(Control<QWidget>(&dlg, EventTypeDlgIds::kBackgroundGroup)->isVisible());
    EXPECT_TRUE(Control<QWidget>(&dlg, EventTypeDlgIds::kStart)->isEnabled());
    EXPECT_FALSE(Control<QLabel>(&dlg, EventTypeDlgIds::kPicture)->pixmap().isNull());
    SaveScreenshot(&dlg, QStringLiteral("event-type-editor"));

    TypeInto(&dlg, EventTypeDlgIds::kName, QStringLiteral("Board meeting"));
    // Days, hours and minutes: the 5400 seconds loaded above are replaced by 2 hours, which Store
    // gives back as 7200.
    TypeDuration(Control<CDurationEdit>(&dlg, EventTypeDlgIds::kDuration), 0, 2, 0);
    Click(&dlg, CommonIds::kOk);
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    // A fresh type, so the values checked below must come from the dialog and cannot be left over
    // from the input.
    CEventType out;
    dlg.Store(out);
    EXPECT_EQ(out.GetName(), "Board meeting");
    EXPECT_EQ(out.GetUseStart(), 1);
    EXPECT_EQ(out.GetStart(), in.GetStart());
    EXPECT_EQ(out.GetDuration(), 7200);
    EXPECT_EQ(out.GetRemindBefore(), 900);
    EXPECT_EQ(out.GetIcon(), 5);
    EXPECT_EQ(out.GetTextColor(), 0x0000FFu);
    EXPECT_EQ(out.GetBackColor(), 0x123456u);
    EXPECT_EQ(out.GetSound(), "Chime.WAV");

    // An empty name passes: the editor checks nothing itself.
    dlg.show();
    TypeInto(&dlg, EventTypeDlgIds::kName, QString());
    Click(&dlg, CommonIds::kOk);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(EventTypeDlgTest, UnTickingTheUseStartBoxGreysTheStartWhichKeepsItsLastValue) {
    CEventType in;
    in.SetUseStart(0);
    in.SetStart(COleDateTime(2027, 5, 2, 8, 0, 0));
    CEventTypeDlg dlg;
    dlg.Load(in);
    dlg.show();
    auto* start = Control<CDateTimeEdit>(&dlg, EventTypeDlgIds::kStart);
    auto* box = Control<QCheckBox>(&dlg, EventTypeDlgIds::kUseStart);
    EXPECT_TRUE(box->text().isEmpty());
    // The start field follows the box as soon as the type is loaded, before anything is clicked.
    EXPECT_FALSE(start->isEnabled());

    Click(box);
    EXPECT_TRUE(start->isEnabled());
    // Changed while the box is ticked, to tell the last value in the field apart from the one that
    // was loaded.
    start->SetValue(COleDateTime(2027, 6, 3, 10, 15, 0));
    Click(box);
    EXPECT_FALSE(start->isEnabled());

    Click(&dlg, CommonIds::kOk);
    CEventType out;
    dlg.Store(out);
    EXPECT_EQ(out.GetUseStart(), 0);
    // The time is stored even though the type does not use it, so ticking the box later brings
    // back 3 June 10:15.
    EXPECT_EQ(out.GetStart(), COleDateTime(2027, 6, 3, 10, 15, 0));
}

TEST_F(EventTypeDlgTest, IconPickerGivesTheClickedIconAndNothingWithoutAClick) {
    struct Case {
        const char* name;
        int click;  // item to click, -1 for none
        ControlId button;
        int icon;  // the editor's icon afterwards
    };
    // The position of an item in the picker is the icon's number, so clicking item 11 gives icon
    // 11. The editor starts with icon 4, which must survive both an OK without a click and a
    // Cancel after one.
    const Case cases[] = {
        {"OK without a click keeps the icon", -1, CommonIds::kOk, 4},
        {"a click then OK takes it", 11, CommonIds::kOk, 11},
        {"a click then Cancel keeps the icon", 11, CommonIds::kCancel, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEventType in;
        in.SetIcon(4);
        CEventTypeDlg dlg;
        dlg.Load(in);
        dlg.show();
        WhenShown<CSelectIconDlg>([c](CSelectIconDlg* picker) {
            EXPECT_EQ(picker->windowTitle(), "Select Icon");
            QListWidget* list = picker->List();
            EXPECT_EQ(list->count(), 16);
            // -1 means that nothing was clicked yet. The editor must not take it as an icon when
            // OK follows.
            EXPECT_EQ(picker->Result(), -1);
            if (c.click >= 0) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  list->visualItemRect(list->item(c.click)).center());
                // The picker reports the clicked item at once, even if Cancel comes next, so the
                // editor has to heed how the picker was closed and not only its result.
                EXPECT_EQ(picker->Result(), c.click);
            }
            SaveScreenshot(picker, QStringLiteral("select-icon"));
            Click(picker, c.button);
        });
        // Returns once the picker is closed, so the editor's icon is final on the next line.
        Click(&dlg, EventTypeDlgIds::kIcon);
        EXPECT_EQ(dlg.Icon(), c.icon);
    }
}

TEST_F(EventTypeDlgTest, TheEditorShowsAndStoresWhatANewEventOfTheTypeStartsWith) {
    struct Case {
        const char* name;
        CTypePreset loaded;
        QString choose;  // nothing when left
        // A click flips the box. In "taken away" the type is loaded as all day, so the click
        // clears it; in the yearly case it sets it.
        bool clickAllDay;
        CTypePreset stored;
    };
    const Case cases[] = {
        {"none shown as none", {}, QString(), false, {}},
        {"yearly and all day chosen", {}, "Yearly", true, {kYearly, true}},
        {"kept as loaded", {kMonthly, true}, QString(), false, {kMonthly, true}},
        {"taken away", {kWeekly, true}, "Does not repeat", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEventType type;
        type.SetName("Birthday");
        type.SetPreset(c.loaded);
        CEventTypeDlg dlg;
        dlg.Load(type);
        dlg.show();
        auto* repeat = Control<QComboBox>(&dlg, EventTypeDlgIds::kRepeat);
        const QStringList shown = {"Does not repeat", "Daily", "Weekly", "Monthly", "Yearly"};
        // Turns the repeat value into a position in the labels. kDaily gives 0 + 1, "Daily";
        // kMonthly, two further on, gives 3, "Monthly"; and a preset without repetition has to lie
        // one below kDaily to give 0, "Does not repeat".
        EXPECT_EQ(repeat->currentText(), shown[c.loaded.repeat - kDaily + 1]);
        EXPECT_EQ(Control<QCheckBox>(&dlg, EventTypeDlgIds::kAllDay)->isChecked(), c.loaded.allDay);
        if (!c.choose.isEmpty()) Choose(repeat, c.choose);
        if (c.clickAllDay) Click(&dlg, EventTypeDlgIds::kAllDay);
        Click(&dlg, CommonIds::kOk);
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
        CEventType stored = type;
        // The copy still has the loaded preset, so it is cleared first. Otherwise "kept as loaded"
        // would pass even if Store wrote no preset.
        stored.SetPreset({});
        dlg.Store(stored);
        EXPECT_EQ(stored.GetPreset(), c.stored);
    }
}

TEST_F(EventTypeDlgTest, APresetChosenInTheListsEditorIsKeptBesideTheTypeFile) {
    AddType("Anniversary", 1);
    CEventTypeListDlg dlg(services);
    SelectRow(dlg, 0);
    WhenShown<CEventTypeDlg>([](CEventTypeDlg* editor) {
        Choose(editor, EventTypeDlgIds::kRepeat, "Yearly");
        Click(editor, EventTypeDlgIds::kAllDay);
        Click(editor, CommonIds::kOk);
    });
    // Confirming the editor is all it takes; no separate save is called before the list is dropped
    // and read again.
    Click(&dlg, EventTypeListIds::kEdit);
    // As a fresh start of the program reads it.
    DeleteEventTypeList();
    CEventType read;
    ASSERT_TRUE(GetEventTypeList().FindByName("Anniversary", read));
    // The extra parentheses keep the comma inside the braces from splitting the macro's argument
    // in two.
    EXPECT_EQ(read.GetPreset(), (CTypePreset{kYearly, true}));
}
