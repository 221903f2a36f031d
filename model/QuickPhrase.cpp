#include "QuickPhrase.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <vector>

#include "QvEvent.h"
#include "RePattern.h"

namespace {

// One word of the phrase: as typed, and the form it is matched in (lower case, without the
// commas or the full stop that may follow it in a sentence).
struct Word {
    std::string typed;
    std::string key;
    bool taken = false;
};

std::vector<Word> Words(const std::string& text) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const size_t begin = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i == begin) break;
        Word w;
        w.typed = text.substr(begin, i - begin);
        for (char c : w.typed) w.key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        while (!w.key.empty() && (w.key.back() == ',' || w.key.back() == ';')) w.key.pop_back();
        words.push_back(w);
    }
    return words;
}

// The key without a full stop at its end ("Dec." as "dec"); dates keep theirs ("24.12.").
std::string Plain(const std::string& key) {
    if (!key.empty() && key.back() == '.') return key.substr(0, key.size() - 1);
    return key;
}

bool AllDigits(const std::string& s) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

int Number(const std::string& s) { return std::atoi(s.c_str()); }

// A small whole number: digits, or "a"/"an"/"one" .. "twelve".
std::optional<int> Count(const std::string& key) {
    if (AllDigits(key)) return Number(key);
    static const char* const kWords[] = {"one",   "two",   "three", "four", "five",   "six",
                                         "seven", "eight", "nine",  "ten",  "eleven", "twelve"};
    if (key == "a" || key == "an") return 1;
    for (int i = 0; i < 12; ++i) {
        if (key == kWords[i]) return i + 1;
    }
    return std::nullopt;
}

// 1 Sunday .. 7 Saturday, from a day's name or its usual short forms; 0 for any other word.
int WeekdayOf(const std::string& key) {
    static const char* const kNames[7][4] = {
        {"sunday", "sun", "sundays", nullptr},     {"monday", "mon", "mondays", nullptr},
        {"tuesday", "tue", "tues", "tuesdays"},    {"wednesday", "wed", "wednesdays", nullptr},
        {"thursday", "thu", "thur", "thurs"},      {"friday", "fri", "fridays", nullptr},
        {"saturday", "sat", "saturdays", nullptr},
    };
    const std::string k = Plain(key);
    for (int d = 0; d < 7; ++d) {
        for (const char* name : kNames[d]) {
            if (name != nullptr && k == name) return d + 1;
        }
    }
    if (k == "thursdays") return 5;
    return 0;
}

// 1..12 from a month's name or its three-letter form ("sept" too); 0 for any other word.
int MonthOf(const std::string& key) {
    static const char* const kNames[12] = {"january", "february", "march",     "april",   "may",      "june",
                                           "july",    "august",   "september", "october", "november", "december"};
    const std::string k = Plain(key);
    if (k == "sept") return 9;
    for (int m = 0; m < 12; ++m) {
        const std::string name = kNames[m];
        if (k == name || (k.size() == 3 && name.compare(0, 3, k) == 0)) return m + 1;
    }
    return 0;
}

// A day of the month: "24", "24th", "1st", "2nd", "3rd"; 0 for anything else.
int DayNumberOf(const std::string& key) {
    std::string k = Plain(key);
    if (k.size() > 2) {
        const std::string end = k.substr(k.size() - 2);
        if (end == "st" || end == "nd" || end == "rd" || end == "th") k = k.substr(0, k.size() - 2);
    }
    if (!AllDigits(k) || k.size() > 2) return 0;
    const int d = Number(k);
    return d >= 1 && d <= 31 ? d : 0;
}

// "first" .. "fourth", "last", and "1st" .. "4th": 1..5; 0 for any other word.
int OrdinalOf(const std::string& key) {
    static const char* const kWords[] = {"first", "second", "third", "fourth", "last"};
    static const char* const kShort[] = {"1st", "2nd", "3rd", "4th", nullptr};
    for (int i = 0; i < 5; ++i) {
        if (key == kWords[i] || (kShort[i] != nullptr && key == kShort[i])) return i + 1;
    }
    return 0;
}

