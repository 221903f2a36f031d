#pragma once
// An event typed as one English phrase ("Lunch with the team tomorrow 1pm for 1h"): the day,
// the time, the length, the repeat and the reminder lead it names, and the words left over,
// which are the event's name. The command line's add --quick and the calendar window's quick
// add field both read phrases here, so that one phrase makes the same event in either.

#include <cstdint>
#include <optional>
#include <string>

#include "OleDateTime.h"

class CQvEvent;

class CQuickPhrase {
public:
    // A repeat as the phrase names it; what it leaves open is taken from the event's start.
    struct Repeat {
        int kind = -1;  // the pattern kinds: 0 daily, 1 weekly, 2 monthly, 3 yearly
        int32_t interval = 1;  // days, weeks or months
        int32_t weekDays = 0;  // weekly: bit 0 Sunday .. bit 6 Saturday; 0 = the start's weekday
        int32_t dayOfMonth = 0;  // monthly: the day; 0 = the start's day (or the weekday below)
        int32_t ordinal = 0;  // monthly: 1..4, 5 = last, with weekday
        int32_t weekday = 0;  // 1 Sunday .. 7 Saturday
    };

    // Reads text word by word; days such as "tomorrow" or "Friday" count from now's day.
    static CQuickPhrase Parse(const std::string& text, const COleDateTime& now);

    // The words no part took, as typed, one blank between them; empty when every word was read.
    const std::string& Name() const { return m_name; }
    // The calendar day named (a day count, as COleDateTime::DateOnly gives it).
    const std::optional<long>& Day() const { return m_day; }
    // The time of day named, in seconds after midnight.
    const std::optional<int>& TimeOfDay() const { return m_timeOfDay; }
    // The length and the reminder lead named, in seconds.
    const std::optional<int32_t>& Duration() const { return m_duration; }
    const std::optional<int32_t>& RemindBefore() const { return m_remindBefore; }
    const std::optional<Repeat>& GetRepeat() const { return m_repeat; }

    // Sets on event what the phrase names, over what it holds already: its type's defaults and
    // the start that New would give it, whose day and time stand where the phrase names none.
    // A repeat moves the start on to the series' first day.
    void ApplyTo(CQvEvent& event) const;

private:
    std::string m_name;
    std::optional<long> m_day;
    std::optional<int> m_timeOfDay;
    std::optional<int32_t> m_duration;
    std::optional<int32_t> m_remindBefore;
    std::optional<Repeat> m_repeat;
};
