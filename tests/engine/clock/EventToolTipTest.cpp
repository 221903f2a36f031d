// The coming-events popup under the clock: what it lists, its size and shape, and when it opens
// and closes as the mouse comes and goes.

#include <QMouseEvent>
#include <QTest>

#include "EngineFixture.h"
#include "EventToolTip.h"
#include "controls/Screenshot.h"

class EventToolTipTest : public EngineTest {
protected:
    EventToolTipTest() {
        clock.setGeometry(300, 200, 160, 22);
        clock.show();
        tip = std::make_unique<CEventToolTip>(&clock);
        cursor = clock.frameGeometry().center();
        tip->cursorPos = [this] { return cursor; };
    }

    // A move of the mouse over the clock without a button, as the clock receives it.
    void MoveOverClock() {
        const QPoint local = clock.mapFromGlobal(cursor);
        QMouseEvent move(QEvent::MouseMove, local, cursor, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&clock, &move);
    }

    void RightPress() { Press(QEvent::MouseButtonPress, Qt::RightButton); }

    void Press(QEvent::Type type, Qt::MouseButton button) {
        const QPoint local = clock.mapFromGlobal(cursor);
        QMouseEvent press(type, local, cursor, button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(&clock, &press);
    }

    // Due before midnight, at 12:00 today or earlier.
    uint32_t AddDue(const std::string& name, int hour, int minute) {
        return AddEvent(name, COleDateTime(2027, 3, 10, hour, minute, 0));
    }

public:
    QWidget clock;
    std::unique_ptr<CEventToolTip> tip;
    QPoint cursor;
};

TEST_F(EventToolTipTest, HeightAndRowsFollowTheNumberOfDueEvents) {
    struct Case {
        int events;
        int height;  // body, without the shadow
        int rows;
        const char* screenshot;
    };
    const Case cases[] = {
        {0, 65, 0, "coming-events-none"},
        {3, 105, 3, "coming-events-three"},
        {10, 245, 7, "coming-events-ten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        DeleteEventList();
        DeleteEventTypeList();
        const uint32_t type = AddType("Meeting", 5);
        for (int i = 0; i < c.events; ++i) {
            AddEvent("Event number " + std::to_string(i + 1) + " with a name too long for the popup",
                     COleDateTime(2027, 3, 10, 8 + i, 5 * i, 0), [type](CQvEvent& e) { e.SetTypeId(type); });
        }
        tip->FillAndShow(now);
        EXPECT_TRUE(tip->isVisible());
        EXPECT_EQ(CEventToolTip::BodyHeight(c.events), c.height);
        EXPECT_EQ(tip->size(), QSize(255, c.height + 5));
        EXPECT_EQ(tip->EventIds().size(), static_cast<size_t>(c.events));
        EXPECT_EQ(tip->VisibleRows(), c.rows);
        EXPECT_EQ(tip->pos(), QPoint(clock.frameGeometry().left(), clock.frameGeometry().bottom() + 1));
        // Rounded: the corners are cut away, the shadow reaches 5 pixels beyond the body.
        EXPECT_FALSE(tip->mask().contains(QPoint(0, 0)));
        EXPECT_TRUE(tip->mask().contains(QPoint(125, 1)));
        EXPECT_TRUE(tip->mask().contains(QPoint(252, c.height + 2)));
        EXPECT_FALSE(tip->mask().contains(QPoint(2, c.height + 2)));
        SaveScreenshot(tip.get(), QString::fromLatin1(c.screenshot));
        tip->hide();
    }
}

TEST_F(EventToolTipTest, ListsWhatIsDueBeforeMidnightOneTimeFirstAndLeavesOutTheRest) {
    const uint32_t overdue = AddEvent("overdue", COleDateTime(2027, 3, 8, 9, 0, 0));
    const uint32_t daily = AddEvent("daily", COleDateTime(2027, 3, 1, 8, 0, 0), [](CQvEvent& e) {
        e.GetRecurrence().SetStart(e.GetStart());
        e.GetRecurrence().SetPatternKind(kDaily);
    });
    const uint32_t evening = AddDue("evening", 21, 30);
    const uint32_t lead = AddEvent("tomorrow early, reminded tonight", COleDateTime(2027, 3, 11, 0, 30, 0),
                                   [](CQvEvent& e) { e.SetRemindBefore(3600); });
    AddEvent("tomorrow", COleDateTime(2027, 3, 11, 9, 0, 0));
    AddEvent("disabled", COleDateTime(2027, 3, 10, 10, 0, 0), [](CQvEvent& e) { e.SetEnabled(0); });
    AddEvent("popup open", COleDateTime(2027, 3, 10, 11, 0, 0), [](CQvEvent& e) { e.SetPopupOpen(); });
    // Snoozed now for a day: its reminder comes tomorrow.
    AddEvent("snoozed", COleDateTime(2027, 3, 10, 9, 0, 0), [](CQvEvent& e) { e.Snooze(24 * 3600); });

    tip->FillAndShow(now);
    std::vector<uint32_t> expected{overdue, evening, lead, daily};
    // The one-time sublist is filed by day, so the overdue event comes first.
    EXPECT_EQ(tip->EventIds(), expected);
    SaveScreenshot(tip.get(), QStringLiteral("coming-events-mixed"));
}

TEST_F(EventToolTipTest, OpensAfterTheMouseRestsAndClosesWhenItLeaves) {
    AddDue("standup", 9, 30);
    MoveOverClock();
    EXPECT_TRUE(tip->IsDelayRunning());
    EXPECT_FALSE(tip->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([this] { return tip->isVisible(); }, 5000));
    EXPECT_FALSE(tip->IsDelayRunning());
    EXPECT_TRUE(tip->IsWatchRunning());
    EXPECT_EQ(tip->EventIds().size(), 1u);

    // Moves while it is shown change nothing.
    MoveOverClock();
    EXPECT_FALSE(tip->IsDelayRunning());

    cursor = clock.frameGeometry().bottomRight() + QPoint(40, 40);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !tip->isVisible(); }, 5000));
    EXPECT_FALSE(tip->IsWatchRunning());
}