// A time of day in one word: "13:00", "9:30", "1pm", "1:30pm", "12am", "noon", "midnight";
// "9" too when bare hours are allowed (after "at", or before "am"/"pm" read apart).
std::optional<int> TimeWord(std::string k, bool bareHour, const std::string& meridiemAfter = std::string()) {
    if (k == "noon" || k == "midday") return 12 * 3600;
    if (k == "midnight") return 0;
    std::string meridiem;
    for (const char* m : {"a.m.", "p.m.", "a.m", "p.m", "am", "pm"}) {
        const std::string s = m;
        if (k.size() > s.size() && k.compare(k.size() - s.size(), s.size(), s) == 0) {
            meridiem = s.substr(0, 1);
            k = k.substr(0, k.size() - s.size());
            break;
        }
    }
    if (meridiem.empty()) meridiem = meridiemAfter;
    int hour = 0, minute = 0;
    const size_t colon = k.find(':');
    if (colon != std::string::npos) {
        const std::string h = k.substr(0, colon), m = k.substr(colon + 1);
        if (!AllDigits(h) || h.size() > 2 || !AllDigits(m) || m.size() != 2) return std::nullopt;
        hour = Number(h);
        minute = Number(m);
    } else {
        if (!AllDigits(k) || k.size() > 2) return std::nullopt;
        if (meridiem.empty() && !bareHour) return std::nullopt;
        hour = Number(k);
    }
    if (minute > 59) return std::nullopt;
    if (!meridiem.empty()) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour %= 12;
        if (meridiem == "p") hour += 12;
    } else if (hour > 23) {
        return std::nullopt;
    }
    return hour * 3600 + minute * 60;
}

// Seconds of one unit word; 0 for any other word.
int32_t UnitSeconds(const std::string& unit) {
    static const struct {
        const char* word;
        int32_t seconds;
    } kUnits[] = {
        {"m", 60},       {"min", 60},   {"mins", 60},     {"minute", 60},    {"minutes", 60}, {"h", 3600},
        {"hr", 3600},    {"hrs", 3600}, {"hour", 3600},   {"hours", 3600},   {"d", 86400},    {"day", 86400},
        {"days", 86400}, {"w", 604800}, {"week", 604800}, {"weeks", 604800},
    };
    for (const auto& u : kUnits) {
        if (unit == u.word) return u.seconds;
    }
    return 0;
}

// A length written in one word: "90m", "1h", "1h30", "1h30m", "2d", "1.5h"; false otherwise.
bool CompactLength(const std::string& k, int64_t& seconds) {
    size_t i = 0;
    int64_t total = 0;
    int32_t lastUnit = 0;
    while (i < k.size()) {
        const size_t numberStart = i;
        while (i < k.size() && (std::isdigit(static_cast<unsigned char>(k[i])) || k[i] == '.')) ++i;
        const std::string number = k.substr(numberStart, i - numberStart);
        if (number.empty() || number.size() > 6 || number.front() == '.' || number.back() == '.') return false;
        const size_t unitStart = i;
        while (i < k.size() && std::isalpha(static_cast<unsigned char>(k[i]))) ++i;
        int32_t unit = UnitSeconds(k.substr(unitStart, i - unitStart));
        // "1h30": a number after hours, with no unit of its own, is minutes.
        if (unitStart == i && i == k.size() && lastUnit == 3600) unit = 60;
        if (unit == 0) return false;
        total += static_cast<int64_t>(std::atof(number.c_str()) * unit + 0.5);
        lastUnit = unit;
    }
    seconds = total;
    return total > 0;
}

// The longest intervals the recurrence editor offers.
constexpr int kLongestDaily = 365;
constexpr int kLongestWeekly = 51;

struct Reader {
    std::vector<Word>& words;
    long today;
    int todayWeekday;  // 1 Sunday .. 7 Saturday

