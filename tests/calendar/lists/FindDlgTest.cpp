// The Find pane: the match rules, the order of the hits, the template list, the keys, the layout
// and editing a hit.

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "DateTimeEdit.h"
#include "CalendarFixture.h"
#include "EventListModel.h"
#include "EventListView.h"
#include "FindDlg.h"

namespace {

// Each test gets its own pane and drives it through the widgets a user would touch. Search fills
// the text and case fields and runs the search, and Hits reads the result rows back as event ids.
// The pane exists before the test body adds events or types, so the tests depend on the pane
// reading the shared lists when it searches or drops down, not when it is made.
class FindDlgTest : public CalendarTest {
protected:
    // Showing the pane and running the event loop here gives the tests a laid-out, visible window.
    // The focus, key, click and geometry checks need that.
    FindDlgTest() {
        pane.resize(700, 400);
        pane.show();
        QCoreApplication::processEvents();
    }

    // The ids come in row order, so comparing the vectors also checks the order of the hits. A row
    // without an event fails the test but still adds an id, which keeps later ids at their own row
    // position.
    std::vector<uint32_t> Hits() const {
        std::vector<uint32_t> ids;
        for (int row = 0; row < pane.ResultModel()->Count(); ++row) {
            uint32_t id = 0;
            EXPECT_TRUE(pane.ResultModel()->EventOfRow(row, id));
            ids.push_back(id);
        }
        return ids;
    }
    // Text and case flag are overwritten on each call, so neither carries over from an earlier
    // search. The date bounds and the template are left as they are, which lets a test set them
    // first and then search.
    std::vector<uint32_t> Search(const QString& text, bool caseSensitive = false) {
        pane.TextField()->setText(text);
        pane.CaseSensitiveBox()->setChecked(caseSensitive);
        pane.RunSearch();
        return Hits();
    }
    // The third argument of AddEvent is the event type, and 0 leaves the event untyped. The lambda
    // sets the note on the event.
    static uint32_t AddNoted(const std::string& name, const std::string& note, const COleDateTime& start) {
        return AddEvent(name, start, 0, [note](CQvEvent& e) { e.SetNote(note); });
    }

