#pragma once
// The recurrence record every event embeds: the anchor of the series, an optional end date,
// the length of an occurrence, the last accepted moment and, for a repeating event, its pattern.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Archive.h"
#include "OleDateTime.h"
#include "RareValue.h"
#include "RePattern.h"

class CReCurrence {
public:
    CReCurrence();  // start: the next whole minute after now
    CReCurrence(const CReCurrence& other);
    CReCurrence& operator=(const CReCurrence& other);
    ~CReCurrence();

    const COleDateTime& GetStart() const { return m_start; }
    void SetStart(const COleDateTime& start) { m_start = start; }
    int32_t GetEndsOn() const { return m_endsOn; }
    void SetEndsOn(int32_t endsOn) { m_endsOn = endsOn; }
    const COleDateTime& GetEnd() const { return m_end; }
    void SetEnd(const COleDateTime& end) { m_end = end; }
    int32_t GetDuration() const { return m_duration; }
    void SetDuration(int32_t seconds) { m_duration = seconds; }
    const COleDateTime& GetLastAccepted() const { return m_lastAccepted.Get(); }
    void SetLastAccepted(const COleDateTime& t) { m_lastAccepted.Set(t); }

    bool HasPattern() const { return m_pattern != nullptr; }
    int GetPatternKind() const { return m_pattern ? m_pattern->GetKind() : kNoPattern; }
    // Replaces the pattern by a default one of kind 0..3.
    void SetPatternKind(int kind);
    CRePattern* GetPattern() { return m_pattern.get(); }
    const CRePattern* GetPattern() const { return m_pattern.get(); }
    // The clear operation: last accepted := zero date, no pattern.
    void RemovePattern();
    std::string GetDescription() const;
    // False when the record has a pattern that no day can satisfy: the series then occurs on no
    // day and never reminds.
    bool CanOccur() const { return !m_pattern || m_pattern->CanOccur(); }

    // The occurrence on or after the calendar day of from, at start's time of day.
    COleDateTime NextOccurrence(const COleDateTime& from) const;
    // The same for a from whose parts are worked out already; the result comes with its parts.
    CPartedDateTime NextOccurrence(const CPartedDateTime& from) const;
    // Whether NextOccurrence(day) falls on day's calendar day (has parts and the same day count),
    // usually answered without searching for the next occurrence; never for a series that
    // cannot occur, whose next occurrence is its start only for want of another. day must have
    // parts.
    bool OccursOn(const CPartedDateTime& day) const;
    // The days of count consecutive calendar days from first's on which OccursOn holds, appended
    // to out as offsets from first. Where it is sure to agree with the day-by-day test, the
    // pattern's next occurrence leads from each occurrence to the next, so a span costs about
    // one search per occurrence rather than one test per day. first must have parts.
    void OccurrenceDays(const CPartedDateTime& first, int count, std::vector<int>& out) const;

    void Serialize(CArchive& ar);

private:
    // The two ints side by side: every event holds a recurrence, and apart they cost two
    // paddings of four bytes.
    COleDateTime m_start;
    COleDateTime m_end;
    // Set only for a series that was accepted.
    CRareValue<COleDateTime> m_lastAccepted;
    std::unique_ptr<CRePattern> m_pattern;
    int32_t m_endsOn = 0;
    int32_t m_duration = 1800;
};

// The next whole minute after the current time (seconds 0).
COleDateTime NextWholeMinute();
