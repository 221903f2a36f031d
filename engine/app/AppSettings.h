#pragma once
// The user's preferences (group [Var] of the settings file): loaded when the object is made,
// written at exit and on the options' OK. Also the window values of group [Settings] and the
// desktop autostart entry.

#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "EventType.h"  // LOGFONT
#include "OleDateTime.h"

class CAppSettings {
public:
    static constexpr const char* kDefaultTimeFormat = "hh:nn:ss - m dd,yyyy";
    static constexpr const char* kDefaultHalf = "Chime.WAV";
    static constexpr const char* kDefaultSharp = "Sen.WAV";

    // Sets the defaults, then loads iniPath (empty: Folders::ConfigFile()).
    explicit CAppSettings(const QString& iniPath = QString());

    const QString& Path() const { return m_path; }

    // Every value of [Var]; a missing one (or a number that does not read) takes its default.
    void Load();
    // Writes every value of [Var] in the fixed order of SavedKeys(). False when the file could
    // not be written (the old file is then left whole).
    bool Save() const;
    // The [Var] names in the order Save() writes them.
    static const std::vector<const char*>& SavedKeys();

    bool GetRun() const { return m_run != 0; }
    void SetRun(bool on) { m_run = on ? 1 : 0; }
    bool GetReminderOnTop() const { return m_reminderOnTop != 0; }
    void SetReminderOnTop(bool on) { m_reminderOnTop = on ? 1 : 0; }
    bool GetShowClock() const { return m_showClock != 0; }
    void SetShowClock(bool on) { m_showClock = on ? 1 : 0; }

    // Sound file names as stored; empty means no chime.
    const std::string& GetHalfSound() const { return m_half; }
    void SetHalfSound(const std::string& name) { m_half = name; }
    const std::string& GetSharpSound() const { return m_sharp; }
    void SetSharpSound(const std::string& name) { m_sharp = name; }
    bool IsHalfChime() const { return !m_half.empty(); }
    bool IsSharpChime() const { return !m_sharp.empty(); }

    // Colours: red in the low byte, then green, then blue.
    uint32_t GetClockBk() const { return m_clockBk; }
    void SetClockBk(uint32_t colour) { m_clockBk = colour; }
    uint32_t GetClockText() const { return m_clockText; }
    void SetClockText(uint32_t colour) { m_clockText = colour; }

    void GetFont(LOGFONT& out) const { out = m_font; }
    // The face name is cut to 31 bytes (never inside a UTF-8 character).
    void SetFont(const LOGFONT& font);
    // Arial, height 14, weight 20, everything else 0.
    static LOGFONT DefaultFont();

    const std::string& GetTimeFormat() const { return m_timeFormat; }
    void SetTimeFormat(const std::string& templ) { m_timeFormat = templ; }
    // The strftime pattern of the current template.
    std::string GetPattern() const;

    // Office hours: times of day on the zero date; invalid when the stored minute is 60 or more.
    // An invalid time is saved as the number it was read from, so an odd value survives a save.
    const COleDateTime& GetStartTime() const { return m_startTime; }
    void SetStartTime(const COleDateTime& t) { m_startTime = t; }
    const COleDateTime& GetEndTime() const { return m_endTime; }
    void SetEndTime(const COleDateTime& t) { m_endTime = t; }

    // Desktop notifications of reminders: -1 automatic (on in a Wayland session, where a
    // window cannot keep itself above others), 0 off, 1 on.
    int GetDesktopNotify() const { return m_desktopNotify; }
    void SetDesktopNotify(int value) { m_desktopNotify = value < 0 ? -1 : value > 0 ? 1 : 0; }
    // What the setting means in this session.
    bool IsDesktopNotifyOn() const;
    // Minutes between two syncs with the calendar accounts; 0 syncs only at start and after a
    // change.
    int GetSyncMinutes() const { return m_syncMinutes; }
    void SetSyncMinutes(int minutes) { m_syncMinutes = minutes < 0 ? 0 : minutes; }
    static bool IsWaylandSession();

    // The moment the program last knew itself running, from [Settings] LastSeen; invalid when
    // none was saved (a first run) or it does not read.
    const COleDateTime& GetLastSeen() const { return m_lastSeen; }
    void SetLastSeen(const COleDateTime& t) { m_lastSeen = t; }
    // Writes LastSeen alone, so that a run between two exits keeps it current cheaply.
    bool SaveLastSeen() const;

    // Writes or deletes the autostart entry according to GetRun().
    bool ApplyAutostart() const;

    // v / 100 hours and v % 100 minutes on the zero date (invalid when out of range), and back.
    static COleDateTime TimeFromStored(int v);
    static int StoredFromTime(const COleDateTime& t);

    enum Group { kGroupVar, kGroupSettings };
    // One value of the settings file: its group, its name and its default (a number, or a text
    // when `text` is set). The preferences of [Var] are bound to the object through the get and
    // set functions; the window values of [Settings] have none and are read by name.
    struct Setting {
        Group group;
        const char* key;
        long long number;
        const char* text = nullptr;
        long long (*getNumber)(const CAppSettings&) = nullptr;
        void (*setNumber)(CAppSettings&, long long) = nullptr;
        std::string (*getText)(const CAppSettings&) = nullptr;
        void (*setText)(CAppSettings&, const std::string&) = nullptr;
        bool missingKeepsCurrent = false;  // a load without the value leaves the current one
    };
    // Every value of the file, [Var] in the order Save() writes it.
    static const std::vector<Setting>& Table();

private:
    void SetDefaults();

    QString m_path;
    // Set from Table()'s defaults, then from the file.
    int32_t m_run = 0;
    int32_t m_reminderOnTop = 0;
    int32_t m_showClock = 0;
    std::string m_half;
    std::string m_sharp;
    uint32_t m_clockBk = 0;
    uint32_t m_clockText = 0;
    LOGFONT m_font;
    std::string m_timeFormat;
    COleDateTime m_startTime;
    COleDateTime m_endTime;
    int32_t m_desktopNotify = 0;
    int32_t m_syncMinutes = 15;
    COleDateTime m_lastSeen{0.0, COleDateTime::invalid};
    int32_t m_startStored = 0;  // as read, for saving back an invalid time
    int32_t m_endStored = 0;
};

// The window values of group [Settings] ("ClockLeft", "InfoFlag", "ViewType", ...), each with its
// own default (InfoFlag 1, InfoMaxx -1, InfoMinx -3200, ...; 0 for a name not in the table).
int WindowSettingDefault(const QString& key);
int GetWindowSetting(const QString& key, const QString& iniPath = QString());
// Writes the values in the given order in one save of the file.
bool SetWindowSettings(const QList<QPair<QString, int>>& values, const QString& iniPath = QString());

// Writes (enable) or deletes the desktop autostart entry Folders::AutostartFile() whose Exec=
// runs programPath (empty: the running program). Deleting a missing entry is no error.
bool SetAutostartEntry(bool enable, const QString& programPath = QString());
// The text of that entry for a program path.
QString AutostartEntryText(const QString& programPath);