    bool Free(size_t i) const { return i < words.size() && !words[i].taken; }
    const std::string& Key(size_t i) const {
        static const std::string kNone;
        return Free(i) ? words[i].key : kNone;
    }
    void Take(size_t i, size_t n) {
        for (size_t j = i; j < i + n; ++j) words[j].taken = true;
    }

    // A length starting at word i: one compact word, or pairs of a count and a unit ("1 hour 30
    // minutes", "an hour and a half"); the number of words read, 0 when none.
    size_t Length(size_t i, int32_t& out) const {
        int64_t total = 0;
        size_t n = 0;
        if (Key(i) == "half" && Key(i + 1) == "an" && Plain(Key(i + 2)) == "hour") {
            out = 1800;
            return 3;
        }
        int64_t compact = 0;
        if (CompactLength(Plain(Key(i)), compact)) {
            total = compact;
            n = 1;
        } else {
            while (true) {
                size_t at = i + n;
                if (n > 0 && Key(at) == "and") ++at;
                const std::optional<int> count = Count(Key(at));
                std::string number = Key(at);
                const int32_t unit = UnitSeconds(Plain(Key(at + 1)));
                double value = 0;
                if (count) {
                    value = *count;
                } else if (!number.empty() && number.find_first_not_of("0123456789.") == std::string::npos &&
                           number.size() <= 6 && number.front() != '.' && number.back() != '.') {
                    value = std::atof(number.c_str());
                } else {
                    break;
                }
                if (unit == 0) break;
                total += static_cast<int64_t>(value * unit + 0.5);
                n = at + 2 - i;
            }
            if (n > 0 && Key(i + n) == "and" && Key(i + n + 1) == "a" && Plain(Key(i + n + 2)) == "half") {
                // "an hour and a half": half of the last unit, which here is the hour.
                total += 1800;
                n += 3;
            }
        }
        if (n == 0 || total <= 0 || total > INT32_MAX) return 0;
        out = static_cast<int32_t>(total);
        return n;
    }

    // A time of day starting at word i: "1pm", "1 pm", "13:00", "noon"; bare hours only when
    // bareHour (after "at").
    size_t Time(size_t i, bool bareHour, int& out) const {
        const std::string next = Plain(Key(i + 1));
        if (next == "am" || next == "pm" || next == "a.m" || next == "p.m") {
            if (const auto t = TimeWord(Plain(Key(i)), true, next.substr(0, 1))) {
                out = *t;
                return 2;
            }
        }
        if (const auto t = TimeWord(Plain(Key(i)), bareHour)) {
            out = *t;
            return 1;
        }
        return 0;
    }

    long NextWeekday(int weekday, bool strictlyAfter) const {
        int ahead = (weekday - todayWeekday + 7) % 7;
        if (ahead == 0 && strictlyAfter) ahead = 7;
        return today + ahead;
    }

    // A date of the year given or, without one, the first such date from today on (29 February
    // in the next leap year).
    std::optional<long> Coming(int month, int day, std::optional<int> year) const {
        if (year) {
            if (*year < 100 || *year > 9999 || day > COleDateTime::DaysInMonth(*year, month)) return std::nullopt;
            return COleDateTime::DayNumber(*year, month, day);
        }
        COleDateTime::Parts t;
        COleDateTime::DayParts(today, t);
        for (int y = t.year; y <= t.year + 4 && y <= 9999; ++y) {
            if (day > COleDateTime::DaysInMonth(y, month)) continue;
            const long d = COleDateTime::DayNumber(y, month, day);
            if (d >= today) return d;
        }
        return std::nullopt;
    }

    std::optional<int> YearAt(size_t i) const {
        const std::string k = Plain(Key(i));
        if (k.size() == 4 && AllDigits(k)) return Number(k);
        return std::nullopt;
    }