    // As a member of the derived fixture, the pane is destroyed before the CalendarTest base it
    // was built on.
    CFindDlg pane;
};

TEST_F(FindDlgTest, NoTextNoBoundsAndAllListsEveryEventOneTimeFirst) {
    // The recurring event is added first on purpose: it must still come last, so the order of
    // adding alone cannot produce the expected result.
    const uint32_t r1 = AddEvent("daily", COleDateTime(2020, 1, 1, 8, 0, 0), 0, MakeDaily);
    const uint32_t o1 = AddEvent("one", COleDateTime(2027, 5, 1, 8, 0, 0));
    const uint32_t o2 = AddEvent("two", COleDateTime(2001, 5, 1, 8, 0, 0));
    EXPECT_EQ(pane.TemplateBox()->currentIndex(), 0);
    EXPECT_EQ(pane.TemplateBox()->currentText(), QStringLiteral("All"));
    EXPECT_TRUE(pane.FromField()->IsEmpty());
    EXPECT_TRUE(pane.ToField()->IsEmpty());
    // The one-time hits are not sorted by start: o1 from 2027 comes before o2 from 2001, as they
    // were added.
    EXPECT_EQ(Search(QString()), (std::vector<uint32_t>{o1, o2, r1}));
    // The results are the pane's own list, with the event list's columns.
    EXPECT_EQ(pane.ResultList()->ControlId(), 112);
    EXPECT_EQ(pane.ResultList()->GetCellText(0, 0), QStringLiteral("one"));
    // A new search replaces the results.
    EXPECT_EQ(Search(QStringLiteral("two")), (std::vector<uint32_t>{o2}));
}

TEST_F(FindDlgTest, TextIsFoundInNameOrNoteCaseFoldedUnlessAsked) {
    const COleDateTime start(2027, 5, 1, 8, 0, 0);
    // The four events share one start and no type, so text and case are all that can tell them
    // apart.
    const uint32_t lower = AddNoted("weekly meeting", "", start);
    const uint32_t noted = AddNoted("lunch", "then the MEETING room", start);
    const uint32_t other = AddNoted("dentist", "", start);
    // The names are raw UTF-8, with C3 89 for the capital letter and C3 A9 for the small one. A
    // hex escape swallows each hex digit that follows, so these literals depend on the next
    // character being a "t" or a space. Before a letter such as "a" the string would have to be
    // split.
    const uint32_t accented = AddNoted("\xC3\x89t\xC3\xA9 party", "", start);  // "Été party"
    const struct {
        const char* text;
        bool caseSensitive;
        std::vector<uint32_t> hits;
    } cases[] = {
        {"MEETING", false, {lower, noted}},
        {"MEETING", true, {noted}},
        {"meeting", true, {lower}},
        {"room", false, {noted}},  // only in the note
        {"then the", true, {noted}},
        {"dentist", false, {other}},
        {"\xC3\xA9t\xC3\xA9", false, {accented}},  // "été": letters beyond ASCII fold too
        {"\xC3\xA9t\xC3\xA9", true, {}},
        {"nowhere", false, {}},
    };
    for (const auto& c : cases) {
        // The literals hold UTF-8 bytes, so they must be converted with fromUtf8 for the accented
        // cases to compare as letters.
        EXPECT_EQ(Search(QString::fromUtf8(c.text), c.caseSensitive), c.hits) << c.text << " " << c.caseSensitive;
    }
}

TEST_F(FindDlgTest, TextIsFoundInTheLocationAndInWhatOneOccurrenceWasChangedTo) {
    const COleDateTime start(2027, 5, 1, 8, 0, 0);
    const uint32_t located = AddEvent("lunch", start, 0, [](CQvEvent& e) { e.EditExtras().location = "Harbour Cafe"; });
    // The series keeps the name "choir", and a single day carries another name and location. A
    // search must look into those changes, yet it returns the id of the whole event.
    const uint32_t changed = AddEvent("choir", start, 0, [](CQvEvent& e) {
        MakeDaily(e);
        COccurrenceChange c;
        // The change is tied to its occurrence by day number, here two days after the start of the
        // series.
        c.day = static_cast<int32_t>(COleDateTime::DayNumber(2027, 5, 3));
        c.name = "choir concert";
        c.location = "Town hall";
        e.EditExtras().changes = {c};
    });
    // This event matches none of the texts, so it would show up as an extra id if a search let too
    // much through.
    AddEvent("dentist", start);
    const struct {
        const char* text;
        std::vector<uint32_t> hits;
    } cases[] = {
        {"harbour", {located}},
        {"concert", {changed}},
        {"town HALL", {changed}},
        {"choir", {changed}},
    };
    // "choir" occurs both in the event's own name and in the changed one, but the expected list
    // holds the id once. "town HALL" against "Town hall" shows that case folding covers changed
    // locations too.
    for (const auto& c : cases) EXPECT_EQ(Search(QString::fromUtf8(c.text)), c.hits) << c.text;
}

TEST_F(FindDlgTest, BoundsCompareTheStoredStartWithDateAndTime) {
    // This start lies one minute before the bound of 1 May 00:00, so it passes as "To" and fails
    // as "From".
    const uint32_t april = AddEvent("april", COleDateTime(2005, 4, 30, 23, 59, 0));
    const uint32_t mayMorning = AddEvent("may morning", COleDateTime(2005, 5, 1, 9, 0, 0));
    // An event exactly on the bound: it is found with 1 May 00:00 as either From or To, and drops
    // out when From moves one second later to 00:00:01.
    const uint32_t midnight = AddEvent("may midnight", COleDateTime(2005, 5, 1, 0, 0, 0));
    const uint32_t june = AddEvent("june", COleDateTime(2005, 6, 1, 12, 0, 0));
    // Recurs after the From bound, but its stored start lies before it.
    const uint32_t recurring = AddEvent("recurring", COleDateTime(2005, 1, 1, 10, 0, 0), 0, MakeDaily);
    // The stored start of 20 May lies inside the May range, so this series is found where the one
    // stored in January is not.
    const uint32_t recurringLater = AddEvent("recurring later", COleDateTime(2005, 5, 20, 10, 0, 0), 0, MakeDaily);
    const COleDateTime zero(0.0);
    // Hits are listed with one-time events first, then recurring ones, each group in the order of
    // adding. A From later than To gives no hits; the bounds are not swapped.
    const struct {
        COleDateTime from, to;
        std::vector<uint32_t> hits;
    } cases[] = {
        {zero, COleDateTime(2005, 5, 1, 0, 0, 0), {april, midnight, recurring}},
        {COleDateTime(2005, 5, 1, 0, 0, 0), zero, {mayMorning, midnight, june, recurringLater}},
        {COleDateTime(2005, 5, 1, 0, 0, 1), COleDateTime(2005, 5, 31, 0, 0, 0), {mayMorning, recurringLater}},
        {COleDateTime(2005, 5, 1, 9, 0, 0), COleDateTime(2005, 5, 1, 9, 0, 0), {mayMorning}},  // both bounds inclusive
        {COleDateTime(2005, 6, 2, 0, 0, 0), COleDateTime(2005, 5, 1, 0, 0, 0), {}},
        // The zero date, set rather than left blank, is no bound either.
        {zero, zero, {april, mayMorning, midnight, june, recurring, recurringLater}},
    };
    for (const auto& c : cases) {
        // Both fields are set for each case because Search leaves them alone, and a bound from the
        // previous case would otherwise still apply.
        pane.FromField()->SetValue(c.from);
        pane.ToField()->SetValue(c.to);
        EXPECT_EQ(Search(QString()), c.hits) << c.from.m_dt << " " << c.to.m_dt;
    }
    // Blank fields read as the zero date.
    pane.FromField()->SetEmpty();
    // With both fields emptied, the bounds of the last case must be gone as well, so all six
    // events are found again.
    pane.ToField()->SetEmpty();
    EXPECT_EQ(pane.CurrentCriteria().from.m_dt, 0.0);
    EXPECT_EQ(Search(QString()).size(), 6u);
}

TEST_F(FindDlgTest, TemplateIsRefilledOnEveryDropDownAndFallsBackToAll) {
    // The type is added after the pane was built, so the combo box still holds just "All" until it
    // drops down.
    const uint32_t birthday = AddType("Birthday", 1);
    const uint32_t b = AddEvent("anna", COleDateTime(2027, 5, 1, 8, 0, 0), birthday);
    const uint32_t n = AddEvent("untyped", COleDateTime(2027, 5, 1, 8, 0, 0));
    CFindTemplateCombo* combo = pane.TemplateBox();
    // The pane was made before the type: a drop-down brings it in.
    EXPECT_EQ(combo->count(), 1);
    const uint32_t meeting = AddType("Meeting", 5);
    // Opening the popup refills the list: "All" plus the two types makes three entries.
    combo->showPopup();
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Birthday"));
    // Each entry carries its type id as item data, and "All" carries -1. Read as a signed 64-bit
    // number, no 32-bit id can equal -1.
    EXPECT_EQ(combo->itemData(2).toLongLong(), qint64(meeting));
    EXPECT_EQ(combo->itemData(0).toLongLong(), -1);
    // Closed without a choice: "All".
    combo->hidePopup();
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(Search(QString()), (std::vector<uint32_t>{b, n}));

    // Index 1 is Birthday, so the untyped event drops out. Index 2 is Meeting, which no event
    // uses, so the result is empty.
    combo->setCurrentIndex(1);
    EXPECT_EQ(Search(QString()), (std::vector<uint32_t>{b}));
    combo->setCurrentIndex(2);
    EXPECT_EQ(Search(QString()), std::vector<uint32_t>{});
    // A type deleted meanwhile leaves with the next drop-down; the choice falls back to "All".
    GetEventTypeList().Remove(meeting);
    // Meeting is still the current choice at this point. The refill must drop its entry and leave
    // a valid selection instead of an index past the end.
    combo->showPopup();
    EXPECT_EQ(combo->count(), 2);
    combo->hidePopup();
    EXPECT_EQ(combo->currentText(), QStringLiteral("All"));
}

TEST_F(FindDlgTest, EnterPressesFindAndEscapeNeverClosesThePane) {
    const uint32_t id = AddEvent("piano lesson", COleDateTime(2027, 5, 1, 8, 0, 0));
    AddEvent("other", COleDateTime(2027, 5, 1, 8, 0, 0));
    pane.TextField()->setFocus();
    QTest::keyClicks(pane.TextField(), QStringLiteral("piano"));
    // Typing alone does not search; the results stay empty until Return is pressed.
    EXPECT_EQ(pane.ResultModel()->Count(), 0);
    QTest::keyClick(pane.TextField(), Qt::Key_Return);
    EXPECT_EQ(Hits(), std::vector<uint32_t>{id});
    pane.TextField()->setText(QString());
    // Key_Enter is the keypad key, and here the check box gets it instead of the text field. With
    // the text cleared, a search finds both events, so the count going from 1 to 2 shows that it
    // ran.
    QTest::keyClick(pane.CaseSensitiveBox(), Qt::Key_Enter);
    EXPECT_EQ(Hits().size(), 2u);
    QTest::mouseClick(pane.FindButton(), Qt::LeftButton);
    EXPECT_EQ(Hits().size(), 2u);

    // The keys go to a child field, the pane itself and the result list, since each could handle
    // them differently. The casts give the braced list one common element type.
    for (QWidget* target : {static_cast<QWidget*>(pane.TextField()), static_cast<QWidget*>(&pane),
                            static_cast<QWidget*>(pane.ResultList())}) {
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_Escape, Qt::NoModifier}, std::pair{Qt::Key_Cancel, Qt::ControlModifier}}) {
            QKeyEvent press(QEvent::KeyPress, key, modifiers);
            QKeyEvent release(QEvent::KeyRelease, key, modifiers);
            // sendEvent delivers at once to the given widget, whatever has the focus, and does not
            // take ownership, so events on the stack are fine.
            QCoreApplication::sendEvent(target, &press);
            QCoreApplication::sendEvent(target, &release);
        }
        EXPECT_TRUE(pane.isVisible());
    }
    EXPECT_EQ(Hits().size(), 2u);  // the results stay until the next search
}

