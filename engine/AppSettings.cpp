/*
 * Keeps the user's preferences in memory between a load from the settings file and a save back to
 * it, and writes the desktop's autostart entry. The constructor loads at once; after that the
 * setters change memory alone until Save puts the values into the file. The last-seen moment and
 * the window values belong to another group and can be written without the preferences. One shared
 * object is made by the first GetAppSettings call and lasts until DeleteAppSettings, so no
 * reference to it may be kept beyond that.
 */
#include "AppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

#include "ClockSeam.h"
#include "Folders.h"
#include "SettingsStore.h"
#include "Strings.h"
#include "TimeFormat.h"

namespace {

const QString kVar = CSettingsStore::Var();

// The limit counts bytes, not characters. name[n] is the first byte to be dropped; if it continues
// a character, n moves back to that character's lead byte and the whole character goes. With a
// limit of 31 and a two-byte character at bytes 30 and 31, n falls from 31 to 30 and 30 bytes
// remain.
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
    const QDateTime q = ClockSeam::ToQDateTime(t);
    return q.isValid() ? q.toString(Qt::ISODate) : QString();
}

// Missing or unreadable text gives an invalid time, the mark for "no last moment known" that Save
// and SaveLastSeen test before writing.
COleDateTime LastSeenFromText(const QString& text) {
    const QDateTime q = QDateTime::fromString(text, Qt::ISODate);
    return q.isValid() ? ClockSeam::FromQDateTime(q) : COleDateTime(0.0, COleDateTime::invalid);
}

// A static inside a function is built on first use, so it does not depend on the initialisation
// order of other source files. The pointer in it can be emptied and filled again.
std::unique_ptr<CAppSettings>& Instance() {
    static std::unique_ptr<CAppSettings> instance;
    return instance;
}

struct WindowDefault {
    const char* key;
    int value;
};

constexpr WindowDefault kWindowDefaults[] = {
    {"ClockLeft", 0},    {"ClockRight", 0},   {"ClockTop", 0},    {"ClockBottom", 0}, {"InfoLeft", 0},
    {"InfoRight", 0},    {"InfoTop", 0},      {"InfoBottom", 0},  {"InfoFlag", 1},    {"InfoMaxx", -1},
    {"InfoMaxy", -1},    {"InfoMinx", -3200}, {"InfoMiny", -3200}, {"InfoShow", 1},   {"ViewType", 0},
};

// Desktop-entry quoting of one Exec argument, then the escaping every string value gets.
QString ExecValue(const QString& path) {
    // One of these characters anywhere in the path puts the whole argument in double quotes.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (const QChar c : path) quote = quote || reserved.contains(c);
    QString arg;
    if (quote) {
        arg += QLatin1Char('"');
        for (const QChar c : path) {
            // These four keep a special meaning inside double quotes. The last pass below doubles
            // the backslash added here, so /a$b becomes "/a\$b" now and "/a\\$b" in the file.
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) {
                arg += QLatin1Char('\\');
            }
            arg += c;
        }
        arg += QLatin1Char('"');
    } else {
        arg = path;
    }
    // A single percent sign would start a field code in an Exec line, so a literal one is written
    // twice.
    arg.replace(QLatin1String("%"), QLatin1String("%%"));
    // A reader of the entry undoes the string escapes first and the argument quoting second, so
    // the escapes must be applied last.
    QString out;
    for (const QChar c : arg) {
        if (c == QLatin1Char('\\')) out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n')) out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t')) out += QLatin1String("\\t");
        else if (c == QLatin1Char('\r')) out += QLatin1String("\\r");
        else out += c;
    }
    return out;
}

}  // namespace

CAppSettings::CAppSettings(const QString& iniPath)
    : m_path(iniPath.isEmpty() ? Folders::ConfigFile() : iniPath),
      m_font(DefaultFont()),
      m_startTime(TimeFromStored(900)),
      m_endTime(TimeFromStored(1700)) {
    Load();
}

LOGFONT CAppSettings::DefaultFont() {
    LOGFONT f;
    f.lfHeight = 14;
    f.lfWeight = 20;
    f.lfFaceName = "Arial";
    return f;
}

// Load comes through here too, so a long name in the settings file is cut like one set by a
// caller.
void CAppSettings::SetFont(const LOGFONT& font) {
    m_font = font;
    m_font.lfFaceName = CutFaceName(font.lfFaceName);
}

std::string CAppSettings::GetPattern() const { return CTimeFormat::ToPattern(m_timeFormat); }

