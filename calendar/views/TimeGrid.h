#pragma once
// What the two time-grid views (Daily and Week Day) share: half-hour slots of 20-pixel rows, the
// hour labels of the gutter and the office-hours bands behind the rows.

#include "OleDateTime.h"

class QPainter;
class CAppSettings;

namespace TimeGrid {

constexpr int kRowHeight = 20;
constexpr int kSlotCount = 48;  // 00:00 to 23:30
constexpr int kDayHeight = kRowHeight * kSlotCount;  // 960

// 2 * hour, plus 1 from minute 30 on: 0..47 for a valid time. A time without parts (invalid)
// gives a number below 0, which the callers clamp where they need a row.
int HalfHourSlot(int hour, int minute);
int HalfHourSlot(const COleDateTime& t);

// day's calendar date at hour slot / 2, minute 30 for an odd slot and 0 for an even one.
COleDateTime SlotTime(const COleDateTime& day, int slot);

// The slots of the office-hours settings (StartTime, EndTime).
int OfficeStartSlot(const CAppSettings& settings);
int OfficeEndSlot(const CAppSettings& settings);

// Row i at y = y0 + 20i for i = 0..47: hour lines in the grid pen from x = 4 (whole hours) or
// x = 40 (half hours) to x = 61, the hour "%02d" in the large font at (10, y + 5) and "00" in
// the normal font at (40, y + 3). Draws with a transparent background.
void DrawHourLabels(QPainter& painter, int y0);

// Fills rows 0..47 (first row at y0) from x = left to x = right: out-of-hours brush before the
// start slot and from the end slot on, office-hours brush between. An end before the start
// paints the whole day out of hours.
void DrawOfficeHours(QPainter& painter, int left, int right, int y0, int startSlot, int endSlot);
// The same with the slots of the settings.
void DrawOfficeHours(QPainter& painter, int left, int right, int y0, const CAppSettings& settings);

}  // namespace TimeGrid