    // A date written with figures only: "2027-01-05", "24.12.", "24.12.2027".
    std::optional<long> FigureDate(const std::string& k) const {
        int y = 0, m = 0, d = 0;
        if (k.size() == 10 && k[4] == '-' && k[7] == '-' && AllDigits(k.substr(0, 4)) && AllDigits(k.substr(5, 2)) &&
            AllDigits(k.substr(8, 2))) {
            y = Number(k.substr(0, 4));
            m = Number(k.substr(5, 2));
            d = Number(k.substr(8, 2));
            if (m < 1 || m > 12 || d < 1 || y < 100 || d > COleDateTime::DaysInMonth(y, m)) return std::nullopt;
            return COleDateTime::DayNumber(y, m, d);
        }
        const size_t dot1 = k.find('.');
        if (dot1 == std::string::npos || dot1 == 0) return std::nullopt;
        const size_t dot2 = k.find('.', dot1 + 1);
        if (dot2 == std::string::npos) return std::nullopt;
        const std::string ds = k.substr(0, dot1), ms = k.substr(dot1 + 1, dot2 - dot1 - 1), ys = k.substr(dot2 + 1);
        if (!AllDigits(ds) || ds.size() > 2 || !AllDigits(ms) || ms.size() > 2) return std::nullopt;
        d = Number(ds);
        m = Number(ms);
        if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
        if (ys.empty()) return Coming(m, d, std::nullopt);
        if (ys.size() != 4 || !AllDigits(ys)) return std::nullopt;
        return Coming(m, d, Number(ys));
    }

    // A day starting at word i; the number of words read, 0 when none.
    size_t Day(size_t i, long& out) const {
        const std::string k = Plain(Key(i));
        if (k == "on" || k == "this") {
            // "on Friday", "this Friday": the words are part of the day only before one.
            long day = 0;
            const size_t n = Key(i + 1) == "on" ? 0 : Day(i + 1, day);
            if (n == 0 || (k == "this" && WeekdayOf(Key(i + 1)) == 0)) return 0;
            out = day;
            return n + 1;
        }
        if (k == "the") {
            // "the 24th": the next such day of a month; "the 24th of December" as "24 December"
            const std::string& number = Key(i + 1);
            const int day = DayNumberOf(number);
            if (day == 0 || AllDigits(Plain(number))) return 0;
            long date = 0;
            if (const size_t n = Day(i + 1, date)) {
                out = date;
                return n + 1;
            }
            COleDateTime::Parts t;
            COleDateTime::DayParts(today, t);
            for (int ahead = 0; ahead < 12; ++ahead) {
                const int month = (t.month - 1 + ahead) % 12 + 1, year = t.year + (t.month - 1 + ahead) / 12;
                if (day > COleDateTime::DaysInMonth(year, month)) continue;
                const long d = COleDateTime::DayNumber(year, month, day);
                if (d >= today) {
                    out = d;
                    return 2;
                }
            }
            return 0;
        }
        if (k == "today") {
            out = today;
            return 1;
        }
        if (k == "tomorrow") {
            out = today + 1;
            return 1;
        }
        if (k == "next") {
            if (const int wd = WeekdayOf(Key(i + 1))) {
                out = NextWeekday(wd, true);
                return 2;
            }
            if (Plain(Key(i + 1)) == "week") {
                out = today + 7;
                return 2;
            }
            return 0;
        }
        if (k == "in") {
            const std::optional<int> count = Count(Key(i + 1));
            const std::string unit = Plain(Key(i + 2));
            if (!count || *count > 3650) return 0;
            if (unit == "day" || unit == "days") {
                out = today + *count;
                return 3;
            }
            if (unit == "week" || unit == "weeks") {
                out = today + 7L * *count;
                return 3;
            }
            return 0;
        }
        if (const int wd = WeekdayOf(Key(i))) {
            out = NextWeekday(wd, false);
            return 1;
        }
        if (const int month = MonthOf(Key(i))) {
            // "Dec 24", "December 24th", "Dec 24, 2027"
            const int day = DayNumberOf(Key(i + 1));
            if (day == 0) return 0;
            const std::optional<int> year = YearAt(i + 2);
            const std::optional<long> d = Coming(month, day, year);
            if (!d) return 0;
            out = *d;
            return year ? 3 : 2;
        }
        if (const int day = DayNumberOf(Key(i))) {
            // "24 Dec", "24th December 2027", "the 24th of December" without its "the"
            size_t at = i + 1;
            if (Key(at) == "of") ++at;
            const int month = MonthOf(Key(at));
            if (month == 0) return 0;
            const std::optional<int> year = YearAt(at + 1);
            const std::optional<long> d = Coming(month, day, year);
            if (!d) return 0;
            out = *d;
            return at - i + (year ? 2 : 1);
        }
        if (const std::optional<long> d = FigureDate(Key(i))) {
            out = *d;
            return 1;
        }
        return 0;
    }

