#pragma once
// The program's own pictures, painted once at start-up: the 16 event-type icons (small 16x16 and
// large 32x32, indexed by a type's icon number), the 4 status icons of the All Events list and the
// application icon. Needs a QGuiApplication.

#include <QIcon>
#include <QImage>

constexpr int kTypeIconCount = 16;
constexpr int kStatusIconCount = 4;

// Status icon numbers, as the All Events list uses them.
enum StatusIconId {
    kStatusFinished = 0,   // accepted / finished: a tick
    kStatusDisabled = 1,   // disabled: a no-entry sign
    kStatusSnoozed = 2,    // snoozed: "Zz"
    kStatusRecurring = 3,  // has a recurrence: two circling arrows
};

// Paints every icon; a second call does nothing. The accessors below call it when needed.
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

// The pictures at any size (transparent background), for painting and printing at other sizes.
QImage RenderTypeIcon(int n, int size);
QImage RenderStatusIcon(int n, int size);
QImage RenderAppIcon(int size);
