/*
 * Drives the reminder popup against a real event list and checks what each answer leaves behind.
 * Open sets the stored event's popup flag and creates the dialog, FinishGrowth runs it to full
 * size, and Click presses a button and lets the dialog destroy itself. Results are then read
 * twice: from the list in memory through Stored, and from the saved file through Reloaded. The
 * tests share the fixture's clock, sound player, message box log and preset box answer, so a test
 * sets these before the click that depends on them.
 */
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "DurationEdit.h"
#include "CheckerThread.h"
#include "EngineFixture.h"
#include "EventReminders.h"
#include "ReminderDlg.h"
#include "ReminderPopups.h"

namespace {

void SaveShot(QWidget* w, const char* name) {
    // QPixmap::save does not create missing directories, so the folder has to exist first. The
    // result of the save is ignored: a failed screenshot does not fail a test.
    QDir().mkpath(QStringLiteral(ORLENTA_SCREENSHOT_DIR));
    w->grab().save(QStringLiteral(ORLENTA_SCREENSHOT_DIR "/") + QString::fromLatin1(name));
}

}  // namespace

class ReminderDlgTest : public EngineTest {
protected:
    // Opens the popup the way the clock window does for a due event.
    QPointer<CReminderDlg> Open(uint32_t id) {
        // Stored hands out a copy here, so the popup flag reaches the list only through Modify.
        CQvEvent e = Stored(id);
        e.SetPopupOpen();
        GetEventList().Modify(id, e);
        // The QPointer turns null once the dialog is destroyed, which is how the tests see that an
        // answer closed it. Several tests that give no answer delete the popup themselves.
        auto* popup = new CReminderDlg(services, id, e.GetTypeId(), e.GetName(), e.GetNote(), e.GetSound());
        popup->Create();
        return popup;
    }

    static void FinishGrowth(CReminderDlg* popup) {
        // Stepping by hand makes the final size independent of elapsed time.
        for (int i = 0; i < CReminderDlg::kGrowthSteps; ++i) popup->GrowStep();
    }

    static void Click(CReminderDlg* popup, const char* button) {
        popup->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        // Deferred deletes are not delivered by a plain processEvents call at this level, so they
        // are flushed explicitly. After this the raw popup pointer may dangle; callers look only
        // at their QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static CQvEvent Reloaded(uint32_t id) {
        // A separate list filled from disk shows what a restart would find. The result of Lookup
        // is not checked, so a test that must prove an event is present does its own lookup.
        CEventList fromFile;
        fromFile.LoadFile();
        CQvEvent e;
        fromFile.Lookup(id, e);
        return e;
    }

    uint32_t OneTime() {
        const uint32_t type = AddType("Appointment", 2);
        return AddEvent("Dentist", COleDateTime(2027, 3, 10, 10, 0, 0), [&](CQvEvent& e) {
            e.SetTypeId(type);
            e.SetNote("Bring the insurance card");
            e.SetSound("Chime.WAV");
        });
    }

    uint32_t Yearly() {
        const uint32_t type = AddType("Birthday", 1);
        return AddEvent("Mum", COleDateTime(2020, 3, 10, 9, 0, 0), [&](CQvEvent& e) {
            e.SetTypeId(type);
            // The series takes its start from the event itself, so both begin on 10 March 2020 at
            // 09:00.
            e.GetRecurrence().SetStart(e.GetStart());
            e.GetRecurrence().SetPatternKind(kYearly);
            // The cast is valid only because the pattern kind was set to kYearly just before; with
            // another kind it would name the wrong class.
            auto* y = static_cast<CYearlyRePattern*>(e.GetRecurrence().GetPattern());
            y->SetMonth(3);
            y->SetDayOfMonth(10);
        });
    }
};

