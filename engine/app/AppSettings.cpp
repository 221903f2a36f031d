/*
 * Keeps the user's preferences and moves them between a CAppSettings object and the settings file.
 * Table() drives this: a row names a key and its default and, for [Var], the functions that read
 * and write one member; SetDefaults, Load and Save walk the rows. The [Settings] rows have no such
 * functions, so these loops pass over them, and free functions read and write those values
 * straight in the file. The constructor sets the defaults before loading, because TimeFormat falls
 * back to its current value. The last part writes or removes the desktop's autostart entry.
 */
#include "AppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "ClockSeam.h"
#include "Folders.h"
#include "SettingsStore.h"
#include "Strings.h"
#include "TimeFormat.h"

namespace {

const QString kVar = CSettingsStore::Var();

// The limit counts bytes, not characters. If a two-byte character has its second byte at index
// kMaxFaceName, the loop steps back to its first byte and substr drops both, which leaves
// kMaxFaceName - 1 bytes. Reading name[n] is within bounds because a name that fits has already
// returned.
std::string CutFaceName(const std::string& name) {
    if (name.size() <= kMaxFaceName) return name;
    size_t n = kMaxFaceName;
    // Back off over UTF-8 continuation bytes so no character is split.
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
    return name.substr(0, n);
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

const QString kLastSeen = QStringLiteral("LastSeen");

// Local time as ISO text, readable in the file and free of the day count's rounding.
QString LastSeenText(const COleDateTime& t) {
    // An invalid time becomes an empty text. Qt::ISODate writes whole seconds, so fractions are
    // lost on the way through the file.
    const QDateTime q = ClockSeam::ToQDateTime(t);
    return q.isValid() ? q.toString(Qt::ISODate) : QString();
}

// A missing or unreadable entry comes back marked invalid, and the save functions check for that
// before they write LastSeen.
COleDateTime LastSeenFromText(const QString& text) {
    const QDateTime q = QDateTime::fromString(text, Qt::ISODate);
    return q.isValid() ? ClockSeam::FromQDateTime(q) : COleDateTime(0.0, COleDateTime::invalid);
}

// Desktop-entry quoting of one Exec argument, then the escaping every string value gets.
QString ExecValue(const QString& path) {
    // One of these characters anywhere in the path makes the whole argument quoted; a plain path
    // such as /usr/bin/app stays as it is.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (const QChar c : path) quote = quote || reserved.contains(c);
    QString arg;
    if (quote) {
        arg += QLatin1Char('"');
        for (const QChar c : path) {
            // Inside the quotes these four need a backslash: /opt/my $app becomes "/opt/my \$app"
            // here, and the value escaping below turns that into "/opt/my \\$app".
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) {
                arg += QLatin1Char('\\');
            }
            arg += c;
        }
        arg += QLatin1Char('"');
    } else {
        arg = path;
    }
    // A single % starts a field code such as %f in an Exec line, so a literal one is doubled.
    arg.replace(QLatin1String("%"), QLatin1String("%%"));
    QString out;
    // The second layer has to run after the quoting, because the backslashes added there must be
    // doubled as well. A reader undoes the layers in reverse: first the string escapes, then the
    // quotes.
    for (const QChar c : arg) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

}  // namespace

// An empty path means the user's normal configuration file.
CAppSettings::CAppSettings(const QString& iniPath) : m_path(iniPath.isEmpty() ? Folders::ConfigFile() : iniPath) {
    SetDefaults();
    Load();
}

// The fields not set here keep what LOGFONT itself gives them. Table() takes its font defaults
// from this function, so a change here changes what a missing key means.
LOGFONT CAppSettings::DefaultFont() {
    LOGFONT f;
    f.lfHeight = 14;
    f.lfWeight = 20;
    f.lfFaceName = "Arial";
    return f;
}

// Cuts the name in the same way as the FaceName row does on loading, so a font set here comes back
// from the file with the same name.
void CAppSettings::SetFont(const LOGFONT& font) {
    m_font = font;
    m_font.lfFaceName = CutFaceName(font.lfFaceName);
}

std::string CAppSettings::GetPattern() const { return CTimeFormat::ToPattern(m_timeFormat); }

// The number holds the hour in hundreds: 930 gives 9 and 30, which is 09:30, while 1275 gives
// minute 75 and so an invalid time.
COleDateTime CAppSettings::TimeFromStored(int v) {
    // The zero date 1899-12-30 carries the time of day; out-of-range parts make it invalid.
    return COleDateTime(1899, 12, 30, v / 100, v % 100, 0);
}

// The reverse of TimeFromStored: 09:30 gives 9 * 100 + 30 = 930, and seconds are dropped. The time
// has to be valid, which the StartTime and EndTime rows check before they call it.
int CAppSettings::StoredFromTime(const COleDateTime& t) { return t.GetHour() * 100 + t.GetMinute(); }

// Every value of the settings file: its group, its name, whether it is a number or a text, and
// its default. The values of [Var] are bound to the object: Load() sets each from the file (or
// its default), Save() writes them back in the table's order. The window values of [Settings]
// are read and written by name. LastSeen stays out: it is a moment, not a preference.
const std::vector<CAppSettings::Setting>& CAppSettings::Table() {
    using S = CAppSettings;
    static const LOGFONT f = DefaultFont();  // outlives the table, which keeps its face name
    // A [Var] row has either the pair of number functions or the pair of text functions, with
    // nullptr for the other pair. Adding such a row is enough for the value to get its default, be
    // loaded, be saved and appear in SavedKeys. A [Settings] row only supplies a default to
    // WindowSettingDefault. The closing true on TimeFormat is missingKeepsCurrent, which Load
    // explains.
    static const std::vector<Setting> table = {
        {kGroupVar, "ReminderOnTop", 1, nullptr, [](const S& a) -> long long { return a.m_reminderOnTop; },
         [](S& a, long long v) { a.m_reminderOnTop = int32_t(v); }},
        {kGroupVar, "Run", 1, nullptr, [](const S& a) -> long long { return a.m_run; },
         [](S& a, long long v) { a.m_run = int32_t(v); }},
        {kGroupVar, "ShowClock", 1, nullptr, [](const S& a) -> long long { return a.m_showClock; },
         [](S& a, long long v) { a.m_showClock = int32_t(v); }},
        {kGroupVar, "ClockBk", 0, nullptr, [](const S& a) -> long long { return a.m_clockBk; },
         [](S& a, long long v) { a.m_clockBk = uint32_t(v); }},
        {kGroupVar, "ClockText", 0xFFFF, nullptr, [](const S& a) -> long long { return a.m_clockText; },
         [](S& a, long long v) { a.m_clockText = uint32_t(v); }},
        {kGroupVar, "Half", 0, kDefaultHalf, nullptr, nullptr, [](const S& a) { return a.m_half; },
         [](S& a, const std::string& v) { a.m_half = v; }},
        {kGroupVar, "Sharp", 0, kDefaultSharp, nullptr, nullptr, [](const S& a) { return a.m_sharp; },
         [](S& a, const std::string& v) { a.m_sharp = v; }},
        {kGroupVar, "CharSet", f.lfCharSet, nullptr, [](const S& a) -> long long { return a.m_font.lfCharSet; },
         [](S& a, long long v) { a.m_font.lfCharSet = uint8_t(v); }},
        {kGroupVar, "ClipPrecision", f.lfClipPrecision, nullptr,
         [](const S& a) -> long long { return a.m_font.lfClipPrecision; },
         [](S& a, long long v) { a.m_font.lfClipPrecision = uint8_t(v); }},
        {kGroupVar, "Escapement", f.lfEscapement, nullptr,
         [](const S& a) -> long long { return a.m_font.lfEscapement; },
         [](S& a, long long v) { a.m_font.lfEscapement = int32_t(v); }},
        {kGroupVar, "FaceName", 0, f.lfFaceName.c_str(), nullptr, nullptr,
         [](const S& a) { return a.m_font.lfFaceName; },
         [](S& a, const std::string& v) { a.m_font.lfFaceName = CutFaceName(v); }},
        {kGroupVar, "Height", f.lfHeight, nullptr, [](const S& a) -> long long { return a.m_font.lfHeight; },
         [](S& a, long long v) { a.m_font.lfHeight = int32_t(v); }},
        {kGroupVar, "Italic", f.lfItalic, nullptr, [](const S& a) -> long long { return a.m_font.lfItalic; },
         [](S& a, long long v) { a.m_font.lfItalic = uint8_t(v); }},
        {kGroupVar, "Orientation", f.lfOrientation, nullptr,
         [](const S& a) -> long long { return a.m_font.lfOrientation; },
         [](S& a, long long v) { a.m_font.lfOrientation = int32_t(v); }},
        {kGroupVar, "OutPut", f.lfOutPrecision, nullptr,
         [](const S& a) -> long long { return a.m_font.lfOutPrecision; },
         [](S& a, long long v) { a.m_font.lfOutPrecision = uint8_t(v); }},
        {kGroupVar, "Pitch", f.lfPitchAndFamily, nullptr,
         [](const S& a) -> long long { return a.m_font.lfPitchAndFamily; },
         [](S& a, long long v) { a.m_font.lfPitchAndFamily = uint8_t(v); }},
        {kGroupVar, "Quality", f.lfQuality, nullptr, [](const S& a) -> long long { return a.m_font.lfQuality; },
         [](S& a, long long v) { a.m_font.lfQuality = uint8_t(v); }},
        {kGroupVar, "StrikeOut", f.lfStrikeOut, nullptr, [](const S& a) -> long long { return a.m_font.lfStrikeOut; },
         [](S& a, long long v) { a.m_font.lfStrikeOut = uint8_t(v); }},
        {kGroupVar, "UnderLine", f.lfUnderline, nullptr, [](const S& a) -> long long { return a.m_font.lfUnderline; },
         [](S& a, long long v) { a.m_font.lfUnderline = uint8_t(v); }},
        {kGroupVar, "Weight", f.lfWeight, nullptr, [](const S& a) -> long long { return a.m_font.lfWeight; },
         [](S& a, long long v) { a.m_font.lfWeight = int32_t(v); }},
        {kGroupVar, "Width", f.lfWidth, nullptr, [](const S& a) -> long long { return a.m_font.lfWidth; },
         [](S& a, long long v) { a.m_font.lfWidth = int32_t(v); }},
        // An invalid time has no hour and minute to store: the number it came from goes back.
        {kGroupVar, "StartTime", 900, nullptr,
         [](const S& a) -> long long {
             // A valid time wins over the stored number, so a time changed in the program is what
             // gets saved.
             return a.m_startTime.IsValid() ? StoredFromTime(a.m_startTime) : a.m_startStored;
         },
         [](S& a, long long v) {
             // The raw number is kept beside the time because the time may come out invalid: 2575
             // in the file gives hour 25, and the next save writes 2575 again, not a made-up time.
             a.m_startStored = int32_t(v);
             a.m_startTime = TimeFromStored(a.m_startStored);
         }},
        {kGroupVar, "EndTime", 1700, nullptr,
         [](const S& a) -> long long { return a.m_endTime.IsValid() ? StoredFromTime(a.m_endTime) : a.m_endStored; },
         [](S& a, long long v) {
             a.m_endStored = int32_t(v);
             a.m_endTime = TimeFromStored(a.m_endStored);
         }},
        {kGroupVar, "TimeFormat", 0, kDefaultTimeFormat, nullptr, nullptr, [](const S& a) { return a.m_timeFormat; },
         [](S& a, const std::string& v) { a.m_timeFormat = v; }, true},
        {kGroupVar, "DesktopNotify", -1, nullptr, [](const S& a) -> long long { return a.m_desktopNotify; },
         [](S& a, long long v) { a.SetDesktopNotify(int(v)); }},
        {kGroupVar, "SyncMinutes", 15, nullptr, [](const S& a) -> long long { return a.m_syncMinutes; },
         [](S& a, long long v) { a.SetSyncMinutes(int(v)); }},
        {kGroupSettings, "ClockLeft", 0},
        {kGroupSettings, "ClockRight", 0},
        {kGroupSettings, "ClockTop", 0},
        {kGroupSettings, "ClockBottom", 0},
        {kGroupSettings, "InfoLeft", 0},
        {kGroupSettings, "InfoRight", 0},
        {kGroupSettings, "InfoTop", 0},
        {kGroupSettings, "InfoBottom", 0},
        {kGroupSettings, "InfoFlag", 1},
        {kGroupSettings, "InfoMaxx", -1},
        {kGroupSettings, "InfoMaxy", -1},
        {kGroupSettings, "InfoMinx", -3200},
        {kGroupSettings, "InfoMiny", -3200},
        {kGroupSettings, "InfoShow", 1},
        {kGroupSettings, "ViewType", 0},
    };
    return table;
}

// Goes through the same setters as Load, so defaults get the same cutting and conversion as values
// from the file. A text row needs a non-null default, since a std::string is made from it here.
void CAppSettings::SetDefaults() {
    for (const Setting& v : Table()) {
        if (v.setNumber) v.setNumber(*this, v.number);
        if (v.setText) v.setText(*this, v.text);
    }
}

void CAppSettings::Load() {
    const CSettingsStore s(m_path);
    for (const Setting& v : Table()) {
        // The row's default stands in for a missing key. The setters narrow the number to the
        // member's type, so 256 for Italic, a uint8_t, arrives as 0.
        if (v.setNumber) v.setNumber(*this, s.GetInt(kVar, QLatin1String(v.key), v.number));
        if (!v.setText) continue;
        // A missing key normally resets the member to the table's default. With
        // missingKeepsCurrent it keeps what the object holds now; in the constructor that is the
        // default just set, so the difference shows only when Load runs again later.
        const QString def = Q(v.missingKeepsCurrent ? v.getText(*this) : std::string(v.text));
        v.setText(*this, s.GetString(kVar, QLatin1String(v.key), def).toStdString());
    }
    // LastSeen has no row in the table, so it is read by hand; without an entry m_lastSeen becomes
    // invalid.
    m_lastSeen = LastSeenFromText(s.GetString(CSettingsStore::Settings(), kLastSeen, QString()));
}

// Built from the table on the first call and then kept, so the keys that Save removes are the same
// ones, in the same order, that it writes again.
const std::vector<const char*>& CAppSettings::SavedKeys() {
    static const std::vector<const char*> keys = [] {
        std::vector<const char*> out;
        for (const Setting& v : Table()) {
            if (v.group == kGroupVar) out.push_back(v.key);
        }
        return out;
    }();
    return keys;
}

bool CAppSettings::Save() const {
    // Starts from what the file holds, so that the window values and other entries this object
    // does not manage survive the save.
    CSettingsStore s(m_path);
    // Our values go in their fixed order after whatever else the group holds.
    for (const char* key : SavedKeys()) s.Remove(kVar, QLatin1String(key));
    for (const Setting& v : Table()) {
        // A [Settings] row has neither function and is skipped, so window positions are not reset
        // to their defaults here.
        if (v.getNumber) s.SetInt(kVar, QLatin1String(v.key), v.getNumber(*this));
        if (v.getText) s.SetString(kVar, QLatin1String(v.key), Q(v.getText(*this)));
    }
    // With an invalid m_lastSeen an entry already in the file stays as it is.
    if (m_lastSeen.IsValid()) s.SetString(CSettingsStore::Settings(), kLastSeen, LastSeenText(m_lastSeen));
    return s.Save();
}

// Writes this one entry and leaves the preferences in the file alone, so changes not yet saved
// stay in memory only. Having nothing to write counts as success.
bool CAppSettings::SaveLastSeen() const {
    if (!m_lastSeen.IsValid()) return true;
    CSettingsStore s(m_path);
    s.SetString(CSettingsStore::Settings(), kLastSeen, LastSeenText(m_lastSeen));
    return s.Save();
}

bool CAppSettings::IsWaylandSession() {
    // Either sign is enough: the session type, or a non-empty display name, which can be set even
    // where the session type is not. An unset variable reads as an empty text and does not match.
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool CAppSettings::IsDesktopNotifyOn() const {
    // A positive setting means on and 0 means off, whatever the session. A negative one, such as
    // the default -1, leaves the choice to the session: on under Wayland, off elsewhere.
    return m_desktopNotify > 0 || (m_desktopNotify < 0 && IsWaylandSession());
}

bool CAppSettings::ApplyAutostart() const { return SetAutostartEntry(GetRun()); }

// Looks only at the [Settings] rows: InfoMinx gives -3200, while a [Var] key such as Height, or an
// unknown key, gives 0.
int WindowSettingDefault(const QString& key) {
    for (const CAppSettings::Setting& v : CAppSettings::Table()) {
        if (v.group == CAppSettings::kGroupSettings && key == QLatin1String(v.key)) return int(v.number);
    }
    return 0;
}

int GetWindowSetting(const QString& key, const QString& iniPath) {
    // Opens the store anew on each call, so it needs no CAppSettings object and returns what the
    // file holds now.
    return CSettingsStore(iniPath).GetInt(CSettingsStore::Settings(), key, WindowSettingDefault(key));
}

// Takes the values as one list so that related ones, such as the four edges of a window, reach the
// file in a single save. Other entries are left as they are.
bool SetWindowSettings(const QList<QPair<QString, int>>& values, const QString& iniPath) {
    CSettingsStore s(iniPath);
    for (const auto& v : values) s.SetInt(CSettingsStore::Settings(), v.first, v.second);
    return s.Save();
}

QString AutostartEntryText(const QString& programPath) {
    const QString name = QString::fromStdString(Strings::Load(IDS_PRODUCT));
    // The two-argument arg() replaces both places in one pass. Chained calls would search the
    // inserted name again, and a %2 inside it would be taken for the second place.
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=%1\n"
               "Exec=%2\n"
               "Icon=orlenta\n"
               "Terminal=false\n"
               "X-GNOME-Autostart-enabled=true\n")
        .arg(name, ExecValue(programPath));
}

bool SetAutostartEntry(bool enable, const QString& programPath) {
    const QString file = Folders::AutostartFile();
    // Switching off succeeds when there is no entry to remove; only a failed removal returns
    // false.
    if (!enable) return !QFileInfo::exists(file) || QFile::remove(file);
    const QString program = programPath.isEmpty() ? Folders::ProgramPath() : programPath;
    // The autostart folder may not exist yet for a new user, and QSaveFile does not create
    // folders; mkpath also succeeds when the folder is already there.
    if (program.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath())) return false;
    // QSaveFile writes to a temporary file and replaces the real one only in commit(), so a failed
    // write leaves the earlier entry whole.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = AutostartEntryText(program).toUtf8();
    // A short write counts as a failure too; cancelWriting makes sure the partial text cannot be
    // committed.
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
