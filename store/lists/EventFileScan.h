#pragma once
// The events file read in place, for a command that only looks at the events: the file is
// mapped rather than copied, and its records are decoded one at a time into one reused event
// instead of being built into the list, so that a command touches only what it shows.
//
// Only a file the list would load whole and unchanged is scanned: present, ours, undamaged, no
// bytes after the last record, every id once. For any other the caller loads the list, whose
// load reports the file and gives repeated ids their fresh ones.

#include <cstddef>
#include <cstdint>
#include <string>

#include "EventList.h"
#include "QvEvent.h"

class CEventFileScan {
public:
    CEventFileScan() = default;
    ~CEventFileScan();
    CEventFileScan(const CEventFileScan&) = delete;
    CEventFileScan& operator=(const CEventFileScan&) = delete;

    // Maps the file; false when it is missing, no regular file, unreadable or its header is not
    // ours (the list's load then tells which).
    bool Open(const std::string& path);

    // Calls fn(const CQvEvent& event, size_t offset, CEventList::Sublist sublist) for every
    // record in list order (the one-time sublist first); the event is valid during the call only. False, after calling
    // fn for what came before, when the file is not one the list would load whole and unchanged.
    // The events come without their texts (name, note, sound: empty), which most records of a
    // scan are not shown with; At, or ForEachWithText, gives them.
    template <typename Fn>
    bool ForEach(Fn&& fn) {
        Walk walk(*this, false);
        while (walk.Next()) fn(walk.Event(), walk.Offset(), walk.Sublist());
        return walk.Whole();
    }
    template <typename Fn>
    bool ForEachWithText(Fn&& fn) {
        Walk walk(*this, true);
        while (walk.Next()) fn(walk.Event(), walk.Offset(), walk.Sublist());
        return walk.Whole();
    }

    // The record at an offset that ForEach passed, with its texts; valid until the next call. It
    // is an event of its own, so that a walk's event stays as it is while At is asked.
    const CQvEvent& At(size_t offset);

private:
    class Walk {
    public:
        Walk(CEventFileScan& scan, bool withText);
        bool Next();
        const CQvEvent& Event() const { return m_scan.m_event; }
        size_t Offset() const { return m_offset; }
        CEventList::Sublist Sublist() const { return m_sublist == 0 ? CEventList::kOneTime : CEventList::kRecurring; }
        // Whether the walk reached the end of a file the list would load unchanged.
        bool Whole();

    private:
        bool StartSublist();
        // Lets the pages the walk has passed go from the process's memory: a walk reads each
        // record once, and a later read of one (At) takes its page again from the page cache.
        void ReleaseBehind();

        CEventFileScan& m_scan;
        bool m_withText;
        size_t m_pos;
        size_t m_offset = 0;
        int m_sublist = -1;
        uint32_t m_left = 0;
        bool m_failed = false;
        bool m_ended = false;
        // The bytes before this were handed back (ReleaseBehind).
        size_t m_released = 0;
        // Ids rising within each sublist, each in its own sublist's range, are unique; anything
        // else is checked by sorting every id.
        bool m_rising = true;
        uint32_t m_lastId = 0;
    };

    // Whether no two records share an id, by a walk of its own.
    bool IdsUnique();

    const char* m_data = nullptr;
    size_t m_size = 0;
    CQvEvent m_event;
    CQvEvent m_shown;
};