TEST_F(ReminderDlgTest, ShowsTheEventGrowsToItsSizeAndPlaysItsSoundOnce) {
    const uint32_t id = OneTime();
    QPointer<CReminderDlg> popup = Open(id);
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("Appointment - Dentist"));
    // A single reminder shows no lead in brackets, unlike the two-reminder test below.
    EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("TimeLine"))->text(), QStringLiteral("At 10:00 - Mar 10,2027"));
    const auto* note = popup->findChild<QPlainTextEdit*>(QStringLiteral("Note"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("Bring the insurance card"));
    EXPECT_TRUE(note->isReadOnly());
    const QLabel* name = popup->findChild<QLabel*>(QStringLiteral("Name"));
    EXPECT_EQ(name->text(), QStringLiteral("Dentist"));
    EXPECT_EQ(name->toolTip(), QString());
    // The first-run types store weight 20, which must not draw a hairline.
    EXPECT_EQ(name->font().weight(), QFont::Normal);
    // 300 seconds is the preset snooze, the five minutes that the snooze test measures.
    EXPECT_EQ(popup->findChild<CDurationEdit*>()->GetValue(), 300);
    EXPECT_EQ(player.played, QStringList{QStringLiteral("Chime.WAV")});

    EXPECT_LT(popup->width(), popup->FinalRect().width());
    FinishGrowth(popup);
    EXPECT_EQ(popup->size(), popup->FinalRect().size());
    // The step counter reads 0 again once the growth has run out.
    EXPECT_EQ(popup->GrowthStep(), 0);
    // Counted again after the growth, so a step that replayed the sound would be caught.
    EXPECT_EQ(player.played.size(), 1);
    SaveShot(popup, "reminder-popup.png");
}

TEST_F(ReminderDlgTest, ALongNameIsElidedWithItsWholeTextInTheTooltipAndALongNoteScrolls) {
    const QString longName = QStringLiteral(
        "Quarterly review of the regional distribution contracts with "
        "every supplier of the northern warehouses");
    QStringList lines;
    for (int i = 1; i <= 12; ++i) lines << QStringLiteral("Line %1 of the note").arg(i);
    // No type is set on this event, which is why the title checked below begins with "Undefined".
    const uint32_t id = AddEvent(longName.toStdString(), COleDateTime(2027, 3, 10, 10, 0, 0),
                                 [&](CQvEvent& e) { e.SetNote(lines.join(QLatin1Char('\n')).toStdString()); });
    QPointer<CReminderDlg> popup = Open(id);
    FinishGrowth(popup);
    // Lets pending layout work finish, since the label width and scroll range checked next depend
    // on the final geometry.
    QCoreApplication::processEvents();

    const QLabel* name = popup->findChild<QLabel*>(QStringLiteral("Name"));
    const QString shown = name->text();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // Dropping the ellipsis must leave an exact beginning of the name, so text is cut only at its
    // end.
    EXPECT_TRUE(longName.startsWith(shown.chopped(1))) << shown.toStdString();
    // Measured with the label's own font, because the cut has to fit the width at the size really
    // drawn.
    EXPECT_LE(QFontMetrics(name->font()).horizontalAdvance(shown), name->contentsRect().width());
    EXPECT_EQ(name->toolTip(), longName);
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("Undefined - ") + longName);

    auto* note = popup->findChild<QPlainTextEdit*>(QStringLiteral("Note"));
    EXPECT_EQ(note->toPlainText(), lines.join(QLatin1Char('\n')));
    EXPECT_TRUE(note->isReadOnly());
    EXPECT_EQ(note->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // Fatal on failure: without a scroll range, the check of the last line would say nothing about
    // scrolling.
    ASSERT_GT(note->verticalScrollBar()->maximum(), 0);
    note->verticalScrollBar()->setValue(note->verticalScrollBar()->maximum());
    // The position is in viewport coordinates, four pixels above the lower edge, so it hits the
    // bottom visible line. Scrolled to the maximum, that must be the last of the twelve.
    EXPECT_TRUE(note->cursorForPosition(QPoint(2, note->viewport()->height() - 4))
                    .block()
                    .text()
                    .startsWith(QStringLiteral("Line 12")));
    SaveShot(popup, "reminder-popup-long.png");
    delete popup;

    // A short note needs no scroll bar.
    QPointer<CReminderDlg> shortOne = Open(OneTime());
    FinishGrowth(shortOne);
    QCoreApplication::processEvents();
    EXPECT_EQ(shortOne->findChild<QPlainTextEdit*>(QStringLiteral("Note"))->verticalScrollBar()->maximum(), 0);
    delete shortOne;
}