// The number is read as decimal hhmm: 1730 gives hour 17 and minute 30, while 1775 gives minute 75
// and so an invalid time.
COleDateTime CAppSettings::TimeFromStored(int v) {
    // The zero date 1899-12-30 carries the time of day; out-of-range parts make it invalid.
    return COleDateTime(1899, 12, 30, v / 100, v % 100, 0);
}

// Needs a valid time, which Save checks first. 9:05 becomes 905; seconds are dropped.
int CAppSettings::StoredFromTime(const COleDateTime& t) { return t.GetHour() * 100 + t.GetMinute(); }

void CAppSettings::Load() {
    const CSettingsStore s(m_path);
    const LOGFONT d = DefaultFont();
    // Only the low eight bits of the stored number survive the cast: 256 reads as 0.
    auto byte = [&](const char* key, uint8_t def) { return static_cast<uint8_t>(s.GetInt(kVar, key, def)); };

    m_run = s.GetInt(kVar, "Run", 1);
    m_reminderOnTop = s.GetInt(kVar, "ReminderOnTop", 1);
    m_showClock = s.GetInt(kVar, "ShowClock", 1);
    m_half = s.GetString(kVar, "Half", kDefaultHalf).toStdString();
    m_sharp = s.GetString(kVar, "Sharp", kDefaultSharp).toStdString();
    m_clockBk = static_cast<uint32_t>(s.GetInt(kVar, "ClockBk", 0));
    // With red in the low byte, 0xFFFF is full red and full green without blue: yellow.
    m_clockText = static_cast<uint32_t>(s.GetInt(kVar, "ClockText", 0xFFFF));

    LOGFONT f;
    f.lfHeight = s.GetInt(kVar, "Height", d.lfHeight);
    f.lfWidth = s.GetInt(kVar, "Width", d.lfWidth);
    f.lfEscapement = s.GetInt(kVar, "Escapement", d.lfEscapement);
    f.lfOrientation = s.GetInt(kVar, "Orientation", d.lfOrientation);
    f.lfWeight = s.GetInt(kVar, "Weight", d.lfWeight);
    f.lfItalic = byte("Italic", d.lfItalic);
    f.lfUnderline = byte("UnderLine", d.lfUnderline);
    f.lfStrikeOut = byte("StrikeOut", d.lfStrikeOut);
    f.lfCharSet = byte("CharSet", d.lfCharSet);
    f.lfOutPrecision = byte("OutPut", d.lfOutPrecision);
    f.lfClipPrecision = byte("ClipPrecision", d.lfClipPrecision);
    f.lfQuality = byte("Quality", d.lfQuality);
    f.lfPitchAndFamily = byte("Pitch", d.lfPitchAndFamily);
    f.lfFaceName = s.GetString(kVar, "FaceName", Q(d.lfFaceName)).toStdString();
    SetFont(f);

    // The raw numbers stay beside the times for Save: 975 has minute 75, gives an invalid time and
    // is written back as 975.
    m_startStored = s.GetInt(kVar, "StartTime", 900);
    m_endStored = s.GetInt(kVar, "EndTime", 1700);
    m_startTime = TimeFromStored(m_startStored);
    m_endTime = TimeFromStored(m_endStored);
    m_timeFormat = s.GetString(kVar, "TimeFormat", Q(m_timeFormat)).toStdString();
    // The setter folds odd numbers into the three known ones: 5 becomes 1 and -7 becomes -1.
    SetDesktopNotify(s.GetInt(kVar, "DesktopNotify", -1));
    m_lastSeen = LastSeenFromText(s.GetString(CSettingsStore::Settings(), kLastSeen, QString()));
}

// Must match the values Save writes to this group, name for name and in the same order. Save
// removes exactly these keys before setting them, so a key left out here would not be moved into
// the fixed order.
const std::vector<const char*>& CAppSettings::SavedKeys() {
    static const std::vector<const char*> keys = {
        "ReminderOnTop", "Run",       "ShowClock", "ClockBk",   "ClockText", "Half",        "Sharp",   "CharSet",
        "ClipPrecision", "Escapement", "FaceName", "Height",    "Italic",    "Orientation", "OutPut",  "Pitch",
        "Quality",       "StrikeOut", "UnderLine", "Weight",    "Width",     "StartTime",   "EndTime", "TimeFormat",
        "DesktopNotify",
    };
    return keys;
}

