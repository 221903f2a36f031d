/*
 * Checks the icon sets by rendering them to pixels: pictures must exist at their sizes, differ
 * from one another and react in a fixed way to numbers out of range. Distinctness is tested by
 * putting raw pixel bytes in a set, so one repeated picture leaves the set short. The icons live
 * in shared state that BuildTypeIcons fills and DestroyTypeIcons drops, and the getters are
 * expected to work after a drop without an explicit build. The last test draws a contact sheet for
 * the eye and asserts just that it was saved.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QSet>

#include "TypeIcons.h"

namespace {

// Counts a pixel as soon as its alpha is above zero, so soft, half-transparent edges count as
// drawn.
int OpaquePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return n;
}

}  // namespace

TEST(TypeIcons, SixteenDistinctPicturesInBothSizes) {
    BuildTypeIcons();
    QSet<QByteArray> seen;
    for (int i = 0; i < kTypeIconCount; ++i) {
        const QPixmap small = TypeIconSmall(i).pixmap(16, 16);
        const QPixmap large = TypeIconLarge(i).pixmap(32, 32);
        ASSERT_EQ(small.size(), QSize(16, 16)) << i;
        ASSERT_EQ(large.size(), QSize(32, 32)) << i;
        // One fixed format makes the raw bytes comparable; at 4 bytes a pixel the 32-pixel rows
        // need no padding, so each picture gives 4096 bytes.
        const QImage img = large.toImage().convertToFormat(QImage::Format_ARGB32);
        // Something is drawn, and the corners stay see-through more often than not.
        EXPECT_GT(OpaquePixels(img), 200) << i;
        EXPECT_LT(OpaquePixels(img), 32 * 32) << i;
        EXPECT_GT(OpaquePixels(small.toImage()), 50) << i;
        // This QByteArray constructor copies the bytes, which matters since img is gone at the end
        // of the round.
        seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
    }
    EXPECT_EQ(seen.size(), kTypeIconCount);
}

TEST(TypeIcons, OutOfRangeNumbersFallBack) {
    const QImage zero = TypeIconSmall(0).pixmap(16, 16).toImage();
    // Type numbers outside 0 to 15 give picture 0, whereas status and menu icons answer such
    // numbers with a null icon.
    EXPECT_EQ(TypeIconSmall(16).pixmap(16, 16).toImage(), zero);
    EXPECT_EQ(TypeIconSmall(-1).pixmap(16, 16).toImage(), zero);
    EXPECT_EQ(TypeIconLarge(99).pixmap(32, 32).toImage(), TypeIconLarge(0).pixmap(32, 32).toImage());
    EXPECT_TRUE(StatusIcon(4).isNull());
    EXPECT_TRUE(StatusIcon(-1).isNull());
    for (int i = 0; i < kStatusIconCount; ++i) EXPECT_GT(OpaquePixels(StatusIcon(i).pixmap(16, 16).toImage()), 15);
    EXPECT_FALSE(AppIcon().isNull());
    EXPECT_EQ(AppIcon().pixmap(48, 48).size(), QSize(48, 48));
}

TEST(TypeIcons, MenuIconsAreOurOwnWhereTheThemeHasNone) {
    QSet<QByteArray> seen;
    for (int i = 0; i < kMenuIconCount; ++i) {
        const QImage img = MenuIcon(i).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(img.size(), QSize(16, 16)) << i;
        EXPECT_GT(OpaquePixels(img), 30) << i;
        seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
        // A name no theme holds forces the fallback, which must match the built-in picture pixel
        // for pixel.
        EXPECT_EQ(ThemedMenuIcon("orlenta-no-such-icon", i).pixmap(16, 16).toImage(),
                  MenuIcon(i).pixmap(16, 16).toImage())
            << i;
    }
    EXPECT_EQ(seen.size(), kMenuIconCount);
    EXPECT_TRUE(MenuIcon(kMenuIconCount).isNull());
    EXPECT_TRUE(MenuIcon(-1).isNull());
}

TEST(TypeIcons, DestroyThenUseBuildsAgain) {
    DestroyTypeIcons();
    EXPECT_FALSE(TypeIconSmall(3).isNull());
    DestroyTypeIcons();
    BuildTypeIcons();
    // A second build on top of a finished one must leave the icons usable.
    BuildTypeIcons();
    EXPECT_FALSE(StatusIcon(kStatusSnoozed).isNull());
}

// A sheet of every picture for a person to look at: build/screenshots/icons.png.
TEST(TypeIcons, RenderSheet) {
    const int cell = 72;
    // Eight columns of 72 pixels by seven rows: type pictures fill rows 0 to 3 in two bands of
    // two, status and program icons rows 4 and 5, menu icons row 6.
    QImage sheet(cell * 8, cell * 7, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xF5, 0xF5, 0xF5));
    QPainter p(&sheet);
    for (int i = 0; i < kTypeIconCount; ++i) {
        // Picture 9, for example, lands at x 72, y 144.
        const int x = (i % 8) * cell, y = (i / 8) * cell * 2;
        p.drawImage(QRect(x + 4, y + 4, 64, 64), RenderTypeIcon(i, 64));
        p.drawPixmap(x + 8, y + cell + 8, TypeIconLarge(i).pixmap(32, 32));
        p.drawPixmap(x + 48, y + cell + 8, TypeIconSmall(i).pixmap(16, 16));
        // The 16-pixel picture blown up, to judge it at its real resolution.
        p.drawImage(QRect(x + 8, y + cell + 40, 32, 32), TypeIconSmall(i).pixmap(16, 16).toImage());
    }
    for (int i = 0; i < kStatusIconCount; ++i) {
        const int x = i * cell, y = cell * 4;
        p.drawImage(QRect(x + 4, y + 4, 64, 64),
                    TypeIconSmall(0).pixmap(16, 16).toImage().isNull() ? QImage() : RenderStatusIcon(i, 64));
        p.drawPixmap(x + 8, y + cell + 8, StatusIcon(i).pixmap(16, 16));
        p.drawImage(QRect(x + 32, y + cell + 8, 32, 32), StatusIcon(i).pixmap(16, 16).toImage());
    }
    p.drawImage(QRect(cell * 4 + 4, cell * 4 + 4, 128, 128), RenderAppIcon(128));
    p.drawPixmap(cell * 6 + 8, cell * 4 + 8, AppIcon().pixmap(32, 32));
    p.drawPixmap(cell * 6 + 48, cell * 4 + 8, AppIcon().pixmap(16, 16));
    p.drawImage(QRect(cell * 6 + 8, cell * 5 + 8, 48, 48), AppIcon().pixmap(48, 48).toImage());
    for (int i = 0; i < kMenuIconCount; ++i) {
        const int x = i * cell, y = cell * 6;
        p.drawImage(QRect(x + 4, y + 4, 32, 32), RenderMenuIcon(i, 32));
        p.drawPixmap(x + 44, y + 4, MenuIcon(i).pixmap(16, 16));
        p.drawImage(QRect(x + 36, y + 36, 32, 32), MenuIcon(i).pixmap(16, 16).toImage());
    }
    p.end();
    QDir().mkpath(ORLENTA_SCREENSHOT_DIR);
    EXPECT_TRUE(sheet.save(QStringLiteral(ORLENTA_SCREENSHOT_DIR "/icons.png")));
}
