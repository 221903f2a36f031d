// The program's own pictures: every one at 16, 32 and 64 pixels on one sheet for a person to
// look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

#include "CommandIcons.h"
#include "CommandIds.h"
#include "DialogIcons.h"
#include "TypeIcons.h"

namespace {

using Renderer = std::function<QImage(int size)>;

struct Group {
    const char* name;
    std::vector<Renderer> pictures;
};

// QIcon::pixmap may return a smaller picture than asked for; the sheet then stretches it to the
// target square when drawing.
QImage FromIcon(const QIcon& icon, int size) { return icon.pixmap(size, size).toImage(); }

const int kCommands[] = {MainCmd::kNew,     MainCmd::kDelete,    MainCmd::kModify, MainCmd::kDaily,
                         MainCmd::kWeekday, MainCmd::kWeekly,    MainCmd::kMonthly, MainCmd::kAllEvents,
                         MainCmd::kFind,    MainCmd::kPrint,     MainCmd::kPrintPreview, MainCmd::kGotoToday};

// Wraps each picture in a function from size to image, so that the sheet can ask one picture for
// several sizes. The groups become bands from top to bottom in the order they are pushed.
std::vector<Group> AllPictures() {
    std::vector<Group> groups;
    Group type{"type", {}};
    // The index is captured by value, because the renderers run after this loop has ended.
    for (int i = 0; i < kTypeIconCount; ++i) type.pictures.push_back([i](int s) { return RenderTypeIcon(i, s); });
    groups.push_back(type);
    Group status{"status", {}};
    for (int i = 0; i < kStatusIconCount; ++i) status.pictures.push_back([i](int s) { return RenderStatusIcon(i, s); });
    groups.push_back(status);
    Group menu{"menu", {}};
    for (int i = 0; i < kMenuIconCount; ++i) menu.pictures.push_back([i](int s) { return RenderMenuIcon(i, s); });
    menu.pictures.push_back([](int s) { return RenderAppIcon(s); });
    groups.push_back(menu);
    Group command{"command", {}};
    for (const int id : kCommands) command.pictures.push_back([id](int s) { return CommandIcons::Render(id, s); });
    groups.push_back(command);
    Group dialog{"dialog", {}};
    dialog.pictures.push_back([](int s) { return FromIcon(TypeButtonIcon(), s); });
    dialog.pictures.push_back([](int s) { return FromIcon(SoundLineIcon(), s); });
    groups.push_back(dialog);
    return groups;
}

}  // namespace

// build/screenshots/icon-sheet.png: a band per group, each picture in a column at 64, 32 and 16
// pixels, and the 16-pixel one magnified four times to judge its pixels.
TEST(Icons, ContactSheet) {
    const std::vector<Group> groups = AllPictures();
    // A cell is 64 pixels with 4 on either side. A band is four pictures and five gaps: 176 + 20 =
    // 196 pixels.
    const int cell = 72, band = 64 + 32 + 16 + 64 + 5 * 4;
    size_t columns = 0;
    for (const Group& g : groups) columns = std::max(columns, g.pictures.size());
    QImage sheet(int(columns) * cell, int(groups.size()) * band, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xF5, 0xF5, 0xF5));
    QPainter p(&sheet);
    for (size_t g = 0; g < groups.size(); ++g) {
        const int top = int(g) * band;
        // The line takes the band's last two pixels. The pictures end at 4 + 68 + 36 + 20 + 64 =
        // 192, so it does not touch them.
        p.fillRect(QRect(0, top + band - 2, sheet.width(), 2), QColor(0xC0, 0xC0, 0xC0));
        for (size_t i = 0; i < groups[g].pictures.size(); ++i) {
            const Renderer& render = groups[g].pictures[i];
            const int x = int(i) * cell + 4;
            int y = top + 4;
            for (const int size : {64, 32, 16}) {
                p.drawImage(QRect(x, y, size, size), render(size));
                y += size + 4;
            }
            // Scaling without smoothing is the default, so each pixel becomes a sharp 4 by 4
            // block.
            p.drawImage(QRect(x, y, 64, 64), render(16).scaled(64, 64));
        }
    }
    // Painting must be over before the image is saved.
    p.end();
    // Saving does not create folders, so the folder is made first.
    QDir().mkpath(QStringLiteral(ORLENTA_SCREENSHOT_DIR));
    EXPECT_TRUE(sheet.save(QStringLiteral(ORLENTA_SCREENSHOT_DIR "/icon-sheet.png")));
}
