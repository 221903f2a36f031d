/*
 * Holds one table of icons for the whole program, built on the first request and kept until it is
 * destroyed. The icon accessors reach it through Built(), which fills it when it is empty. The
 * path functions turn a number into a resource path, and both the table and the Render functions
 * take their paths from them, so an icon and an image of the same number show the same picture.
 */
#include "TypeIcons.h"

#include <array>
#include <memory>

#include "SvgIcon.h"

namespace {

// File names under res/icons/type, in icon-number order.
constexpr const char* kTypeFiles[kTypeIconCount] = {
    "alarm", "birthday", "appointment", "holiday", "phone", "meeting", "payment",  "travel",
    "tv",    "internet", "note",        "star",    "heart", "flag",    "medicine", "sport",
};
constexpr const char* kStatusFiles[kStatusIconCount] = {"finished", "disabled", "snoozed", "recurring"};
// The order follows MenuIconId, so that kMenuExit (5) finds "exit"; a new command needs its name
// at the matching place.
constexpr const char* kMenuFiles[kMenuIconCount] = {"restore", "new-event", "options", "help", "about", "exit"};

QString Resource(const char* group, const char* name) {
    return QStringLiteral(":/icons/%1/%2.svg").arg(QLatin1String(group), QLatin1String(name));
}

// The sizes each kind of icon is designed for; they render at any other as well.
const QList<QSize> kSmallSizes = {{16, 16}, {32, 32}};
const QList<QSize> kLargeSizes = {{32, 32}, {64, 64}};
const QList<QSize> kMenuSizes = {{16, 16}, {22, 22}, {32, 32}};
const QList<QSize> kAppSizes = {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};

struct Icons {
    std::array<QIcon, kTypeIconCount> small;
    std::array<QIcon, kTypeIconCount> large;
    std::array<QIcon, kStatusIconCount> status;
    std::array<QIcon, kMenuIconCount> menu;
    QIcon app;
};

std::unique_ptr<Icons>& Table() {
    static std::unique_ptr<Icons> table;
    return table;
}

const Icons& Built() {
    BuildTypeIcons();
    return *Table();
}

// Keeps the array index valid: 15 stays 15, while -1 and 16 both become 0.
int TypeIndex(int n) { return n >= 0 && n < kTypeIconCount ? n : 0; }

}  // namespace

void BuildTypeIcons() {
    auto& table = Table();
    if (table) return;
    table = std::make_unique<Icons>();
    for (int i = 0; i < kTypeIconCount; ++i) {
        // The same drawing is loaded twice because the two icons differ only in the sizes they
        // report.
        table->small[i] = SvgIcon::Load(TypeIconResource(i), kSmallSizes);
        table->large[i] = SvgIcon::Load(TypeIconResource(i), kLargeSizes);
    }
    for (int i = 0; i < kStatusIconCount; ++i) table->status[i] = SvgIcon::Load(StatusIconResource(i), kSmallSizes);
    for (int i = 0; i < kMenuIconCount; ++i) table->menu[i] = SvgIcon::Load(MenuIconResource(i), kMenuSizes);
    table->app = SvgIcon::Load(AppIconResource(), kAppSizes);
}

// References handed out by the accessors dangle after this; a copied QIcon stays usable.
void DestroyTypeIcons() { Table().reset(); }

const QIcon& TypeIconSmall(int n) { return Built().small[TypeIndex(n)]; }

const QIcon& TypeIconLarge(int n) { return Built().large[TypeIndex(n)]; }

const QIcon& StatusIcon(int n) {
    // Static because a reference is returned; a number out of range gets it without building the
    // table.
    static const QIcon none;
    return n >= 0 && n < kStatusIconCount ? Built().status[n] : none;
}

const QIcon& AppIcon() { return Built().app; }

const QIcon& MenuIcon(int n) {
    static const QIcon none;
    return n >= 0 && n < kMenuIconCount ? Built().menu[n] : none;
}

QIcon ThemedMenuIcon(const char* themeName, int n) {
    // The fallback is evaluated as an argument, so for a valid n the table is built even when the
    // theme has the icon.
    return QIcon::fromTheme(QString::fromLatin1(themeName), MenuIcon(n));
}

QString TypeIconResource(int n) { return Resource("type", kTypeFiles[TypeIndex(n)]); }

QString StatusIconResource(int n) {
    return n >= 0 && n < kStatusIconCount ? Resource("status", kStatusFiles[n]) : QString();
}

QString MenuIconResource(int n) { return n >= 0 && n < kMenuIconCount ? Resource("menu", kMenuFiles[n]) : QString(); }

QString AppIconResource() { return Resource("app", "orlenta"); }

QImage RenderTypeIcon(int n, int size) { return SvgIcon::Render(TypeIconResource(n), size); }

QImage RenderStatusIcon(int n, int size) { return SvgIcon::Render(StatusIconResource(n), size); }

QImage RenderAppIcon(int size) { return SvgIcon::Render(AppIconResource(), size); }

QImage RenderMenuIcon(int n, int size) { return SvgIcon::Render(MenuIconResource(n), size); }