TEST_F(EventToolTipTest, ARightClickDuringTheDelayCancelsTheOpening) {
    MoveOverClock();
    ASSERT_TRUE(tip->IsDelayRunning());
    RightPress();
    EXPECT_FALSE(tip->IsDelayRunning());
    QTest::qWait(CEventToolTip::kDelayMs + 200);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(EventToolTipTest, NeverOpensForAMouseOffTheClockOrAHiddenClock) {
    struct Case {
        const char* name;
        std::function<void(EventToolTipTest*)> arrange;
    };
    const Case cases[] = {
        {"mouse left before the delay ran out",
         [](EventToolTipTest* t) { t->cursor = t->clock.frameGeometry().topLeft() - QPoint(30, 30); }},
        {"clock hidden", [](EventToolTipTest* t) { t->clock.hide(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.show();
        cursor = clock.frameGeometry().center();
        MoveOverClock();
        c.arrange(this);
        tip->OnDelay();
        EXPECT_FALSE(tip->isVisible());
        EXPECT_FALSE(tip->IsWatchRunning());
    }
    // A hidden clock gets no moves; one that did would not start the wait.
    clock.hide();
    MoveOverClock();
    EXPECT_FALSE(tip->IsDelayRunning());
}

TEST_F(EventToolTipTest, AClickOnTheClockEndsTheWaitAndClosesThePopupUntilTheMouseHasLeftTheClock) {
    AddDue("standup", 9, 30);
    const struct {
        const char* what;
        QEvent::Type type;
        Qt::MouseButton button;
    } cases[] = {
        {"left press", QEvent::MouseButtonPress, Qt::LeftButton},
        {"double click", QEvent::MouseButtonDblClick, Qt::LeftButton},
        {"right press", QEvent::MouseButtonPress, Qt::RightButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cursor = clock.frameGeometry().center();
        // During the wait.
        MoveOverClock();
        ASSERT_TRUE(tip->IsDelayRunning());
        Press(c.type, c.button);
        EXPECT_FALSE(tip->IsDelayRunning());
        // The mouse rests on, and even moves a little: still nothing, as the click was the
        // user's answer (a double click has opened the calendar window, which it would cover).
        MoveOverClock();
        EXPECT_FALSE(tip->IsDelayRunning());
        QTest::qWait(CEventToolTip::kDelayMs + 100);
        EXPECT_FALSE(tip->isVisible());

        // Open.
        cursor = clock.frameGeometry().topLeft() - QPoint(30, 30);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !tip->IsHeldBack(); }, 5000));
        cursor = clock.frameGeometry().center();
        MoveOverClock();
        ASSERT_TRUE(tip->IsDelayRunning());
        ASSERT_TRUE(QTest::qWaitFor([this] { return tip->isVisible(); }, 5000));
        Press(c.type, c.button);
        EXPECT_FALSE(tip->isVisible());
        MoveOverClock();
        EXPECT_FALSE(tip->IsDelayRunning());

        // Once the mouse has left the clock, resting on it opens the popup again.
        cursor = clock.frameGeometry().topLeft() - QPoint(30, 30);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !tip->IsHeldBack(); }, 5000));
        EXPECT_FALSE(tip->IsWatchRunning());
        cursor = clock.frameGeometry().center();
        MoveOverClock();
        EXPECT_TRUE(tip->IsDelayRunning());
        tip->OnDelay();
        EXPECT_TRUE(tip->isVisible());
        tip->Cancel();
        cursor = clock.frameGeometry().topLeft() - QPoint(30, 30);
        tip->OnWatch();
    }
}