    // Weekdays from word i: "Monday", "Monday and Wednesday", "Mon, Wed, Fri", "weekday".
    size_t Weekdays(size_t i, int32_t& set) const {
        const std::string k = Plain(Key(i));
        if (k == "weekday" || k == "weekdays") {
            set = 0x3E;
            return 1;
        }
        if (k == "weekend" || k == "weekends") {
            set = 0x41;
            return 1;
        }
        size_t n = 0;
        set = 0;
        while (true) {
            size_t at = i + n;
            if (n > 0 && Key(at) == "and") ++at;
            const int wd = WeekdayOf(Key(at));
            if (wd == 0) break;
            set |= 1 << (wd - 1);
            n = at + 1 - i;
        }
        return n;
    }

    // A repeat starting at word i; the number of words read, 0 when none.
    size_t RepeatAt(size_t i, CQuickPhrase::Repeat& r) const {
        const std::string k = Plain(Key(i));
        size_t n = 0;
        std::string unit;
        if (k == "daily" || k == "weekly" || k == "monthly" || k == "yearly" || k == "annually") {
            unit = k == "daily" ? "day" : k == "weekly" ? "week" : k == "monthly" ? "month" : "year";
            n = 1;
        } else if (k == "every" || k == "each") {
            size_t at = i + 1;
            int interval = 1;
            if (Key(at) == "other") {
                interval = 2;
                ++at;
            } else if (AllDigits(Key(at)) || (Count(Key(at)) && Key(at) != "a" && Key(at) != "an")) {
                interval = *Count(Key(at));
                ++at;
            }
            const std::string u = Plain(Key(at));
            int32_t days = 0;
            if (const size_t m = Weekdays(at, days)) {
                // "every Monday and Thursday", "every other Friday"
                if (interval > kLongestWeekly) return 0;
                r.kind = kWeekly;
                r.interval = interval;
                r.weekDays = days;
                return at + m - i;
            }
            for (const char* name : {"day", "week", "month", "year"}) {
                const std::string s = name;
                if (u == s || u == s + "s") unit = s;
            }
            if (unit.empty() || interval < 1) return 0;
            r.interval = interval;
            n = at + 1 - i;
        } else {
            return 0;
        }
        if (unit == "day") {
            if (r.interval > kLongestDaily) return 0;
            r.kind = kDaily;
        } else if (unit == "week") {
            if (r.interval > kLongestWeekly) return 0;
            r.kind = kWeekly;
            // "every 2 weeks on Monday and Friday"
            int32_t days = 0;
            if (Key(i + n) == "on") {
                const size_t m = Weekdays(i + n + 1, days);
                if (m > 0) {
                    r.weekDays = days;
                    n += m + 1;
                }
            }
        } else if (unit == "month") {
            if (r.interval > 12) return 0;
            r.kind = kMonthly;
            // "on the 1st", "on the last Friday", "on day 15"
            if (Key(i + n) == "on") {
                size_t at = i + n + 1;
                if (Key(at) == "the") ++at;
                const int ordinal = OrdinalOf(Plain(Key(at)));
                const int weekday = WeekdayOf(Key(at + 1));
                if (ordinal != 0 && weekday != 0) {
                    r.ordinal = ordinal;
                    r.weekday = weekday;
                    n = at + 2 - i;
                } else if (Key(at) == "day" && DayNumberOf(Key(at + 1)) != 0) {
                    r.dayOfMonth = DayNumberOf(Key(at + 1));
                    n = at + 2 - i;
                } else if (DayNumberOf(Key(at)) != 0 && MonthOf(Key(at + 1)) == 0) {
                    // Not "on 24 Dec", which is a day of its own.
                    r.dayOfMonth = DayNumberOf(Key(at));
                    n = at + 1 - i;
                }
            }
        } else {
            if (r.interval != 1) return 0;
            r.kind = kYearly;
        }
        return n;
    }

