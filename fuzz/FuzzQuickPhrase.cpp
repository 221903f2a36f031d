// libFuzzer target: quick-add phrases, typed text of any bytes. The name it leaves must be made
// of the phrase's own words, what it reads must be in range, and the event it makes must start
// on a valid date with a series that can occur.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "QuickPhrase.h"
#include "QvEvent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const COleDateTime now(2026, 12, 31, 10, 20, 30);
    const CQuickPhrase phrase = CQuickPhrase::Parse(text, now);
    size_t from = 0;
    for (size_t at = 0; at <= phrase.Name().size(); ++at) {
        if (at < phrase.Name().size() && phrase.Name()[at] != ' ') continue;
        if (at > from) Fuzz::Check(text.find(phrase.Name().substr(from, at - from)) != std::string::npos);
        from = at + 1;
    }
    if (phrase.TimeOfDay()) Fuzz::Check(*phrase.TimeOfDay() >= 0 && *phrase.TimeOfDay() < 86400);
    if (phrase.Duration()) Fuzz::Check(*phrase.Duration() > 0);
    if (phrase.RemindBefore()) Fuzz::Check(*phrase.RemindBefore() > 0);

    CQvEvent event;
    event.SetStart(COleDateTime(2026, 12, 31, 10, 21, 0));
    phrase.ApplyTo(event);
    Fuzz::Check(event.GetStart().IsValid() && event.GetStart().GetYear() >= 100);
    if (event.IsRecurring()) Fuzz::Check(event.GetRecurrence().GetPattern()->CanOccur());
    return 0;
}
