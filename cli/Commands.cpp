#include "Commands.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "AtomicFile.h"
#include "BackupFile.h"
#include "Clock.h"
#include "DataFolder.h"
#include "DataFolderLock.h"
#include "DateArgs.h"
#include "EventList.h"
#include "EventType.h"
#include "EventTypeList.h"
#include "ExportFile.h"
#include "FirstRun.h"
#include "HolidayFile.h"
#include "ICalendarFile.h"
#include "LoadReport.h"
#include "OlderProductFiles.h"
#include "QvEvent.h"
#include "TextTable.h"
#include "TypeChoice.h"

namespace Cli {

namespace {

using Json = nlohmann::ordered_json;

void PrintJson(std::ostream& out, const Json& j) {
    out << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

// A date-time for JSON: null when it is no valid date, rather than a string a script would parse.
Json JsonTime(const COleDateTime& t) {
    const std::string text = DateArgs::FormatDateTime(t);
    return text.empty() ? Json(nullptr) : Json(text);
}

// The names of the event types by id, read once: an agenda asks for one per line.
class TypeNames {
public:
    explicit TypeNames(CEventTypeList& types) : m_types(types) {}

    const std::string& operator()(uint32_t typeId) {
        static const std::string none;
        if (typeId == 0) return none;
        if (!m_loaded) {
            m_loaded = true;
            auto cursor = m_types.GetCursor();
            while (const CEventType* t = cursor.Next()) m_names.emplace(t->GetId(), t->GetName());
        }
        const auto it = m_names.find(typeId);
        return it == m_names.end() ? none : it->second;
    }

private:
    CEventTypeList& m_types;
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

bool ReadWhole(const CLoadReport& report) {
    return report.outcome == CLoadReport::whole || report.outcome == CLoadReport::missing;
}

// What a read-only command finds in the data folder.
enum class Found { files, nothing, noFolder };

// A read-only command creates nothing, not even the data folder: a folder that is not there is
// an error, a folder with neither file a new calendar that shows nothing and complains of nothing.
Found LookAtDataFolder(std::ostream& err) {
    const std::string folder = DataFolder::Location();
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        const int error = errno;
        err << "orlenta-cli: the data folder " << folder
            << (error == ENOENT ? std::string(" does not exist") : std::string(": ") + std::strerror(error))
            << '\n';
        return Found::noFolder;
    }
    if (!S_ISDIR(st.st_mode)) {
        err << "orlenta-cli: the data folder " << folder << " is not a folder\n";
        return Found::noFolder;
    }
    return IsFirstRun() ? Found::nothing : Found::files;
}

// Says on err what was shown of a data file that could not be read whole; true when it could not.
bool TellWhatWasRead(const CLoadReport& report, size_t count, const char* what, std::ostream& err) {
    if (ReadWhole(report)) return false;
    err << "orlenta-cli: " << report.path;
    if (report.outcome == CLoadReport::partial) {
        err << " is damaged: showing the " << count << ' ' << what << (count == 1 ? "" : "s")
            << " read before the damage\n";
    } else {
        err << " could not be read: showing none of its " << what << "s\n";
    }
    return true;
}

bool TellEvents(const CEventList& events, std::ostream& err) {
    return TellWhatWasRead(events.LastLoad(), events.GetCount(), "event", err);
}

bool TellTypes(const CEventTypeList& types, std::ostream& err) {
    return TellWhatWasRead(types.LastLoad(), types.GetCount(), "event type", err);
}

// The frame of a read-only command: the data folder looked at, the table filled by fill (which
// tells whether a file it read was damaged) and printed unless the output is JSON, the status.
template <typename Fill>
int ReadOnly(std::vector<std::string> headers, bool json, std::ostream& out, std::ostream& err,
             Fill&& fill) {
    const Found found = LookAtDataFolder(err);
    if (found == Found::noFolder) return kFailed;
    TextTable table(std::move(headers));
    const bool damaged = found == Found::files && fill(table);
    if (!json) table.Print(out);
    return damaged ? kFailed : kOk;
}

// A write command's hold on the data folder: from the read of its files to their save, no other
// writer can come between, and the program, which holds the lock while it runs, is not running.
class CWriteSession {
public:
    // Takes the lock (creating the data folder as the program does); false, after saying why on
    // err, when it is not to be had.
    bool Begin(std::ostream& err) {
        const std::string folder = DataFolder::Path();
        switch (m_lock.Acquire(folder, kLockWaitMs, CDataFolderLock::Hold::oneChange)) {
        case CDataFolderLock::Result::acquired:
            return true;
        case CDataFolderLock::Result::busy:
            if (m_lock.CurrentHolder().hold == CDataFolderLock::Hold::wholeRun) {
                err << "orlenta-cli: Orlenta is running; close it first (it would overwrite the events file "
                       "at its next save)\n";
            } else {
                err << "orlenta-cli: the data folder " << folder << " is still in use after "
                    << kLockWaitMs / 1000 << " seconds, by " << m_lock.HolderDescription() << '\n';
            }
            return false;
        case CDataFolderLock::Result::failed:
            break;
        }
        err << "orlenta-cli: the data folder cannot be locked: " << m_lock.LockPath() << ": "
            << std::strerror(m_lock.Error()) << '\n';
        return false;
    }

    // The process's event list, loaded; nullptr, after saying why on err, when its file could not
    // be read whole: what it holds beyond what was read would be lost with the next save.
    CEventList* Events(std::ostream& err) {
        CEventList& events = GetEventList();
        if (ReadWhole(events.LastLoad()) && events.CanSaveFile()) return &events;
        RefuseOver(events.LastLoad(), err);
        return nullptr;
    }

    // The process's type list, loaded; nullptr, after saying why on err, when its file could not
    // be read whole, so a type looked up in it might be one that was lost.
    CEventTypeList* Types(std::ostream& err) {
        CEventTypeList& types = GetEventTypeList();
        if (ReadWhole(types.LastLoad())) return &types;
        RefuseOver(types.LastLoad(), err);
        return nullptr;
    }

private:
    static void RefuseOver(const CLoadReport& report, std::ostream& err) {
        err << "orlenta-cli: " << report.path
            << (report.outcome == CLoadReport::partial ? " is damaged" : " could not be read")
            << ", so nothing is written; it is left as it is\n";
    }

    CDataFolderLock m_lock;
};

}  // namespace

int List(bool json, std::ostream& out, std::ostream& err) {
    const auto fill = [&](TextTable& table) {
        CEventList& events = GetEventList();
        CEventTypeList& types = GetEventTypeList();
        const bool damaged = TellEvents(events, err) | TellTypes(types, err);
        TypeNames typeName(types);
        ForEachEvent(events, [&](const CQvEvent& e) {
            if (json) {
                Json j;
                j["id"] = e.GetId();
                j["type_id"] = e.GetTypeId();
                j["name"] = e.GetName();
                j["note"] = e.GetNote();
                j["state"] = e.GetState();
                j["enabled"] = e.GetEnabled();
                j["start"] = JsonTime(e.GetStart());
                j["duration"] = e.GetDuration();
                j["remind_before"] = e.GetRemindBefore();
                j["sound"] = e.GetSound();
                // The zero date is what an event never snoozed holds.
                const COleDateTime& snooze = e.GetSnoozeTime();
                j["snooze_time"] = snooze.m_dt == 0.0 ? Json(nullptr) : JsonTime(snooze);
                j["pattern_kind"] = e.GetRecurrence().GetPatternKind();
                j["description"] = e.GetRecurrence().GetDescription();
                PrintJson(out, j);
            } else {
                table.AddRow({std::to_string(e.GetId()), typeName(e.GetTypeId()),
                              DateArgs::FormatDateTime(e.GetStart()), StateName(e.GetState()),
                              e.GetEnabled() ? "yes" : "no", e.GetName(),
                              e.GetRecurrence().GetDescription()});
            }
        });
        return damaged;
    };
    return ReadOnly({"ID", "TYPE", "START", "STATE", "ENABLED", "NAME", "RECURRENCE"}, json, out, err, fill);
}

int Agenda(const COleDateTime& from, int days, bool json, std::ostream& out, std::ostream& err) {
    const auto fill = [&](TextTable& table) {
        CEventList& events = GetEventList();
        CEventTypeList& types = GetEventTypeList();
        const bool damaged = TellEvents(events, err) | TellTypes(types, err);
        TypeNames typeName(types);
        struct Occurrence {
            int64_t second;  // of the whole time line, so that dates before 1899-12-30 sort right too
            COleDateTime time;
            const CQvEvent* event;
        };
        std::vector<CQvEvent*> onDay;
        std::vector<Occurrence> occurrences;
        events.Lock();
        for (int i = 0; i < days; ++i) {
            const COleDateTime day = from + COleDateTimeSpan(static_cast<double>(i));
            if (!day.IsValid()) break;
            onDay.clear();
            events.GetEventsOnDate(day, onDay);
            occurrences.clear();
            for (const CQvEvent* e : onDay) {
                const COleDateTime time = e->GetOccurrence(day);
                COleDateTime::Parts parts;
                const int64_t second = time.GetParts(parts)
                    ? static_cast<int64_t>(parts.dayNumber) * 86400 + parts.SecondOfDay()
                    : INT64_MAX;
                occurrences.push_back({second, time, e});
            }
            // Events at the same time keep the list's order.
            std::stable_sort(occurrences.begin(), occurrences.end(),
                             [](const Occurrence& a, const Occurrence& b) { return a.second < b.second; });
            const std::string dayText = DateArgs::FormatDate(day);
            for (const Occurrence& o : occurrences) {
                const CQvEvent* e = o.event;
                if (json) {
                    Json j;
                    j["day"] = dayText;
                    j["id"] = e->GetId();
                    j["name"] = e->GetName();
                    j["occurrence"] = JsonTime(o.time);
                    j["type"] = typeName(e->GetTypeId());
                    PrintJson(out, j);
                } else {
                    const std::string time = DateArgs::FormatDateTime(o.time);
                    table.AddRow({dayText, time.empty() ? std::string() : time.substr(11, 5),
                                  std::to_string(e->GetId()), typeName(e->GetTypeId()), e->GetName()});
                }
            }
        }
        events.Unlock();
        return damaged;
    };
    return ReadOnly({"DAY", "TIME", "ID", "TYPE", "NAME"}, json, out, err, fill);
}

int Due(const COleDateTime& at, bool json, std::ostream& out, std::ostream& err) {
    const auto fill = [&](TextTable& table) {
        CEventList& events = GetEventList();
        const bool damaged = TellEvents(events, err);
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
        return damaged;
    };
    return ReadOnly({"AT", "ID", "NAME"}, json, out, err, fill);
}

int Types(bool json, std::ostream& out, std::ostream& err) {
    const auto fill = [&](TextTable& table) {
        CEventTypeList& types = GetEventTypeList();
        const bool damaged = TellTypes(types, err);
        auto cursor = types.GetCursor();
        while (const CEventType* t = cursor.Next()) {
            if (json) {
                Json j;
                j["id"] = t->GetId();
                j["name"] = t->GetName();
                j["icon"] = t->GetIcon();
                j["duration"] = t->GetDuration();
                j["remind_before"] = t->GetRemindBefore();
                j["use_start"] = t->GetUseStart();
                j["start"] = JsonTime(t->GetStart());
                j["sound"] = t->GetSound();
                PrintJson(out, j);
            } else {
                const std::string start = t->GetUseStart() ? DateArgs::FormatDateTime(t->GetStart()) : "";
                table.AddRow({std::to_string(t->GetId()), t->GetName(), std::to_string(t->GetIcon()),
                              std::to_string(t->GetDuration()), std::to_string(t->GetRemindBefore()), start});
            }
        }
        return damaged;
    };
    return ReadOnly({"ID", "NAME", "ICON", "DURATION", "REMIND", "START"}, json, out, err, fill);
}

namespace {

void SetRecurrence(CQvEvent& event, const RecurrenceArgs& r) {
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

}  // namespace

int Add(const AddArgs& args, std::ostream& out, std::ostream& err) {
    CWriteSession session;
    if (!session.Begin(err)) return kFailed;
    // A new folder gets its files only once the arguments have proved good; until then its
    // types are the first ones, as they will be written.
    const bool newCalendar = IsFirstRun();
    CEventList* events = nullptr;
    if (!newCalendar && !(events = session.Events(err))) return kFailed;

    CQvEvent event;
    {
        CEventTypeList firstTypes;
        CEventTypeList* types = &firstTypes;
        if (newCalendar) {
            firstTypes.AddFirstRunTypes();
        } else if (!args.type) {
            // The first type is read before any damage after it; the type file is not written.
            types = &GetEventTypeList();
        } else if (!(types = session.Types(err))) {
            return kFailed;
        }
        // Without a type named, the first one, as the calendar window's New gives.
        CEventType type;
        std::string problem;
        if (args.type && !TypeChoice::Named(*types, *args.type, type, problem)) {
            err << "orlenta-cli: --type: " << problem << '\n';
            return kBadArguments;
        }
        if (args.type || TypeChoice::First(*types, type)) {
            event.SetTypeId(type.GetId());
            event.TakeTypeDefaults(type);
        }
    }
    event.SetName(args.name);
    if (args.note) event.SetNote(*args.note);
    if (args.start) event.SetStart(*args.start);
    if (args.duration) event.SetDuration(*args.duration);
    if (args.remindBefore) event.SetRemindBefore(*args.remindBefore);
    if (args.sound) event.SetSound(*args.sound);
    const RecurrenceArgs& r = args.recurrence;
    if (r.until && *r.until < event.GetStart().DateOnly()) {
        err << "orlenta-cli: --until: " << DateArgs::FormatDate(*r.until) << " is before the start, "
            << DateArgs::FormatDateTime(event.GetStart()).substr(0, 16) << '\n';
        return kBadArguments;
    }
    if (r.kind >= 0) SetRecurrence(event, r);

    if (newCalendar) {
        if (!WriteFirstRunFiles() || !(events = session.Events(err))) return kFailed;
    }
    if (!events->Add(event)) return kFailed;
    if (!events->SaveFile()) return kFailed;
    out << event.GetId() << '\n';
    return kOk;
}

int Delete(uint32_t id, std::ostream& out, std::ostream& err) {
    CWriteSession session;
    if (!session.Begin(err)) return kFailed;
    CEventList* events = nullptr;
    if (!IsFirstRun() && !(events = session.Events(err))) return kFailed;
    if (!events || !events->Remove(id)) {
        err << "orlenta-cli: no event has the id " << id << '\n';
        return kFailed;
    }
    if (!events->SaveFile()) return kFailed;
    out << "deleted " << id << '\n';
    return kOk;
}

namespace {

std::string Counted(size_t n, const char* what) { return std::to_string(n) + ' ' + what + (n == 1 ? "" : "s"); }

// "3 events and 2 new types"
std::string EventsAndTypes(const CTransferResult& result, const char* type) {
    return Counted(result.events, "event") + " and " + Counted(result.types, type);
}

// Tells on err why a file of the calendar that could not be read whole is not copied out.
bool RefuseToCopy(const CLoadReport& report, const char* what, std::ostream& err) {
    if (ReadWhole(report)) return false;
    err << "orlenta-cli: " << report.path
        << (report.outcome == CLoadReport::partial ? " is damaged" : " could not be read") << ", so no " << what
        << " is written\n";
    return true;
}

// The frame of backup and export: the calendar as its files hold it (nothing at all for a new
// one), written out by write, which tells its own failures. Only the output file is written.
template <typename Write>
int CopyOut(const char* what, const char* done, std::ostream& out, std::ostream& err, Write&& write) {
    const Found found = LookAtDataFolder(err);
    if (found == Found::noFolder) return kFailed;
    CEventTypeList noTypes;
    CEventList noEvents;
    CEventTypeList* types = &noTypes;
    CEventList* events = &noEvents;
    if (found == Found::files) {
        events = &GetEventList();
        types = &GetEventTypeList();
        // A copy of part of a calendar, made without a word, would be taken for the whole of it.
        if (RefuseToCopy(events->LastLoad(), what, err) | RefuseToCopy(types->LastLoad(), what, err)) return kFailed;
    }
    const CTransferResult result = write(*types, *events);
    if (!result.Ok()) return kFailed;
    out << done << ' ' << EventsAndTypes(result, "type") << '\n';
    return kOk;
}

// The frame of the write commands that change the calendar from a file: change works on the
// process's lists, read whole, under the data folder's lock, and saves what it changed; what it
// did is printed as done words it. A new calendar is set up as the program's first start would set
// it up (with the first types when firstTypes), but only once the change has succeeded: a bad file
// leaves the folder as it was.
template <typename Change, typename Done>
int ChangeFromFile(bool firstTypes, std::ostream& out, std::ostream& err, Change&& change, Done&& done) {
    CWriteSession session;
    if (!session.Begin(err)) return kFailed;
    CTransferResult result;
    if (IsFirstRun()) {
        CEventTypeList types;
        CEventList events;
        if (firstTypes) types.AddFirstRunTypes();
        result = change(types, events);
        // change saves only what it changed; a new calendar needs both files.
        if (!result.Ok() || !types.SaveFile() || !events.SaveFile()) return kFailed;
    } else {
        CEventList* events = session.Events(err);
        CEventTypeList* types = events ? session.Types(err) : nullptr;
        if (!types) return kFailed;
        result = change(*types, *events);
        if (!result.Ok()) return kFailed;
    }
    out << done(result) << '\n';
    return kOk;
}

}  // namespace

int Backup(const std::string& file, std::ostream& out, std::ostream& err) {
    return CopyOut("backup", "backed up", out, err, [&](CEventTypeList& types, CEventList& events) {
        return CBackupFile::Write(file, types, events);
    });
}

int Export(const std::string& file, std::ostream& out, std::ostream& err) {
    return CopyOut("export", "exported", out, err, [&](CEventTypeList& types, CEventList& events) {
        return CExportFile::Write(file, types, events);
    });
}

int Restore(const std::string& file, bool confirmed, std::ostream& out, std::ostream& err) {
    if (!confirmed) {
        err << "orlenta-cli: restore deletes every event and event type of the calendar and puts those of "
            << "the backup in their place; give --yes to go ahead\n";
        return kBadArguments;
    }
    return ChangeFromFile(
        false, out, err,
        [&](CEventTypeList& types, CEventList& events) { return CBackupFile::Restore(file, types, events); },
        [](const CTransferResult& r) { return "restored " + EventsAndTypes(r, "type"); });
}

int Import(const std::string& file, bool withTypes, bool withEvents, std::ostream& out, std::ostream& err) {
    CExportFile::ImportOptions options;
    options.types = withTypes;
    options.events = withEvents;
    return ChangeFromFile(
        true, out, err,
        [&](CEventTypeList& types, CEventList& events) { return CExportFile::Import(file, options, types, events); },
        [](const CTransferResult& r) { return "imported " + EventsAndTypes(r, "new type"); });
}

int ImportHolidays(const std::string& file, std::ostream& out, std::ostream& err) {
    return ChangeFromFile(
        true, out, err,
        [&](CEventTypeList& types, CEventList& events) { return CHolidayFile::Import(file, types, events); },
        [](const CTransferResult& r) { return "imported " + Counted(r.events, "holiday"); });
}

int ImportOlder(const std::string& folder, std::ostream& out, std::ostream& err) {
    return ChangeFromFile(
        true, out, err,
        [&](CEventTypeList& types, CEventList& events) { return COlderProductFiles::Import(folder, types, events); },
        [](const CTransferResult& r) { return "imported " + EventsAndTypes(r, "new type"); });
}

namespace {

// Whether path names one of the calendar's own files, which an output file must never replace.
bool IsDataFile(const std::string& path) {
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) return false;
    for (const char* name : {CEventList::kFileName, CEventTypeList::kFileName, CDataFolderLock::kFileName}) {
        struct stat own {};
        const std::string file = DataFolder::Location() + "/" + name;
        if (::stat(file.c_str(), &own) == 0 && own.st_dev == target.st_dev && own.st_ino == target.st_ino) return true;
    }
    return false;
}

void TellNotes(const std::vector<std::string>& notes, std::ostream& err) {
    for (const std::string& note : notes) err << "orlenta-cli: " << VisibleText(note) << '\n';
}

// The key of this calendar in the UIDs of its events.
std::string CalendarKeyHere() {
    const std::string folder = DataFolder::Location();
    char* real = ::realpath(folder.c_str(), nullptr);
    const std::string key = ICalendarFile::CalendarKey(real ? real : folder);
    std::free(real);
    return key;
}

}  // namespace

int ExportIcs(const std::string& file, std::ostream& out, std::ostream& err) {
    const Found found = LookAtDataFolder(err);
    if (found == Found::noFolder) return kFailed;
    if (IsDataFile(file)) {
        err << "orlenta-cli: " << file << " is a file of the calendar itself; give another file name\n";
        return kBadArguments;
    }
    CEventList noEvents;
    CEventTypeList noTypes;
    CEventList* events = &noEvents;
    CEventTypeList* types = &noTypes;
    if (found == Found::files) {
        events = &GetEventList();
        types = &GetEventTypeList();
        // A file of part of the calendar, written without a word, would be taken for all of it.
        for (const CLoadReport* report : {&events->LastLoad(), &types->LastLoad()}) {
            if (ReadWhole(*report)) continue;
            err << "orlenta-cli: " << report->path
                << (report->outcome == CLoadReport::partial ? " is damaged" : " could not be read")
                << ", so no iCalendar file is written\n";
            return kFailed;
        }
    }
    ICalendarFile::ExportOptions options;
    options.calendarKey = CalendarKeyHere();
    const ICalendarFile::ExportResult result = ICalendarFile::ExportLists(*events, *types, options);
    if (!AtomicFile::Save(file, result.text)) return kFailed;
    out << ICalendarFile::ExportSummary(result, file) << '\n';
    TellNotes(result.notes, err);
    return kOk;
}

int ImportIcs(const std::string& file, const std::optional<std::string>& type, std::ostream& out, std::ostream& err) {
    CWriteSession session;
    if (!session.Begin(err)) return kFailed;
    // A new folder gets its files only once the file has proved to be iCalendar; until then its
    // types are the first ones, as they will be written.
    const bool newCalendar = IsFirstRun();
    CEventList* events = nullptr;
    if (!newCalendar && !(events = session.Events(err))) return kFailed;
    CEventTypeList firstTypes;
    CEventTypeList* types = &firstTypes;
    if (newCalendar) {
        firstTypes.AddFirstRunTypes();
    } else if (!(types = session.Types(err))) {
        return kFailed;
    }
    ICalendarFile::ImportOptions options = ICalendarFile::OptionsFor(*types, Clock::Now());
    if (type) {
        CEventType chosen;
        std::string problem;
        if (!TypeChoice::Named(*types, *type, chosen, problem)) {
            err << "orlenta-cli: --type: " << problem << '\n';
            return kBadArguments;
        }
        options.typeId = chosen.GetId();
    }

    AtomicFile::CFileBytes bytes;
    const AtomicFile::ReadResult read = bytes.Read(file, true);
    if (read != AtomicFile::ReadResult::ok) {
        err << "orlenta-cli: " << VisibleText(AtomicFile::ReadErrorText(file, read, bytes.Error())) << '\n';
        return kFailed;
    }
    ICalendarFile::ImportResult result =
        ICalendarFile::Import(std::string_view(bytes.Data(), bytes.Size()), options);
    if (!result.isICalendar) {
        err << "orlenta-cli: " << file << " is not an iCalendar file (it does not begin with BEGIN:VCALENDAR); "
            << "nothing was imported\n";
        return kFailed;
    }

    if (newCalendar) {
        if (!WriteFirstRunFiles() || !(events = session.Events(err))) return kFailed;
    }
    for (CQvEvent& e : result.events) {
        if (!events->Add(e)) return kFailed;
    }
    if (!events->SaveFile()) return kFailed;
    out << ICalendarFile::ImportSummary(result, file) << '\n';
    TellNotes(result.notes, err);
    return kOk;
}

}  // namespace Cli
