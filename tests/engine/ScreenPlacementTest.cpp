// Windows placed from stored positions stay where the user can reach them.
#include <QGuiApplication>
#include <QScreen>

#include "ClockWnd.h"
#include "EngineFixture.h"
#include "ScreenPlacement.h"
#include "SettingsStore.h"

// A window stays put while at least 16 pixels of its width, or all of a narrower one, lie on a
// screen. At left -134 a window 150 wide still shows 16 columns and stays; at -135 it shows 15 and
// moves. A moved window ends up wholly inside the available area: left 1500 becomes 1280 - 150 =
// 1130, and top 790 becomes 30 + 770 - 20 = 780.
TEST(ScreenPlacement, AWindowNoScreenShowsEnoughOfIsMovedOntoThePrimaryScreen) {
    // Two screens side by side, the primary one with a panel 30 pixels high along its top.
    const QList<QRect> screens = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1024, 768)};
    // Visibility is judged by the full screens, but a move aims at this smaller area. So a window
    // at top 0 under the panel stays, while one fetched from the far left gets top 30.
    const QRect available(0, 30, 1280, 770);
    const struct {
        const char* what;
        QRect in;
        QRect out;
    } cases[] = {
        {"inside the primary", {100, 200, 150, 20}, {100, 200, 150, 20}},
        {"inside the second", {2000, 700, 150, 20}, {2000, 700, 150, 20}},
        {"under the panel, still on the screen", {600, 0, 150, 20}, {600, 0, 150, 20}},
        {"across both screens", {1200, 100, 200, 20}, {1200, 100, 200, 20}},
        {"mostly off the left edge, 16 pixels on", {-134, 100, 150, 20}, {-134, 100, 150, 20}},
        {"off the left edge but 15 pixels", {-135, 100, 150, 20}, {0, 100, 150, 20}},
        {"far off the left", {-100000, 0, 150, 20}, {0, 30, 150, 20}},
        {"far off the right", {100000, 500, 150, 20}, {1130, 500, 150, 20}},
        {"below the second screen", {1500, 790, 150, 20}, {1130, 780, 150, 20}},
        {"below every screen", {300, 5000, 150, 20}, {300, 780, 150, 20}},
        {"above every screen", {300, -21, 150, 20}, {300, 30, 150, 20}},
        {"a small window wholly shown", {1270, 790, 10, 10}, {1270, 790, 10, 10}},
        {"larger than the screen, off it", {-5000, -5000, 3000, 2000}, {0, 30, 1280, 770}},
        {"empty, off every screen", {-500, -500, 0, 0}, {0, 30, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScreenPlacement::EnsureOnScreen(c.in, screens, available), c.out) << c.what;
    }
    // With no screens there is nowhere to move to, so the rectangle comes back unchanged.
    EXPECT_EQ(ScreenPlacement::EnsureOnScreen(QRect(-100000, 0, 10, 10), {}, QRect()), QRect(-100000, 0, 10, 10));
}

class ClockPlacementTest : public EngineTest {};

TEST_F(ClockPlacementTest, AClockStoredWhereNoScreenIsStartsOnThePrimaryScreenAndIsSavedThere) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::bottom() is top + height - 1, so bottom() + 1 is the first row beneath the screen.
    const struct {
        int left, top;
        bool moved;
    } cases[] = {
        {-100000, 0, true},
        {0, -100000, true},
        {screen.right() + 500, 40, true},
        {120, screen.bottom() + 1, true},
        {120, 60, false},
    };
    for (const auto& c : cases) {
        {
            // The inner scope ends this store before the clock is created, with the position
            // already saved for the clock to find.
            CSettingsStore ini;
            ini.SetInt(CSettingsStore::Settings(), QStringLiteral("ClockLeft"), c.left);
            ini.SetInt(CSettingsStore::Settings(), QStringLiteral("ClockRight"), c.left + 150);
            ini.SetInt(CSettingsStore::Settings(), QStringLiteral("ClockTop"), c.top);
            ini.SetInt(CSettingsStore::Settings(), QStringLiteral("ClockBottom"), c.top + 20);
            ASSERT_TRUE(ini.Save());
        }
        CCheckerThread::Timing idle;
        idle.firstDelayMs = 3600 * 1000;
        CClockWnd clock(idle);
        clock.Create();
        const QRect placed = clock.geometry();
        EXPECT_TRUE(screen.contains(placed)) << c.left << "," << c.top;
        if (c.moved) {
            EXPECT_NE(placed.topLeft(), QPoint(c.left, c.top)) << c.left << "," << c.top;
        } else {
            EXPECT_EQ(placed.topLeft(), QPoint(c.left, c.top));
        }
        clock.Destroy();
        // What is written back is the reachable position, so the next start is fine too.
        const CSettingsStore saved;
        // The default of 1 differs from positions such as 0, 60 and 120, so a key that was not
        // written cannot pass for one of them.
        EXPECT_EQ(saved.GetInt(CSettingsStore::Settings(), QStringLiteral("ClockLeft"), 1), placed.left());
        EXPECT_EQ(saved.GetInt(CSettingsStore::Settings(), QStringLiteral("ClockTop"), 1), placed.top());
    }
}
