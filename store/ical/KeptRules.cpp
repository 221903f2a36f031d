#include "KeptRules.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "KeptRule.h"
#include "LibIcal.h"

namespace ICalendarFile {

namespace {

// A rule's expansion is worked out once and kept: the views ask for one day after another, and
// libical can only walk a rule from its start.
constexpr size_t kMostOccurrences = 20000;
constexpr int kLastYear = 2200;
constexpr size_t kMostRules = 256;

std::mutex g_mutex;
std::map<std::pair<std::string, double>, std::vector<double>> g_expanded;

std::vector<double> Expand(const std::string& rule, const COleDateTime& start) {
    std::vector<double> out;
    icaltimetype dtstart;
    if (!LibIcal::ToIcal(start, dtstart)) return out;
    icalrecurrencetype r = icalrecurrencetype_from_string(rule.c_str());
    icalerror_clear_errno();
    if (r.freq == ICAL_NO_RECURRENCE) return out;
    icalrecur_iterator* it = icalrecur_iterator_new(r, dtstart);
    if (!it) return out;
    for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t) && out.size() < kMostOccurrences;
         t = icalrecur_iterator_next(it)) {
        if (t.year > kLastYear) break;
        const COleDateTime local = LibIcal::FromIcal(t);
        if (local.IsValid()) out.push_back(local.m_dt);
    }
    icalrecur_iterator_free(it);
    // The start is the series' first occurrence whether or not the rule picks its day.
    if (out.empty() || out.front() != start.m_dt) {
        if (out.empty() || out.front() > start.m_dt) out.insert(out.begin(), start.m_dt);
    }
    return out;
}

COleDateTime Next(const std::string& rule, const COleDateTime& start, const COleDateTime& from) {
    LibIcal::Init();
    std::lock_guard<std::mutex> guard(g_mutex);
    const auto key = std::make_pair(rule, start.m_dt);
    auto it = g_expanded.find(key);
    if (it == g_expanded.end()) {
        if (g_expanded.size() >= kMostRules) g_expanded.clear();
        it = g_expanded.emplace(key, Expand(rule, start)).first;
    }
    const double day = from.DateOnly().m_dt;
    const std::vector<double>& starts = it->second;
    // Day counts before 1899-12-30 run backwards within a day; the rules here start later.
    const auto found = std::lower_bound(starts.begin(), starts.end(), day);
    if (found == starts.end()) return COleDateTime(0.0, COleDateTime::invalid);
    return COleDateTime(*found);
}

}  // namespace

void InstallKeptRules() { SetKeptRuleSource(Next); }

}  // namespace ICalendarFile