TEST_F(ReminderDlgTest, AFixedSizeDialogWithCaptionSystemMenuAndMinimiseButNothingToMaximise) {
    QPointer<CReminderDlg> popup = Open(OneTime());
    const QSize final = popup->FinalRect().size();
    const Qt::WindowFlags flags = popup->windowFlags();
    // The mask strips the hint bits, leaving the bare window type to compare.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    for (const Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint}) {
        EXPECT_TRUE(flags & hint) << hint;
    }
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Fixed at every size of its growth too: a window manager offers to maximise a window whose
    // size hints leave it room, and need not take the offer back once they leave none.
    for (int step = 0; step <= CReminderDlg::kGrowthSteps; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(popup->minimumSize(), popup->size());
        EXPECT_EQ(popup->maximumSize(), popup->size());
        // The loop makes one pass more than there are steps, so the starting size and the final
        // size are both checked, and no step is taken beyond the end.
        if (step < CReminderDlg::kGrowthSteps) popup->GrowStep();
    }
    EXPECT_EQ(popup->size(), final);
    popup->showMaximized();
    QCoreApplication::processEvents();
    // Equal minimum and maximum sizes bound resize, so asking for three times the size changes
    // nothing.
    popup->resize(final * 3);
    EXPECT_EQ(popup->size(), final);
    delete popup;
}

TEST_F(ReminderDlgTest, EscapeEnterAndCloseBoxDoNothing) {
    QPointer<CReminderDlg> popup = Open(OneTime());
    QTest::keyClick(popup, Qt::Key_Escape);
    QTest::keyClick(popup, Qt::Key_Return);
    popup->close();
    // A close that had scheduled the dialog for deletion would take effect here; without the flush
    // the null check could pass too early.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(popup.isNull());
    EXPECT_TRUE(popup->isVisible());
    delete popup;
}

TEST_F(ReminderDlgTest, SnoozeSetsTheNewReminderTimeSavesAndCloses) {
    const uint32_t id = OneTime();
    QPointer<CReminderDlg> popup = Open(id);
    Click(popup, "Snooze");
    EXPECT_TRUE(popup.isNull());
    // Read after the click, since a copy taken earlier would not show the answer.
    const CQvEvent e = Stored(id);
    EXPECT_EQ(e.GetState(), kSnoozed);
    EXPECT_FALSE(e.IsPopupOpen());
    // The preset 300 seconds count from now: at 4:59 the event is still quiet, at 5:01 it is due.
    EXPECT_FALSE(e.IsDue(now + COleDateTimeSpan(0, 0, 4, 59)));
    EXPECT_TRUE(e.IsDue(now + COleDateTimeSpan(0, 0, 5, 1)));
    EXPECT_EQ(Reloaded(id).GetState(), kSnoozed);
}

TEST_F(ReminderDlgTest, AcceptFinishesAOneTimeEventAndWaitsForTheNextOccurrenceOfARecurringOne) {
    const uint32_t dentist = OneTime();
    const uint32_t mum = Yearly();
    Click(Open(dentist), "Accept");
    Click(Open(mum), "Accept");

    const CQvEvent d = Stored(dentist);
    EXPECT_EQ(d.GetState(), kFinished);
    // A span built from a double counts days, so this looks thirty days ahead.
    EXPECT_FALSE(d.IsDue(now + COleDateTimeSpan(30.0)));
    EXPECT_EQ(Reloaded(dentist).GetState(), kFinished);

    const CQvEvent m = Stored(mum);
    EXPECT_EQ(m.GetState(), kActive);
    EXPECT_FALSE(m.IsPopupOpen());
    // The occurrence of 10 March 2027 is answered for the rest of that day; the next one is due
    // just after 09:00 on 10 March 2028.
    EXPECT_FALSE(m.IsDue(COleDateTime(2027, 3, 10, 23, 0, 0)));
    EXPECT_TRUE(m.IsDue(COleDateTime(2028, 3, 10, 9, 0, 1)));
}

// A monthly payment of the first-run "Payment" type reminds a day ahead, so on its own day its
// reminder time lies on the day before; the checker's next passes after an Accept on that day
// must not bring the popup back.
TEST_F(ReminderDlgTest, AcceptedOnItsDayAPaymentRemindedTheDayBeforeStaysQuiet) {
    // The types must exist before ApplyTypeByName looks up "Payment", which supplies the lead of
    // 86400 seconds asserted below.
    GetEventTypeList().AddFirstRunTypes();
    const uint32_t rent = AddEvent("Pay the rent", COleDateTime(2027, 1, 10, 9, 0, 0), [](CQvEvent& e) {
        e.ApplyTypeByName("Payment");
        e.GetRecurrence().SetStart(e.GetStart());
        e.GetRecurrence().SetPatternKind(kMonthly);
        static_cast<CMonthlyRePattern*>(e.GetRecurrence().GetPattern())->SetDayOfMonth(10);
    });
    ASSERT_EQ(Stored(rent).GetRemindBefore(), 86400);
    using Due = std::vector<CCheckerThread::Due>;
    // Each entry pairs an event id with a reminder index; index 0 is the record's own reminder.
    ASSERT_EQ(CCheckerThread::CollectDue(GetEventList(), now), (Due{{rent, 0}}));

    Click(Open(rent), "Accept");
    // The next occurrence is 10 April at 09:00, so its reminder time is 9 April at 09:00. The last
    // pass falls exactly on that second and must still be empty; one second later it is due.
    for (const COleDateTime& pass : {now, now + COleDateTimeSpan(0, 0, 0, 6), COleDateTime(2027, 3, 10, 23, 59, 59),
                                     COleDateTime(2027, 4, 9, 9, 0, 0)}) {
        EXPECT_TRUE(CCheckerThread::CollectDue(GetEventList(), pass).empty()) << pass.Format("%Y-%m-%d %H:%M:%S");
    }
    EXPECT_FALSE(Reloaded(rent).IsDue(COleDateTime(2027, 3, 10, 12, 0, 6)));  // as saved
    EXPECT_EQ(CCheckerThread::CollectDue(GetEventList(), COleDateTime(2027, 4, 9, 9, 0, 1)), (Due{{rent, 0}}));
}

