#pragma once
// The program's own pictures, loaded once at start-up from the SVG files compiled in from
// res/icons: the 16 event-type icons (small 16x16 and large 32x32, indexed by a type's icon
// number), the 4 status icons of the All Events list, the menu commands' icons and the
// application icon. Each renders from its drawing at whatever size and device pixel ratio it is
// shown. Needs a QGuiApplication.

#include <QIcon>
#include <QImage>

constexpr int kTypeIconCount = 16;
constexpr int kStatusIconCount = 4;
constexpr int kMenuIconCount = 6;

// Status icon numbers, as the All Events list uses them.
enum StatusIconId {
    kStatusFinished = 0,  // accepted / finished: a tick
    kStatusDisabled = 1,  // disabled: a no-entry sign
    kStatusSnoozed = 2,  // snoozed: "Zz"
    kStatusRecurring = 3,  // has a recurrence: two circling arrows
};

// The pictures of the clock and tray menu's commands.
enum MenuIconId {
    kMenuRestore = 0,  // two windows, one over the other
    kMenuNewEvent = 1,  // a page with a plus
    kMenuOption = 2,  // a gear
    kMenuHelp = 3,  // a question mark in a round sign
    kMenuAbout = 4,  // an "i" in a round sign
    kMenuExit = 5,  // the power sign
};

// Loads every icon; a second call does nothing. The accessors below call it when needed.
void BuildTypeIcons();
// Frees them (the exit sequence); a later accessor builds them again.
void DestroyTypeIcons();

// Event-type icons 0 alarm, 1 birthday, 2 appointment, 3 holiday, 4 phone call, 5 meeting,
// 6 payment, 7 travel, 8 TV, 9 internet, 10 note, 11 star, 12 heart, 13 flag, 14 medicine,
// 15 sport. A number outside 0..15 gives icon 0.
const QIcon& TypeIconSmall(int n);
const QIcon& TypeIconLarge(int n);
// n outside 0..3 gives an empty icon.
const QIcon& StatusIcon(int n);
const QIcon& AppIcon();
// Our own menu picture; n outside 0..5 gives an empty icon.
const QIcon& MenuIcon(int n);
// The desktop icon theme's icon of that standard name where the theme has one, else MenuIcon(n).
QIcon ThemedMenuIcon(const char* themeName, int n);

// The resource each picture is drawn from, such as ":/icons/type/alarm.svg", with the same
// fallbacks as the icons: an empty string where those give an empty icon.
QString TypeIconResource(int n);
QString StatusIconResource(int n);
QString MenuIconResource(int n);
QString AppIconResource();

// The pictures at any size (transparent background), for painting and printing at other sizes.
QImage RenderTypeIcon(int n, int size);
QImage RenderStatusIcon(int n, int size);
QImage RenderAppIcon(int size);
QImage RenderMenuIcon(int n, int size);
