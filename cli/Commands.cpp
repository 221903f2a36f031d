#include "Commands.h"

#include <nlohmann/json.hpp>

#include <unordered_map>
#include <vector>

#include "DateArgs.h"
#include "EventList.h"
#include "EventType.h"
#include "EventTypeList.h"
#include "FirstRun.h"
#include "QvEvent.h"
#include "ProcessList.h"
#include "TextTable.h"

namespace Cli {

namespace {

using Json = nlohmann::ordered_json;

void PrintJson(std::ostream& out, const Json& j) {
    out << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

// The names of the event types by id, read once: an agenda asks for one per line.
class TypeNames {
public:
    const std::string& operator()(uint32_t typeId) {
        static const std::string none;
        if (typeId == 0) return none;
        if (!m_loaded) {
            m_loaded = true;
            auto cursor = GetEventTypeList().GetCursor();
            while (const CEventType* t = cursor.Next()) m_names.emplace(t->GetId(), t->GetName());
        }
        const auto it = m_names.find(typeId);
        return it == m_names.end() ? none : it->second;
    }

private:
    bool m_loaded = false;
    std::unordered_map<uint32_t, std::string> m_names;
};

// Every stored event in list order: the one-time sublist, then the recurring one.
template <typename Fn>
void ForEachEvent(CEventList& events, Fn&& fn) {
    events.Lock();
    {
        auto oneTime = events.OneTime().GetCursor();
        while (const CQvEvent* e = oneTime.Next()) fn(*e);
        auto recurring = events.Recurring().GetCursor();
        while (const CQvEvent* e = recurring.Next()) fn(*e);
    }
    events.Unlock();
}

const char* StateName(int32_t state) {
    switch (state) {
    case 0: return "finished";
    case 1: return "snoozed";
    case 2: return "active";
    }
    return "?";
}

bool RefuseWhileRunning(std::ostream& err) {
    // Any process whose file is named orlenta counts, as in the program's own single-instance check.
    if (ProcessList::CountNamed("orlenta") == 0) return false;
    err << "orlenta-cli: Orlenta is running; close it first (it would overwrite the events file "
           "at its next save)\n";
    return true;
}

// A data folder with neither file is a new calendar, not a missing one: reading it shows nothing
// and complains of nothing; the first write sets it up as the program's first start does.
bool NothingStoredYet() { return IsFirstRun(); }

void SetUpNewCalendar() {
    if (IsFirstRun()) WriteFirstRunFiles();
}

}  // namespace

int List(bool json, std::ostream& out) {
    TextTable table({"ID", "TYPE", "START", "STATE", "ENABLED", "NAME", "RECURRENCE"});
    if (NothingStoredYet()) {
        if (!json) table.Print(out);
        return kOk;
    }
    CEventList& events = GetEventList();
    TypeNames typeName;
    ForEachEvent(events, [&](const CQvEvent& e) {
        if (json) {
            Json j;
            j["id"] = e.GetId();
            j["type_id"] = e.GetTypeId();
            j["name"] = e.GetName();
            j["note"] = e.GetNote();
            j["state"] = e.GetState();
            j["enabled"] = e.GetEnabled();
            j["start"] = DateArgs::FormatDateTime(e.GetStart());
            j["duration"] = e.GetDuration();
            j["remind_before"] = e.GetRemindBefore();
            j["sound"] = e.GetSound();
            j["snooze_time"] = DateArgs::FormatDateTime(e.GetSnoozeTime());
            j["pattern_kind"] = e.GetRecurrence().GetPatternKind();
            j["description"] = e.GetRecurrence().GetDescription();
            PrintJson(out, j);
        } else {
            table.AddRow({std::to_string(e.GetId()), typeName(e.GetTypeId()),
                          DateArgs::FormatDateTime(e.GetStart()), StateName(e.GetState()),
                          e.GetEnabled() ? "yes" : "no", e.GetName(), e.GetRecurrence().GetDescription()});
        }
    });
    if (!json) table.Print(out);
    return kOk;
}

int Agenda(const COleDateTime& from, int days, bool json, std::ostream& out) {
    TextTable table({"DAY", "TIME", "ID", "TYPE", "NAME"});
    if (NothingStoredYet()) {
        if (!json) table.Print(out);
        return kOk;
    }
    CEventList& events = GetEventList();
    TypeNames typeName;
    std::vector<CQvEvent*> onDay;
    events.Lock();
    for (int i = 0; i < days; ++i) {
        const COleDateTime day = from + COleDateTimeSpan(static_cast<double>(i));
        if (!day.IsValid()) break;
        onDay.clear();
        events.GetEventsOnDate(day, onDay);
        const std::string dayText = DateArgs::FormatDate(day);
        for (const CQvEvent* e : onDay) {
            const std::string occurrence = DateArgs::FormatDateTime(e->GetOccurrence(day));
            if (json) {
                Json j;
                j["day"] = dayText;
                j["id"] = e->GetId();
                j["name"] = e->GetName();
                j["occurrence"] = occurrence;
                j["type"] = typeName(e->GetTypeId());
                PrintJson(out, j);
            } else {
                table.AddRow({dayText, occurrence.substr(11, 5), std::to_string(e->GetId()),
                              typeName(e->GetTypeId()), e->GetName()});
            }
        }
    }
    events.Unlock();
    if (!json) table.Print(out);
    return kOk;
}

int Due(const COleDateTime& at, bool json, std::ostream& out) {
    TextTable table({"AT", "ID", "NAME"});
    if (NothingStoredYet()) {
        if (!json) table.Print(out);
        return kOk;
    }
    CEventList& events = GetEventList();
    const std::string atText = DateArgs::FormatDateTime(at);
    ForEachEvent(events, [&](const CQvEvent& e) {
        if (!e.IsDue(at)) return;
        if (json) {
            Json j;
            j["at"] = atText;
            j["id"] = e.GetId();
            j["name"] = e.GetName();
            PrintJson(out, j);
        } else {
            table.AddRow({atText, std::to_string(e.GetId()), e.GetName()});
        }
    });
    if (!json) table.Print(out);
    return kOk;
}

int Types(bool json, std::ostream& out) {
    TextTable table({"ID", "NAME", "ICON", "DURATION", "REMIND", "START"});
    if (NothingStoredYet()) {
        if (!json) table.Print(out);
        return kOk;
    }
    CEventTypeList& types = GetEventTypeList();
    auto cursor = types.GetCursor();
    while (const CEventType* t = cursor.Next()) {
        const std::string start = t->GetUseStart() ? DateArgs::FormatDateTime(t->GetStart()) : "";
        if (json) {
            Json j;
            j["id"] = t->GetId();
            j["name"] = t->GetName();
            j["icon"] = t->GetIcon();
            j["duration"] = t->GetDuration();
            j["remind_before"] = t->GetRemindBefore();
            j["use_start"] = t->GetUseStart();
            j["start"] = DateArgs::FormatDateTime(t->GetStart());
            j["sound"] = t->GetSound();
            PrintJson(out, j);
        } else {
            table.AddRow({std::to_string(t->GetId()), t->GetName(), std::to_string(t->GetIcon()),
                          std::to_string(t->GetDuration()), std::to_string(t->GetRemindBefore()), start});
        }
    }
    if (!json) table.Print(out);
    return kOk;
}

int Add(const AddArgs& args, std::ostream& out, std::ostream& err) {
    if (RefuseWhileRunning(err)) return kFailed;
    if (args.type) {
        // A new folder gets the first types, but only once the arguments have proved good.
        CEventTypeList firstTypes;
        if (NothingStoredYet()) firstTypes.AddFirstRunTypes();
        CEventTypeList& types = NothingStoredYet() ? firstTypes : GetEventTypeList();
        CEventType type;
        if (!types.FindByName(*args.type, type)) {
            err << "orlenta-cli: --type: no event type is named \"" << *args.type
                << "\" (see orlenta-cli types)\n";
            return kBadArguments;
        }
    }
    SetUpNewCalendar();
    CQvEvent event;
    if (args.type) event.ApplyTypeByName(*args.type);
    event.SetName(args.name);
    if (args.note) event.SetNote(*args.note);
    if (args.start) event.SetStart(*args.start);
    if (args.duration) event.SetDuration(*args.duration);
    if (args.remindBefore) event.SetRemindBefore(*args.remindBefore);
    if (args.sound) event.SetSound(*args.sound);

    const RecurrenceArgs& r = args.recurrence;
    if (r.kind >= 0) {
        CReCurrence& rec = event.GetRecurrence();
        rec.SetStart(event.GetStart());
        rec.SetDuration(event.GetDuration());
        rec.SetPatternKind(r.kind);
        CRePattern* pattern = rec.GetPattern();
        if (auto* d = dynamic_cast<CDailyRePattern*>(pattern)) {
            d->SetInterval(r.interval);
        } else if (auto* w = dynamic_cast<CWeeklyRePattern*>(pattern)) {
            w->SetInterval(r.interval);
            w->SetDays(r.weekDays);
        } else if (auto* m = dynamic_cast<CMonthlyRePattern*>(pattern)) {
            m->SetInterval(r.interval);
            m->SetMode(r.dayOfMonth > 0 ? 1 : 0);
            if (r.dayOfMonth > 0) m->SetDayOfMonth(r.dayOfMonth);
            if (r.ordinal > 0) m->SetOrdinal(r.ordinal);
            if (r.weekday > 0) m->SetWeekday(r.weekday);
        } else if (auto* y = dynamic_cast<CYearlyRePattern*>(pattern)) {
            y->SetMonth(r.month);
            y->SetMode(r.dayOfMonth > 0 ? 1 : 0);
            if (r.dayOfMonth > 0) y->SetDayOfMonth(r.dayOfMonth);
            if (r.ordinal > 0) y->SetOrdinal(r.ordinal);
            if (r.weekday > 0) y->SetWeekday(r.weekday);
        }
        if (r.until) {
            rec.SetEndsOn(1);
            rec.SetEnd(*r.until);
        }
    }

    CEventList& events = GetEventList();
    if (!events.Add(event)) return kFailed;
    if (!events.SaveFile()) return kFailed;
    out << event.GetId() << '\n';
    return kOk;
}

int Delete(uint32_t id, std::ostream& out, std::ostream& err) {
    if (RefuseWhileRunning(err)) return kFailed;
    CEventList& events = GetEventList();
    if (!events.Remove(id)) {
        err << "orlenta-cli: no event has the id " << id << '\n';
        return kFailed;
    }
    if (!events.SaveFile()) return kFailed;
    out << "deleted " << id << '\n';
    return kOk;
}

}  // namespace Cli