    // A reminder lead from word i: "remind 15m before", "remind me 1 hour before".
    size_t Lead(size_t i, int32_t& out) const {
        if (Key(i) != "remind") return 0;
        size_t at = i + 1;
        if (Key(at) == "me") ++at;
        int32_t length = 0;
        const size_t n = Length(at, length);
        if (n == 0) return 0;
        const std::string after = Plain(Key(at + n));
        if (after != "before" && after != "early" && after != "earlier" && after != "ahead") return 0;
        out = length;
        return at + n + 1 - i;
    }
};

// The first day on or after from that the pattern takes, as the first day of its series.
long FirstDayOf(const CRePattern& pattern, long from) {
    const COleDateTime day = COleDateTime::FromDayNumber(from, 0);
    return static_cast<long>(pattern.NextOccurrence(day, day).DateOnly().m_dt);
}

}  // namespace

CQuickPhrase CQuickPhrase::Parse(const std::string& text, const COleDateTime& now) {
    CQuickPhrase phrase;
    std::vector<Word> words = Words(text);
    COleDateTime::Parts today;
    if (!now.GetParts(today)) today = COleDateTime::Parts();
    Reader read{words, today.dayNumber, today.dayOfWeek};
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].taken) continue;
        const std::string& k = words[i].key;
        size_t n = 0;
        long day = 0;
        int time = 0;
        int32_t length = 0;
        Repeat repeat;
        if (!phrase.m_remindBefore && (n = read.Lead(i, length)) > 0) {
            phrase.m_remindBefore = length;
        } else if (!phrase.m_duration && k == "for" && (n = read.Length(i + 1, length)) > 0) {
            phrase.m_duration = length;
            ++n;
        } else if (!phrase.m_repeat && (n = read.RepeatAt(i, repeat)) > 0) {
            phrase.m_repeat = repeat;
            // "Weekly review": a leading adverb names the repeat and stays the first word of the name.
            if (i == 0 && n == 1 && words.size() > 1) {
                n = 0;
                continue;
            }
        } else if (!phrase.m_day && (n = read.Day(i, day)) > 0) {
            phrase.m_day = day;
        } else if (!phrase.m_timeOfDay) {
            // "at 9", "at 9:30", "from 1pm to 2pm", "1pm-2pm", "13:00 - 14:00"
            size_t at = i;
            if (k == "at" || k == "from") ++at;
            const std::string& first = read.Key(at);
            const size_t dash = first.find('-');
            std::optional<int> end;
            if (dash != std::string::npos && dash > 0 && dash + 1 < first.size()) {
                const std::string right = first.substr(dash + 1);
                const auto stop = TimeWord(right, true);
                std::string meridiem;
                if (right.size() > 2 &&
                    (right.compare(right.size() - 2, 2, "am") == 0 || right.compare(right.size() - 2, 2, "pm") == 0))
                    meridiem = right.substr(right.size() - 2, 1);
                const auto start = TimeWord(first.substr(0, dash), true, meridiem);
                if (start && stop && (first.find(':') != std::string::npos || !meridiem.empty())) {
                    time = *start;
                    end = stop;
                    n = at + 1 - i;
                }
            } else if (const size_t m = read.Time(at, at > i, time)) {
                n = at + m - i;
                const std::string& link = read.Key(i + n);
                int stop = 0;
                if (link == "-" || link == "to" || link == "until" || link == "till") {
                    if (const size_t e = read.Time(i + n + 1, true, stop)) {
                        n += e + 1;
                        end = stop;
                    }
                }
            }
            if (n > 0) {
                phrase.m_timeOfDay = time;
                // An end before the start is on the next day ("10pm to 1am").
                const int span = end ? (*end - time + 86400) % 86400 : 0;
                if (span > 0 && !phrase.m_duration) phrase.m_duration = span;
            }
        }
        if (n > 0) {
            read.Take(i, n);
            i += n - 1;
        }
    }
    for (const Word& w : words) {
        if (w.taken) continue;
        if (!phrase.m_name.empty()) phrase.m_name += ' ';
        phrase.m_name += w.typed;
    }
    // A comma or dash before a part read ("Call Bob, tomorrow") does not belong to the name.
    while (!phrase.m_name.empty() && (phrase.m_name.back() == ',' || phrase.m_name.back() == ';' ||
                                      phrase.m_name.back() == '-' || phrase.m_name.back() == ' '))
        phrase.m_name.pop_back();
    return phrase;
}

