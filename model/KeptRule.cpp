#include "KeptRule.h"

#include <atomic>

namespace {

std::atomic<KeptRuleNextFn> g_next{nullptr};

}  // namespace

void SetKeptRuleSource(KeptRuleNextFn next) { g_next.store(next); }

bool KeptRulesFollowed() { return g_next.load() != nullptr; }

COleDateTime KeptRuleNext(const std::string& rule, const COleDateTime& start, const COleDateTime& from) {
    const KeptRuleNextFn next = g_next.load();
    if (!next) return COleDateTime(0.0, COleDateTime::invalid);
    return next(rule, start, from);
}
