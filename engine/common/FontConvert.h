#pragma once
// Conversions between the stored Windows font and colour records and Qt's.

#include <QColor>
#include <QFont>
#include <cstdint>

#include "EventType.h"

namespace FontConvert {

// A positive height is the character cell (ascent + descent), a negative one the em size, both in
// pixels; 0 takes the default size. Tiny stored sizes (bitmap fonts of the old program that
// Windows never showed below 8 pixels) are raised to a readable minimum.
QFont ToQFont(const LOGFONT& lf);
// The Qt weight of a stored weight: below 100 (0 "don't care", or the old program's 20) is
// regular 400; anything above 1000 is 1000.
int QtWeight(int32_t storedWeight);
LOGFONT FromQFont(const QFont& font);

// 0x00bbggrr
QColor ToQColor(uint32_t colorRef);
uint32_t FromQColor(const QColor& color);

}  // namespace FontConvert