void CQuickPhrase::ApplyTo(CQvEvent& event) const {
    if (!m_name.empty()) event.SetName(m_name);
    COleDateTime::Parts start;
    if (!event.GetStart().GetParts(start)) start = COleDateTime::Parts();
    long day = m_day ? *m_day : start.dayNumber;
    const int time = m_timeOfDay ? *m_timeOfDay : start.SecondOfDay();
    if (m_duration) event.SetDuration(*m_duration);
    if (m_remindBefore) event.SetRemindBefore(*m_remindBefore);
    if (!m_repeat) {
        event.SetStart(COleDateTime::FromDayNumber(day, time));
        return;
    }
    const Repeat& r = *m_repeat;
    CReCurrence& rec = event.GetRecurrence();
    rec.SetPatternKind(r.kind);
    CRePattern* pattern = rec.GetPattern();
    COleDateTime::Parts first;
    COleDateTime::DayParts(day, first);
    if (auto* w = dynamic_cast<CWeeklyRePattern*>(pattern)) {
        w->SetDays(r.weekDays != 0 ? r.weekDays : 1 << (first.dayOfWeek - 1));
        // The series starts on its first day, counted a week at a time.
        w->SetInterval(1);
        day = FirstDayOf(*w, day);
        // Only the last week of each n-week cycle carries days, so the cycle starts n - 1
        // weeks before the first of them.
        w->SetInterval(r.interval);
        day -= 7L * (r.interval - 1);
    } else if (auto* d = dynamic_cast<CDailyRePattern*>(pattern)) {
        d->SetInterval(r.interval);
    } else if (auto* m = dynamic_cast<CMonthlyRePattern*>(pattern)) {
        m->SetInterval(1);
        if (r.ordinal != 0) {
            m->SetMode(0);
            m->SetOrdinal(r.ordinal);
            m->SetWeekday(r.weekday);
        } else {
            m->SetMode(1);
            m->SetDayOfMonth(r.dayOfMonth != 0 ? r.dayOfMonth : first.day);
        }
        day = FirstDayOf(*m, day);
        m->SetInterval(r.interval);
    } else if (auto* y = dynamic_cast<CYearlyRePattern*>(pattern)) {
        y->SetMonth(first.month);
        // The yearly date must be one every year has.
        y->SetDayOfMonth(first.month == 2 && first.day == 29 ? 28 : first.day);
    }
    event.SetStart(COleDateTime::FromDayNumber(day, time));
    rec.SetStart(event.GetStart());
    rec.SetEnd(event.GetStart());
    rec.SetDuration(event.GetDuration());
}