// A call at 10:00 reminded a day and a quarter of an hour before: at 09:50 both reminders are up,
// each in a popup of its own that says which it is, and each answers for itself.
TEST_F(ReminderDlgTest, TwoRemindersOfOneEventRingInTwoPopupsAnsweredEachOnItsOwn) {
    SetNow(COleDateTime(2027, 3, 10, 9, 50, 0));
    const uint32_t type = AddType("Call", 3);
    const uint32_t id = AddEvent("Call the bank", COleDateTime(2027, 3, 10, 10, 0, 0), [&](CQvEvent& e) {
        e.SetTypeId(type);
        e.SetNote("About the transfer");
        e.SetRemindBefore(86400);
        // Further leads are numbered after the record's own: 86400 is reminder 0 and 900 is
        // reminder 1.
        e.EditExtras().moreReminders = {900};
    });
    using Due = std::vector<CCheckerThread::Due>;
    CReminderPopups popups(services);
    // Plays one checker pass: collects what is due at the given time, opens a popup for each entry
    // and returns the list for comparison.
    const auto pass = [&](const COleDateTime& at) {
        const Due due = CCheckerThread::CollectDue(GetEventList(), at);
        for (const CCheckerThread::Due& d : due) popups.Open(d.eventId, d.reminder);
        return due;
    };
    // At 09:50 both times have passed: 10:00 the day before for reminder 0, and 09:45 for reminder
    // 1.
    ASSERT_EQ(pass(now), (Due{{id, 0}, {id, 1}}));
    std::vector<CReminderDlg*> open = popups.OpenPopups();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->TimeLine(), QStringLiteral("At 10:00 - Mar 10,2027 (1 d before)"));
    EXPECT_EQ(open[1]->TimeLine(), QStringLiteral("At 10:00 - Mar 10,2027 (15 min before)"));
    for (CReminderDlg* p : open) FinishGrowth(p);
    SaveShot(open[0], "reminder-two-leads-first.png");
    SaveShot(open[1], "reminder-two-leads-second.png");

    // Snooze answers the quarter-hour one only: the record's own is neither snoozed nor closed.
    QPointer<CReminderDlg> first = open[0];
    Click(open[1], "Snooze");
    CQvEvent e = Stored(id);
    EXPECT_EQ(e.GetState(), kActive);
    EXPECT_TRUE(e.IsPopupOpen(0));
    EXPECT_FALSE(e.IsPopupOpen(1));
    EXPECT_FALSE(first.isNull());
    // Nothing rings here for two different reasons: reminder 0 still has its popup open, and
    // reminder 1 is snoozed for one more second.
    EXPECT_TRUE(pass(now + COleDateTimeSpan(0, 0, 4, 59)).empty());
    // Kept beside the events file: a restart rings it at the same time.
    EXPECT_FALSE(EventReminders::IsDue(Reloaded(id), 1, now + COleDateTimeSpan(0, 0, 4, 59)));
    EXPECT_TRUE(EventReminders::IsDue(Reloaded(id), 1, now + COleDateTimeSpan(0, 0, 5, 1)));
    // Moves the clock to 09:55:01, past the snooze, so the next pass opens a new popup for
    // reminder 1.
    SetNow(now + COleDateTimeSpan(0, 0, 5, 1));
    ASSERT_EQ(pass(now), (Due{{id, 1}}));

    // Accept on the day-ahead one leaves the event waiting for its other reminder's answer.
    Click(first, "Accept");
    EXPECT_EQ(Stored(id).GetState(), kActive);
    EXPECT_FALSE(EventReminders::IsDue(Reloaded(id), 0, now));
    // The list is fetched anew because the pointers from the first fetch belong to popups that
    // have been answered.
    open = popups.OpenPopups();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->GetReminder(), 1);
    // The last one accepted finishes the event as Accept always did.
    Click(open[0], "Accept");
    EXPECT_EQ(Stored(id).GetState(), kFinished);
    EXPECT_EQ(Reloaded(id).GetState(), kFinished);
    EXPECT_FALSE(Stored(id).IsPopupOpen());
    EXPECT_TRUE(pass(now + COleDateTimeSpan(1.0)).empty());
}

