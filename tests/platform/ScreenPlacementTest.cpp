// Windows placed from stored positions stay where the user can reach them.
#include <QGuiApplication>
#include <QScreen>

#include "ClockWnd.h"
#include "engine/EngineFixture.h"
#include "ScreenPlacement.h"
#include "SettingsStore.h"

TEST(ScreenPlacement, AWindowNotWhollyOnTheAvailableAreasIsBroughtIntoOneOfThem) {
    // Two screens side by side: the primary one with a panel 30 pixels high along its top, the
    // second one, less high, without. Then the second monitor unplugged, and one screen as a
    // scale factor of 2 makes 3200 x 2000 pixels look.
    const QList<QRect> two = {QRect(0, 30, 1280, 770), QRect(1280, 0, 1024, 768)};
    const QList<QRect> primaryOnly = {QRect(0, 30, 1280, 770)};
    const QList<QRect> scaled = {QRect(0, 0, 1600, 1000)};
    const QMargins frame(4, 24, 4, 4);
    const struct {
        const char* what;
        QList<QRect> areas;
        QRect in;
        QMargins frame;
        QRect out;
    } cases[] = {
        {"inside the primary", two, {100, 200, 150, 20}, {}, {100, 200, 150, 20}},
        {"inside the second", two, {2000, 700, 150, 20}, {}, {2000, 700, 150, 20}},
        {"across both screens, wholly on them", two, {1200, 100, 200, 20}, {}, {1200, 100, 200, 20}},
        {"filling the primary's free area", two, {0, 30, 1280, 770}, {}, {0, 30, 1280, 770}},
        {"under the panel", two, {600, 0, 150, 20}, {}, {600, 30, 150, 20}},
        {"its frame under the panel", two, {100, 30, 400, 300}, frame, {100, 54, 400, 300}},
        {"its frame just inside the right edge", two, {2000, 300, 300, 200}, frame, {2000, 300, 300, 200}},
        {"its frame past the right edge", two, {2004, 300, 300, 200}, frame, {2000, 300, 300, 200}},
        {"across both, hanging below the second", two, {1200, 760, 200, 30}, {}, {1080, 760, 200, 30}},
        {"mostly off the left edge", two, {-134, 100, 150, 20}, {}, {0, 100, 150, 20}},
        {"one pixel off the left edge", two, {-1, 100, 150, 20}, {}, {0, 100, 150, 20}},
        {"far off the left", two, {-100000, 0, 150, 20}, {}, {0, 30, 150, 20}},
        {"far off the right: the second is nearer", two, {100000, 500, 150, 20}, {}, {2154, 500, 150, 20}},
        {"below the second screen, nearer to it", two, {1500, 790, 150, 20}, {}, {1500, 748, 150, 20}},
        {"below every screen", two, {300, 5000, 150, 20}, {}, {300, 780, 150, 20}},
        {"above every screen", two, {300, -21, 150, 20}, {}, {300, 30, 150, 20}},
        {"on the monitor unplugged since", primaryOnly, {2000, 700, 150, 20}, {}, {1130, 700, 150, 20}},
        {"across onto the monitor unplugged", primaryOnly, {1200, 100, 200, 20}, {}, {1080, 100, 200, 20}},
        {"placed at scale 1, opened at 2", scaled, {963, 560, 1000, 700}, {}, {600, 300, 1000, 700}},
        {"larger than the screen, off it", two, {-5000, -5000, 3000, 2000}, {}, {0, 30, 1280, 770}},
        {"larger than the screen, with a frame", scaled, {10, 10, 3000, 2000}, frame, {4, 24, 1592, 972}},
        {"empty, off every screen", two, {-500, -500, 0, 0}, {}, {0, 30, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScreenPlacement::EnsureOnScreen(c.in, c.areas, c.frame), c.out) << c.what;
    }
    EXPECT_EQ(ScreenPlacement::EnsureOnScreen(QRect(-100000, 0, 10, 10), QList<QRect>()), QRect(-100000, 0, 10, 10));
}

class ClockPlacementTest : public EngineTest {};

TEST_F(ClockPlacementTest, AClockStoredWhereNoScreenIsStartsOnThePrimaryScreenAndIsSavedThere) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        int left, top;
        bool moved;
    } cases[] = {
        {-100000, 0, true},
        {0, -100000, true},
        {screen.right() + 500, 40, true},
        {120, screen.bottom() + 1, true},
        {screen.right() - 50, 40, true},  // partly off the right edge
        {120, screen.bottom() - 10, true},  // partly off the bottom
        {120, 60, false},
    };
    for (const auto& c : cases) {
        {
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
        EXPECT_EQ(saved.GetInt(CSettingsStore::Settings(), QStringLiteral("ClockLeft"), 1), placed.left());
        EXPECT_EQ(saved.GetInt(CSettingsStore::Settings(), QStringLiteral("ClockTop"), 1), placed.top());
    }
}