TEST_F(FindDlgTest, SeparatorAndResultsFollowThePanesSize) {
    for (const QSize size : {QSize(700, 400), QSize(320, 260), QSize(1200, 900)}) {
        pane.resize(size);
        // The resize has to work its way through the layout before the geometry is read.
        QCoreApplication::processEvents();
        const QRect sep = pane.Separator()->geometry();
        EXPECT_EQ(sep.x(), 2);
        // The separator keeps 2 pixels free on either side: a pane 700 wide gives 696.
        EXPECT_EQ(sep.width(), size.width() - 4);
        const QRect results = pane.ResultList()->geometry();
        EXPECT_EQ(results.x(), 0);
        // QRect::bottom() is the last row inside the rectangle, so +1 reaches the first row below
        // the separator and +4 is the gap. For the same reason the results end at height - 1,
        // which is 399 for a height of 400.
        EXPECT_EQ(results.top(), sep.bottom() + 1 + 4);
        EXPECT_EQ(results.width(), size.width());
        EXPECT_EQ(results.bottom(), size.height() - 1);
        EXPECT_TRUE(pane.ResultList()->isVisible());
    }
    pane.grab().save(ShotPath(QStringLiteral("FindDlg.png")));
}

TEST_F(FindDlgTest, DoubleClickEditsTheFirstSelectedHitAndKeepsItsRow) {
    const uint32_t first = AddEvent("find me", COleDateTime(2027, 5, 1, 8, 0, 0));
    const uint32_t second = AddEvent("find me too", COleDateTime(2027, 5, 2, 8, 0, 0));
    int calls = 0;
    bool answer = true;
    pane.SetEventEditor([&](QWidget*, CQvEvent& event, bool isNew) {
        ++calls;
        EXPECT_FALSE(isNew);
        EXPECT_EQ(event.GetId(), first);
        event.SetName("renamed");
        return answer;
    });
    ASSERT_EQ(Search(QStringLiteral("find")).size(), 2u);

    // No selection: nothing happens.
    pane.ResultList()->clearSelection();
    pane.EditSelectedResult();
    EXPECT_EQ(calls, 0);

    // Cancel leaves the event as it was.
    pane.ResultList()->selectRow(0);
    answer = false;
    pane.EditSelectedResult();
    EXPECT_EQ(calls, 1);
    CQvEvent stored;
    // Reading the event back by id shows what the list holds, not what the editor was handed.
    ASSERT_TRUE(GetEventList().Lookup(first, stored));
    EXPECT_EQ(stored.GetName(), "find me");

    // OK stores it by id and saves; the row stays though the event no longer matches.
    answer = true;
    // visualRect gives viewport coordinates, so the double click must go to the viewport and not
    // to the list widget itself.
    const QRect cell = pane.ResultList()->visualRect(pane.ResultModel()->index(0, 0));
    QTest::mouseDClick(pane.ResultList()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(GetEventList().Lookup(first, stored));
    EXPECT_EQ(stored.GetName(), "renamed");
    EXPECT_TRUE(std::filesystem::exists(env.DataDir() / "Evnt.est"));
    // "renamed" no longer contains "find", but editing does not run the search again, so both rows
    // stay and row 0 shows the new name.
    EXPECT_EQ(Hits(), (std::vector<uint32_t>{first, second}));
    EXPECT_EQ(pane.ResultList()->GetCellText(0, 0), QStringLiteral("renamed"));

    // An event gone meanwhile opens nothing.
    GetEventList().Remove(first);
    pane.ResultList()->selectRow(0);
    pane.EditSelectedResult();
    EXPECT_EQ(calls, 2);
}

TEST_F(FindDlgTest, ClickingAResultColumnHeaderSortsTheResults) {
    const uint32_t b = AddEvent("b", COleDateTime(2027, 5, 1, 8, 0, 0));
    const uint32_t a = AddEvent("a", COleDateTime(2027, 5, 2, 8, 0, 0));
    ASSERT_EQ(Search(QString()), (std::vector<uint32_t>{b, a}));
    // Emitting the signal stands in for a click on the header. Column 0 puts "a" before "b";
    // column 1 puts "b" first, the one with the earlier start.
    emit pane.ResultList()->columnClicked(0);
    EXPECT_EQ(Hits(), (std::vector<uint32_t>{a, b}));
    emit pane.ResultList()->columnClicked(1);
    EXPECT_EQ(Hits(), (std::vector<uint32_t>{b, a}));
}

}  // namespace
