// The program's own pictures: each one's SVG resource, the icon drawn from it at any size and
// device pixel ratio, and a sheet of them all for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <functional>
#include <string>
#include <vector>

#include "CommandIcons.h"
#include "CommandIds.h"
#include "DialogIcons.h"
#include "SvgIcon.h"
#include "TypeIcons.h"

namespace {

using Renderer = std::function<QImage(int size)>;

// A picture with an id: where it comes from, its icon and its drawing at a size.
struct Picture {
    std::string name;
    QString resource;
    QIcon icon;
    Renderer render;
};

const int kCommands[] = {MainCmd::kNew,     MainCmd::kDelete, MainCmd::kModify,       MainCmd::kDaily,
                         MainCmd::kWeekday, MainCmd::kWeekly, MainCmd::kMonthly,      MainCmd::kAllEvents,
                         MainCmd::kFind,    MainCmd::kPrint,  MainCmd::kPrintPreview, MainCmd::kGotoToday};

std::vector<Picture> PicturesWithIds() {
    std::vector<Picture> all;
    for (int i = 0; i < kTypeIconCount; ++i) {
        const Renderer render = [i](int s) { return RenderTypeIcon(i, s); };
        all.push_back({"small type " + std::to_string(i), TypeIconResource(i), TypeIconSmall(i), render});
        all.push_back({"large type " + std::to_string(i), TypeIconResource(i), TypeIconLarge(i), render});
    }
    for (int i = 0; i < kStatusIconCount; ++i) {
        all.push_back({"status " + std::to_string(i), StatusIconResource(i), StatusIcon(i),
                       [i](int s) { return RenderStatusIcon(i, s); }});
    }
    for (int i = 0; i < kMenuIconCount; ++i) {
        all.push_back({"menu " + std::to_string(i), MenuIconResource(i), MenuIcon(i),
                       [i](int s) { return RenderMenuIcon(i, s); }});
    }
    all.push_back({"application", AppIconResource(), AppIcon(), [](int s) { return RenderAppIcon(s); }});
    for (const int id : kCommands) {
        // Ours, not the desktop theme's that CommandIcons::Icon prefers.
        all.push_back({"command " + std::to_string(id), CommandIcons::Resource(id),
                       SvgIcon::Load(CommandIcons::Resource(id), {}),
                       [id](int s) { return CommandIcons::Render(id, s); }});
    }
    return all;
}

struct NamedIcon {
    std::string name;
    QIcon icon;
};

std::vector<NamedIcon> AllIcons() {
    std::vector<NamedIcon> all;
    for (const Picture& p : PicturesWithIds()) all.push_back({p.name, p.icon});
    all.push_back({"type button", TypeButtonIcon()});
    all.push_back({"sound line", SoundLineIcon()});
    return all;
}

QImage Argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

int CountPixels(const QImage& image, const std::function<bool(int alpha)>& take) {
    const QImage argb = Argb(image);
    int n = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) n += take(qAlpha(argb.pixel(x, y))) ? 1 : 0;
    }
    return n;
}

int Opaque(const QImage& image) {
    return CountPixels(image, [](int a) { return a > 0; });
}

// Edge pixels: neither fully see-through nor fully covered.
int PartlyCovered(const QImage& image) {
    return CountPixels(image, [](int a) { return a > 0 && a < 255; });
}

}  // namespace

TEST(Icons, EveryPictureIsAnSvgResourceThatDrawsAtEverySize) {
    QSet<QString> resources;
    for (const Picture& p : PicturesWithIds()) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(p.resource.startsWith(QStringLiteral(":/icons/"))) << p.resource.toStdString();
        EXPECT_TRUE(QFile::exists(p.resource));
        EXPECT_TRUE(QSvgRenderer(p.resource).isValid());
        resources.insert(p.resource);
        ASSERT_FALSE(p.icon.isNull());
        for (const int size : {16, 32, 64}) {
            SCOPED_TRACE(size);
            const QImage image = p.render(size);
            ASSERT_EQ(image.size(), QSize(size, size));
            // Drawn on a see-through background: some of it covered, not all of it.
            EXPECT_GT(Opaque(image), size * size / 10);
            EXPECT_LT(Opaque(image), size * size);
            // The icon gives the same drawing at that size, not a bitmap of another size.
            const QPixmap pixmap = p.icon.pixmap(QSize(size, size), 1.0);
            ASSERT_EQ(pixmap.size(), QSize(size, size));
            EXPECT_EQ(Argb(pixmap.toImage()), Argb(image));
        }
        // Disabled menu items and buttons show it as the style greys icons.
        EXPECT_NE(Argb(p.icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage()),
                  Argb(p.icon.pixmap(QSize(16, 16), 1.0).toImage()));
    }
    // The two type icons of a number share their drawing; every other picture has its own.
    EXPECT_EQ(resources.size(), kTypeIconCount + kStatusIconCount + kMenuIconCount + 1 + int(std::size(kCommands)));
}

