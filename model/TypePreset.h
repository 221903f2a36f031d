#pragma once
// What a new event of a type starts with beyond the defaults the type file holds: a repeat and
// all day ("Birthday": yearly, all day). The type file keeps the older program's layout, which
// has no room for them; the side store keeps them by type id.

#include "RePattern.h"

struct CTypePreset {
    int repeat = kNoPattern;  // a PatternKind: kNoPattern, kDaily ... kYearly
    bool allDay = false;

    bool IsEmpty() const { return repeat == kNoPattern && !allDay; }
    bool operator==(const CTypePreset& o) const { return repeat == o.repeat && allDay == o.allDay; }
    bool operator!=(const CTypePreset& o) const { return !(*this == o); }
};