bool CAppSettings::Save() const {
    CSettingsStore s(m_path);
    // Our values go in their fixed order after whatever else the group holds.
    for (const char* key : SavedKeys()) s.Remove(kVar, key);
    s.SetInt(kVar, "ReminderOnTop", m_reminderOnTop);
    s.SetInt(kVar, "Run", m_run);
    s.SetInt(kVar, "ShowClock", m_showClock);
    s.SetInt(kVar, "ClockBk", m_clockBk);
    s.SetInt(kVar, "ClockText", m_clockText);
    s.SetString(kVar, "Half", Q(m_half));
    s.SetString(kVar, "Sharp", Q(m_sharp));
    s.SetInt(kVar, "CharSet", m_font.lfCharSet);
    s.SetInt(kVar, "ClipPrecision", m_font.lfClipPrecision);
    s.SetInt(kVar, "Escapement", m_font.lfEscapement);
    s.SetString(kVar, "FaceName", Q(m_font.lfFaceName));
    s.SetInt(kVar, "Height", m_font.lfHeight);
    s.SetInt(kVar, "Italic", m_font.lfItalic);
    s.SetInt(kVar, "Orientation", m_font.lfOrientation);
    s.SetInt(kVar, "OutPut", m_font.lfOutPrecision);
    s.SetInt(kVar, "Pitch", m_font.lfPitchAndFamily);
    s.SetInt(kVar, "Quality", m_font.lfQuality);
    s.SetInt(kVar, "StrikeOut", m_font.lfStrikeOut);
    s.SetInt(kVar, "UnderLine", m_font.lfUnderline);
    s.SetInt(kVar, "Weight", m_font.lfWeight);
    s.SetInt(kVar, "Width", m_font.lfWidth);
    // An invalid time has no hour and minute to store: the number it came from goes back.
    s.SetInt(kVar, "StartTime", m_startTime.IsValid() ? StoredFromTime(m_startTime) : m_startStored);
    s.SetInt(kVar, "EndTime", m_endTime.IsValid() ? StoredFromTime(m_endTime) : m_endStored);
    s.SetString(kVar, "TimeFormat", Q(m_timeFormat));
    s.SetInt(kVar, "DesktopNotify", m_desktopNotify);
    // An invalid moment is not written, so it does not replace one already in the file.
    if (m_lastSeen.IsValid()) s.SetString(CSettingsStore::Settings(), kLastSeen, LastSeenText(m_lastSeen));
    return s.Save();
}

// Having nothing to save counts as success, so true does not prove that a moment was written.
// Preference changes that are still only in memory are not saved by this.
bool CAppSettings::SaveLastSeen() const {
    if (!m_lastSeen.IsValid()) return true;
    CSettingsStore s(m_path);
    s.SetString(CSettingsStore::Settings(), kLastSeen, LastSeenText(m_lastSeen));
    return s.Save();
}

bool CAppSettings::IsWaylandSession() {
    // Either sign is enough: a non-empty WAYLAND_DISPLAY counts even when XDG_SESSION_TYPE is
    // unset or names another kind of session.
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool CAppSettings::IsDesktopNotifyOn() const {
    return m_desktopNotify > 0 || (m_desktopNotify < 0 && IsWaylandSession());
}

bool CAppSettings::ApplyAutostart() const { return SetAutostartEntry(GetRun()); }

CAppSettings& GetAppSettings() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<CAppSettings>();
    return *instance;
}

void DeleteAppSettings() { Instance().reset(); }

int WindowSettingDefault(const QString& key) {
    for (const WindowDefault& d : kWindowDefaults) {
        if (key == QLatin1String(d.key)) return d.value;
    }
    return 0;
}

// Builds a store for each call; code that needs several values can hold one store and pass
// WindowSettingDefault itself, as the clock window does.
int GetWindowSetting(const QString& key, const QString& iniPath) {
    return CSettingsStore(iniPath).GetInt(CSettingsStore::Settings(), key, WindowSettingDefault(key));
}

bool SetWindowSettings(const QList<QPair<QString, int>>& values, const QString& iniPath) {
    CSettingsStore s(iniPath);
    for (const auto& v : values) s.SetInt(CSettingsStore::Settings(), v.first, v.second);
    return s.Save();
}

QString AutostartEntryText(const QString& programPath) {
    const QString name = QString::fromStdString(Strings::Load(IDS_PRODUCT));
    // Both texts go in through one arg call. Chained calls would scan text already inserted, so a
    // name or path containing something like %1 could itself be replaced.
    return QStringLiteral("[Desktop Entry]\n"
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
    if (!enable) return !QFileInfo::exists(file) || QFile::remove(file);
    const QString program = programPath.isEmpty() ? Folders::ProgramPath() : programPath;
    // Without a program path or a folder to write in, it gives up before the entry file is
    // touched.
    if (program.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath())) return false;
    // QSaveFile writes to a temporary file and replaces the entry only on commit, so a failed or
    // short write leaves an existing entry as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = AutostartEntryText(program).toUtf8();
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