TEST(Icons, NumbersWithoutAPictureHaveNoResource) {
    EXPECT_EQ(TypeIconResource(kTypeIconCount), TypeIconResource(0));
    EXPECT_EQ(TypeIconResource(-1), TypeIconResource(0));
    EXPECT_TRUE(StatusIconResource(kStatusIconCount).isEmpty());
    EXPECT_TRUE(StatusIconResource(-1).isEmpty());
    EXPECT_TRUE(MenuIconResource(kMenuIconCount).isEmpty());
    EXPECT_TRUE(CommandIcons::Resource(MainCmd::kClose).isEmpty());
    EXPECT_TRUE(CommandIcons::Render(MainCmd::kClose, 16).isNull());
    EXPECT_TRUE(RenderStatusIcon(kStatusIconCount, 16).isNull());
    EXPECT_TRUE(RenderMenuIcon(-1, 16).isNull());
    EXPECT_TRUE(RenderTypeIcon(0, 0).isNull());
    EXPECT_TRUE(SvgIcon::Load(QStringLiteral(":/icons/type/no-such-picture.svg"), {}).isNull());
}

// On a high-density screen an icon is drawn for the screen's pixels: an upscaled 1x bitmap would
// blur every edge over several pixels, the drawing keeps them about one pixel wide.
TEST(Icons, HighDensityPixmapsAreDrawnAtTheirPixelSize) {
    struct Case {
        int size;
        qreal ratio;
    };
    const Case cases[] = {{16, 2.0}, {24, 2.0}, {32, 2.0}, {16, 3.0}};
    for (const NamedIcon& n : AllIcons()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(n.name + " at " + std::to_string(c.size) + " x" + std::to_string(c.ratio));
            const int pixels = qRound(c.size * c.ratio);
            const QPixmap dense = n.icon.pixmap(QSize(c.size, c.size), c.ratio);
            ASSERT_EQ(dense.size(), QSize(pixels, pixels));
            EXPECT_DOUBLE_EQ(dense.devicePixelRatio(), c.ratio);
            const QImage upscaled = n.icon.pixmap(QSize(c.size, c.size), 1.0)
                                        .toImage()
                                        .scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            EXPECT_NE(Argb(dense.toImage()), Argb(upscaled));
            EXPECT_LT(PartlyCovered(dense.toImage()), PartlyCovered(upscaled));

            // Painting onto such a device, as the lists and views do, draws the same pixels.
            QImage canvas(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
            canvas.setDevicePixelRatio(c.ratio);
            canvas.fill(Qt::transparent);
            QPainter p(&canvas);
            n.icon.paint(&p, QRect(0, 0, c.size, c.size));
            p.end();
            EXPECT_EQ(Argb(canvas), Argb(dense.toImage()));
        }
    }
}

// build/screenshots/icon-sheet.png: a band per group, each picture in a column at 64, 32 and 16
// pixels, and the 16-pixel one magnified four times to judge its pixels.
TEST(Icons, ContactSheet) {
    struct Group {
        std::vector<Renderer> pictures;
    };
    std::vector<Group> groups(5);
    for (int i = 0; i < kTypeIconCount; ++i) groups[0].pictures.push_back([i](int s) { return RenderTypeIcon(i, s); });
    for (int i = 0; i < kStatusIconCount; ++i)
        groups[1].pictures.push_back([i](int s) { return RenderStatusIcon(i, s); });
    for (int i = 0; i < kMenuIconCount; ++i) groups[2].pictures.push_back([i](int s) { return RenderMenuIcon(i, s); });
    groups[2].pictures.push_back([](int s) { return RenderAppIcon(s); });
    for (const int id : kCommands) groups[3].pictures.push_back([id](int s) { return CommandIcons::Render(id, s); });
    for (const QIcon& icon : {TypeButtonIcon(), SoundLineIcon()}) {
        groups[4].pictures.push_back([icon](int s) { return icon.pixmap(s, s).toImage(); });
    }

    const int cell = 72, band = 64 + 32 + 16 + 64 + 5 * 4;
    size_t columns = 0;
    for (const Group& g : groups) columns = std::max(columns, g.pictures.size());
    QImage sheet(int(columns) * cell, int(groups.size()) * band, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xF5, 0xF5, 0xF5));
    QPainter p(&sheet);
    for (size_t g = 0; g < groups.size(); ++g) {
        const int top = int(g) * band;
        p.fillRect(QRect(0, top + band - 2, sheet.width(), 2), QColor(0xC0, 0xC0, 0xC0));
        for (size_t i = 0; i < groups[g].pictures.size(); ++i) {
            const Renderer& render = groups[g].pictures[i];
            const int x = int(i) * cell + 4;
            int y = top + 4;
            for (const int size : {64, 32, 16}) {
                p.drawImage(QRect(x, y, size, size), render(size));
                y += size + 4;
            }
            p.drawImage(QRect(x, y, 64, 64), render(16).scaled(64, 64));
        }
    }
    p.end();
    QDir().mkpath(QStringLiteral(ORLENTA_SCREENSHOT_DIR));
    EXPECT_TRUE(sheet.save(QStringLiteral(ORLENTA_SCREENSHOT_DIR "/icon-sheet.png")));
}
