#pragma once
// What the two time-grid views (Daily and Week Day) share: half-hour slots of 20-pixel rows, the
// hour labels of the gutter, the office-hours bands behind the rows, the blocks of a day's
// events from their start to their end, the strip of long events above the rows and the line of
// the current time.

#include <vector>

#include "EventItem.h"
#include "OleDateTime.h"

class QPainter;
class CAppSettings;
struct CViewColors;

namespace TimeGrid {

constexpr int kRowHeight = 20;
constexpr int kSlotCount = 48;  // 00:00 to 23:30
constexpr int kDayHeight = kRowHeight * kSlotCount;  // 960
// The strip above the rows: one lane of this height per long event shown side by side in time,
// at most kMaxStripLanes of them (the others are left out).
constexpr int kStripLaneHeight = 20;
constexpr int kMaxStripLanes = 4;

// 2 * hour, plus 1 from minute 30 on: 0..47 for a valid time. A time without parts (invalid)
// gives a number below 0, which the callers clamp where they need a row.
int HalfHourSlot(int hour, int minute);
int HalfHourSlot(const COleDateTime& t);

// day's calendar date at hour slot / 2, minute 30 for an odd slot and 0 for an even one.
COleDateTime SlotTime(const COleDateTime& day, int slot);

// The slots of the office-hours settings (StartTime, EndTime).
int OfficeStartSlot(const CAppSettings& settings);
int OfficeEndSlot(const CAppSettings& settings);

// The height in the rows of a time of day, in seconds from midnight (0 to 86400).
int SecondToY(int second);

// Row i at y = y0 + 20i for i = 0..47: hour lines in the grid colour from x = 4 (whole hours) or
// x = 40 (half hours) to x = 61, the hour "%02d" in the large font at (10, y + 5) and "00" in
// the normal font at (40, y + 3). Draws with a transparent background.
void DrawHourLabels(QPainter& painter, int y0, const CViewColors& colors);

// Fills rows 0..47 (first row at y0) from x = left to x = right: the out-of-hours colour before
// the start slot and from the end slot on, the office-hours colour between. An end before the
// start paints the whole day out of hours.
void DrawOfficeHours(QPainter& painter, int left, int right, int y0, int startSlot, int endSlot,
                     const CViewColors& colors);
// The same with the slots of the settings.
void DrawOfficeHours(QPainter& painter, int left, int right, int y0, const CAppSettings& settings,
                     const CViewColors& colors);

// The current time as a line across left..right over rows whose first is at y0, with a dot at
// its left end.
void DrawNowLine(QPainter& painter, int left, int right, int y, const CViewColors& colors);

// Where a dragged block would go: an outline in the selection colour.
void DrawDragOutline(QPainter& painter, const CRect& box, const CViewColors& colors);

// Lays out the timed items of one day (day number day) between left and right over rows whose
// first is at y0: each a block from its start to its end within the day (one row at least),
// those that overlap in time side by side in as many columns as the most of them at one time
// need. Columns narrower than minWidth are not made: their items get an empty box. gap pixels
// stay free right of every block. Items keep their order; their boxes follow their times.
void LayoutBlocks(const std::vector<CEventItem*>& items, long day, int left, int right, int y0, int minWidth, int gap);

// Puts each long item in the first lane where it does not meet an item already placed over its
// days (firstColumn / lastColumn of each, for the view to fill in), in order; returns the lanes
// used. lanes gets each item's lane.
int AssignLanes(const std::vector<std::pair<int, int>>& columns, std::vector<int>& lanes);

}  // namespace TimeGrid