TEST_F(ReminderDlgTest, DeleteAsksOnlyForRecurringEventsAndNoKeepsTheEvent) {
    const uint32_t dentist = OneTime();
    Click(Open(dentist), "Delete");
    EXPECT_TRUE(boxes.isEmpty());
    CQvEvent gone;
    EXPECT_FALSE(GetEventList().Lookup(dentist, gone));

    const uint32_t mum = Yearly();
    // Sets the reply for the message box that the Delete click raises.
    answer = QMessageBox::No;
    QPointer<CReminderDlg> popup = Open(mum);
    Click(popup, "Delete");
    EXPECT_TRUE(popup.isNull());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], QStringLiteral("Warning: This is a Recurrence Event, do you really want to delete it?"));
    // Kept, and with its popup flag still set it does not remind again in this run.
    EXPECT_TRUE(Stored(mum).IsPopupOpen());

    answer = QMessageBox::Yes;
    Click(Open(mum), "Delete");
    // Zero because the one-time event was already deleted above.
    EXPECT_EQ(GetEventList().GetCount(), 0u);
}

// Like Snooze and Accept, a Delete reaches the events file at once: after a crash the event must
// not come back, and orlenta-cli must not see it meanwhile.
TEST_F(ReminderDlgTest, DeleteIsSavedAtOnceForOneTimeAndRecurringEvents) {
    const uint32_t dentist = OneTime();
    const uint32_t mum = Yearly();
    // Puts both events in the file first, so that their later absence can only come from Delete.
    ASSERT_TRUE(GetEventList().SaveFile());
    answer = QMessageBox::Yes;
    for (const uint32_t id : {dentist, mum}) {
        CEventList fromFile;
        ASSERT_TRUE(fromFile.LoadFile());
        CQvEvent e;
        ASSERT_TRUE(fromFile.Lookup(id, e)) << id;
        Click(Open(id), "Delete");
        CEventList afterDelete;
        ASSERT_TRUE(afterDelete.LoadFile());
        EXPECT_FALSE(afterDelete.Lookup(id, e)) << id;
    }
}

TEST_F(ReminderDlgTest, AnswersForAnEventThatIsGoneJustClose) {
    const uint32_t id = OneTime();
    QPointer<CReminderDlg> popup = Open(id);
    // Removes the event behind the popup's back; Accept must neither fail nor put it back in the
    // list.
    GetEventList().Remove(id);
    Click(popup, "Accept");
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(GetEventList().GetCount(), 0u);
}

TEST_F(ReminderDlgTest, MissingTypeShowsTheDefaultType) {
    // No type with id 99 was added, so the lookup has to fall back.
    const uint32_t id = AddEvent("Orphan", COleDateTime(2027, 3, 10, 10, 0, 0), [](CQvEvent& e) { e.SetTypeId(99); });
    QPointer<CReminderDlg> popup = Open(id);
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("Undefined - Orphan"));
    delete popup;
}

TEST_F(ReminderDlgTest, MinimisedWhileGrowingItComesBackWholeAndCentred) {
    QPointer<CReminderDlg> popup = Open(OneTime());
    // A single step leaves the popup partly grown when it is minimised; restoring must bring the
    // final size, not the interrupted one.
    popup->GrowStep();
    popup->showMinimized();
    QCoreApplication::processEvents();
    popup->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(popup->size(), popup->FinalRect().size());
    EXPECT_EQ(popup->minimumSize(), popup->maximumSize());
    const QRect screen = popup->screen()->geometry();
    // Two pixels of tolerance absorb the rounding of integer centres.
    EXPECT_LE(std::abs(popup->geometry().center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(popup->geometry().center().y() - screen.center().y()), 2);
    delete popup;
}
