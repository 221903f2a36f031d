/*
 * Checks how the program's settings travel between memory and the ini file: the defaults, the text
 * written and the values read back. A CAppSettings loads when it is constructed, so a test
 * typically writes raw keys through CSettingsStore, constructs one and compares its getters.
 * Preferences live in the group "Var", window values and the last-seen moment in "Settings". Both
 * groups share one file, so several tests check that a writer of one leaves the other alone. The
 * autostart entry is a file of its own.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "AppSettings.h"
#include "Folders.h"
#include "ProgramServices.h"
#include "SettingsStore.h"
#include "TestEnv.h"

namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture anew for each test, so a test starts without the settings
    // file of the one before.
    TempEnv env;

    static QString ReadText(const QString& path) {
        QFile f(path);
        // A file that can't be opened reads as empty text, so a missing file simply fails the
        // checks for its content.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The key names of one group, in file order.
    static QStringList KeysInFile(const QString& path, const QString& group) {
        // Works on the raw lines, since the order in the file is what is being tested.
        QStringList keys;
        bool in = false;
        for (const QString& line : ReadText(path).split(QLatin1Char('\n'))) {
            // A header line switches the collecting on or off, so it ends at the next group.
            if (line.startsWith(QLatin1Char('['))) {
                in = line == QLatin1Char('[') + group + QLatin1Char(']');
            } else if (in && line.contains(QLatin1Char('='))) {
                // Cuts at the first "=", so a value that contains one does no harm to the key.
                keys.append(line.section(QLatin1Char('='), 0, 0));
            }
        }
        return keys;
    }

    static void WriteVar(const QString& key, const QString& value) {
        CSettingsStore s;
        s.SetString(CSettingsStore::Var(), key, value);
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(s.Save());
    }
    static void WriteVarInt(const QString& key, int value) {
        CSettingsStore s;
        s.SetInt(CSettingsStore::Var(), key, value);
        ASSERT_TRUE(s.Save());
    }
};

// A time of day is held as a date value on 30 December 1899, the zero day of COleDateTime. The day
// is checked too, so that a stray date would show.
void ExpectTime(const COleDateTime& t, int hour, int minute) {
    ASSERT_TRUE(t.IsValid());
    EXPECT_EQ(t.GetHour(), hour);
    EXPECT_EQ(t.GetMinute(), minute);
    EXPECT_EQ(t.GetSecond(), 0);
    EXPECT_EQ(t.GetYear(), 1899);
    EXPECT_EQ(t.GetMonth(), 12);
    EXPECT_EQ(t.GetDay(), 30);
}

}  // namespace

TEST_F(AppSettingsTest, FirstRunTakesEveryDefault) {
    // Constructing it loads the settings, here with no file to read.
    const CAppSettings s;
    EXPECT_TRUE(s.GetRun());
    EXPECT_TRUE(s.GetReminderOnTop());
    EXPECT_TRUE(s.GetShowClock());
    EXPECT_EQ(s.GetHalfSound(), "Chime.WAV");
    EXPECT_EQ(s.GetSharpSound(), "Sen.WAV");
    // Both chimes are on because their sounds are not empty; a stored empty sound turns one off,
    // as a later test shows.
    EXPECT_TRUE(s.IsHalfChime());
    EXPECT_TRUE(s.IsSharpChime());
    EXPECT_EQ(s.GetClockBk(), 0u);
    EXPECT_EQ(s.GetClockText(), 65535u);
    LOGFONT f;
    s.GetFont(f);
    EXPECT_EQ(f.lfHeight, 14);
    EXPECT_EQ(f.lfWidth, 0);
    EXPECT_EQ(f.lfEscapement, 0);
    EXPECT_EQ(f.lfOrientation, 0);
    EXPECT_EQ(f.lfWeight, 20);
    EXPECT_EQ(f.lfItalic, 0);
    EXPECT_EQ(f.lfUnderline, 0);
    EXPECT_EQ(f.lfStrikeOut, 0);
    EXPECT_EQ(f.lfCharSet, 0);
    EXPECT_EQ(f.lfOutPrecision, 0);
    EXPECT_EQ(f.lfClipPrecision, 0);
    EXPECT_EQ(f.lfQuality, 0);
    EXPECT_EQ(f.lfPitchAndFamily, 0);
    EXPECT_EQ(f.lfFaceName, "Arial");
    ExpectTime(s.GetStartTime(), 9, 0);
    ExpectTime(s.GetEndTime(), 17, 0);
    EXPECT_EQ(s.GetTimeFormat(), "hh:nn:ss - m dd,yyyy");
    // Derived from the template above: hh becomes %H, nn %M, ss %S, m %b, dd %d and yyyy %Y. The
    // minutes are nn because m is the month.
    EXPECT_EQ(s.GetPattern(), "%H:%M:%S - %b %d,%Y");
    // Loading writes nothing: no settings file, and no autostart entry although Run is on.
    EXPECT_EQ(s.Path(), Folders::ConfigFile());
    EXPECT_FALSE(QFileInfo::exists(s.Path()));
    EXPECT_FALSE(QFileInfo::exists(Folders::AutostartFile()));
}

TEST_F(AppSettingsTest, SaveWritesEveryKeyInOrderAndLoadsBack) {
    CAppSettings s;
    // The values set from here on all differ from the defaults, so a key lost in saving or loading
    // can't pass unnoticed.
    s.SetRun(false);
    s.SetReminderOnTop(false);
    s.SetShowClock(false);
    // The comma and the quotes have a meaning in an ini file, so this value tests the escaping.
    s.SetHalfSound("Bell, \"soft\".wav");
    s.SetSharpSound("");
    s.SetClockBk(0x00FF8040);
    s.SetClockText(0x00123456);
    LOGFONT f;
    f.lfHeight = -20;
    f.lfWidth = 7;
    f.lfEscapement = 900;
    f.lfOrientation = 450;
    f.lfWeight = 700;
    f.lfItalic = 1;
    f.lfUnderline = 1;
    f.lfStrikeOut = 1;
    f.lfCharSet = 238;
    f.lfOutPrecision = 3;
    f.lfClipPrecision = 2;
    f.lfQuality = 5;
    f.lfPitchAndFamily = 34;
    f.lfFaceName = "DejaVu Sans Mono";
    s.SetFont(f);
    s.SetStartTime(COleDateTime(1899, 12, 30, 8, 15, 0));
    s.SetEndTime(COleDateTime(1899, 12, 30, 18, 45, 0));
    s.SetTimeFormat("ww, dd mm yyyy; hh:nn");
    ASSERT_TRUE(s.Save());

    QStringList expected;
    // The program's own key list is compared with the literal one below, and then the file with
    // both, so a change in the order shows in either place.
    for (const char* key : CAppSettings::SavedKeys()) expected.append(QString::fromLatin1(key));
    EXPECT_EQ(expected,
              QStringList({"ReminderOnTop", "Run",         "ShowClock",     "ClockBk",    "ClockText", "Half",
                           "Sharp",         "CharSet",     "ClipPrecision", "Escapement", "FaceName",  "Height",
                           "Italic",        "Orientation", "OutPut",        "Pitch",      "Quality",   "StrikeOut",
                           "UnderLine",     "Weight",      "Width",         "StartTime",  "EndTime",   "TimeFormat",
                           "DesktopNotify", "SyncMinutes"}));
    EXPECT_EQ(KeysInFile(s.Path(), "Var"), expected);
    const QString text = ReadText(s.Path());
    // Office hours are stored as hour * 100 + minute: 8:15 gives 815, 18:45 gives 1845.
    EXPECT_TRUE(text.contains("\nStartTime=815\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nEndTime=1845\n"));
    // Colours are written in decimal: 0x00FF8040 is 16744512.
    EXPECT_TRUE(text.contains("\nClockBk=16744512\n"));
    // An empty sound is written out as a value. Were the key left out, loading would bring back
    // the default sound.
    EXPECT_TRUE(text.contains("\nSharp=\"\"\n"));

    // A second object, so what follows comes from the file and not from memory.
    const CAppSettings back;
    EXPECT_FALSE(back.GetRun());
    EXPECT_FALSE(back.GetReminderOnTop());
    EXPECT_FALSE(back.GetShowClock());
    EXPECT_EQ(back.GetHalfSound(), "Bell, \"soft\".wav");
    EXPECT_EQ(back.GetSharpSound(), "");
    EXPECT_EQ(back.GetClockBk(), 0x00FF8040u);
    EXPECT_EQ(back.GetClockText(), 0x00123456u);
    LOGFONT g;
    back.GetFont(g);
    EXPECT_EQ(g.lfHeight, -20);
    EXPECT_EQ(g.lfWidth, 7);
    EXPECT_EQ(g.lfEscapement, 900);
    EXPECT_EQ(g.lfOrientation, 450);
    EXPECT_EQ(g.lfWeight, 700);
    EXPECT_EQ(g.lfItalic, 1);
    EXPECT_EQ(g.lfUnderline, 1);
    EXPECT_EQ(g.lfStrikeOut, 1);
    EXPECT_EQ(g.lfCharSet, 238);
    EXPECT_EQ(g.lfOutPrecision, 3);
    EXPECT_EQ(g.lfClipPrecision, 2);
    EXPECT_EQ(g.lfQuality, 5);
    EXPECT_EQ(g.lfPitchAndFamily, 34);
    EXPECT_EQ(g.lfFaceName, "DejaVu Sans Mono");
    ExpectTime(back.GetStartTime(), 8, 15);
    ExpectTime(back.GetEndTime(), 18, 45);
    EXPECT_EQ(back.GetTimeFormat(), "ww, dd mm yyyy; hh:nn");

    // The file is ordinary IniFormat to QSettings as well.
    QSettings qs(s.Path(), QSettings::IniFormat);
    EXPECT_EQ(qs.value("Var/Half").toString(), QString("Bell, \"soft\".wav"));
    EXPECT_EQ(qs.value("Var/TimeFormat").toString(), QString("ww, dd mm yyyy; hh:nn"));
    EXPECT_EQ(qs.value("Var/Weight").toInt(), 700);
    EXPECT_EQ(qs.value("Var/FaceName").toString(), QString("DejaVu Sans Mono"));
}

TEST_F(AppSettingsTest, SaveKeepsOtherGroupsAndRewritesOrderOfAShuffledFile) {
    {
        // Saved and closed before the settings load. TimeFormat stands before Run, against the
        // saved order, and one key is unknown to the program.
        CSettingsStore st;
        st.SetInt(CSettingsStore::Settings(), "ClockLeft", 640);
        st.SetInt(CSettingsStore::Var(), "TimeFormat", 5);
        st.SetInt(CSettingsStore::Var(), "Run", 0);
        st.SetInt(CSettingsStore::Var(), "SomethingElse", 3);
        ASSERT_TRUE(st.Save());
    }
    CAppSettings s;
    EXPECT_FALSE(s.GetRun());
    ASSERT_TRUE(s.Save());
    QStringList keys = KeysInFile(s.Path(), "Var");
    // The 26 saved keys and the unknown one.
    ASSERT_EQ(keys.size(), 27);
    // A key the program does not know is kept. It ends up in front because the known ones are
    // written after it, in their own order.
    EXPECT_EQ(keys.takeFirst(), "SomethingElse");
    EXPECT_EQ(keys.first(), "ReminderOnTop");
    EXPECT_EQ(keys.last(), "SyncMinutes");
    EXPECT_EQ(GetWindowSetting("ClockLeft"), 640);
}

TEST_F(AppSettingsTest, LongFaceNameIsCutTo31) {
    // Forty characters in the file, cut to 31 on loading.
    const std::string longName(40, 'F');
    WriteVar("FaceName", QString::fromStdString(longName));
    const CAppSettings s;
    LOGFONT f;
    s.GetFont(f);
    EXPECT_EQ(f.lfFaceName, std::string(31, 'F'));

    // Through the setter too, and never in the middle of a character.
    CAppSettings t;
    LOGFONT g = CAppSettings::DefaultFont();
    // Thirty letters and a two-byte character make 32 bytes. A cut at 31 would leave half of that
    // character, so it is dropped whole and 30 remain.
    g.lfFaceName = std::string(30, 'a') + "\xC3\xA9xyz";  // "é" straddles byte 31
    t.SetFont(g);
    t.GetFont(g);
    EXPECT_EQ(g.lfFaceName, std::string(30, 'a'));
    // Exactly at the limit, so nothing is cut.
    g.lfFaceName = std::string(31, 'b');
    t.SetFont(g);
    t.GetFont(g);
    EXPECT_EQ(g.lfFaceName, std::string(31, 'b'));
}

TEST_F(AppSettingsTest, OfficeHoursFromStoredIntegers) {
    struct Case {
        int stored;
        bool valid;
        int hour;
        int minute;
    };
    // The number splits into hour and minute by 100: 830 is 8:30. Refused are 960 and 1299
    // (minutes 60 and 99), 2400 (hour 24) and a negative number, while 0 is a valid midnight.
    const Case cases[] = {
        {830, true, 8, 30},   {1745, true, 17, 45}, {0, true, 0, 0},
        {2359, true, 23, 59}, {960, false, 0, 0},  // minute 60
        {1299, false, 0, 0},  {2400, false, 0, 0},  {-5, false, 0, 0},
    };
    for (const Case& c : cases) {
        WriteVarInt("StartTime", c.stored);
        const CAppSettings s;
        SCOPED_TRACE(c.stored);
        if (c.valid) {
            ExpectTime(s.GetStartTime(), c.hour, c.minute);
            // The way back must give the same number for a valid time.
            EXPECT_EQ(CAppSettings::StoredFromTime(s.GetStartTime()), c.stored);
        } else {
            EXPECT_FALSE(s.GetStartTime().IsValid());
        }
        // EndTime is not in the file, so it takes its default, whatever StartTime holds.
        ExpectTime(s.GetEndTime(), 17, 0);
        // Saved back as the number that was read, valid or not.
        ASSERT_TRUE(s.Save());
        const QString text = ReadText(s.Path());
        EXPECT_TRUE(text.contains(QStringLiteral("\nStartTime=%1\n").arg(c.stored))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\nEndTime=1700\n")));
    }
}

TEST_F(AppSettingsTest, InvalidOfficeHoursKeepTheirNumberUntilATimeIsSet) {
    // 875 has minute 75; 2575 has hour 25 as well. Neither is a time, yet both numbers must
    // outlast a save.
    WriteVarInt("StartTime", 875);
    WriteVarInt("EndTime", 2575);
    CAppSettings s;
    ASSERT_FALSE(s.GetStartTime().IsValid());
    ASSERT_FALSE(s.GetEndTime().IsValid());
    ASSERT_TRUE(s.Save());
    // Loaded from the saved file: the hours are still invalid, not turned into a default.
    const CAppSettings again;
    EXPECT_FALSE(again.GetStartTime().IsValid());
    const QString text = ReadText(s.Path());
    EXPECT_TRUE(text.contains(QStringLiteral("\nStartTime=875\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nEndTime=2575\n")));

    // A time the user sets replaces the odd number.
    s.SetStartTime(COleDateTime(1899, 12, 30, 7, 45, 0));
    ASSERT_TRUE(s.Save());
    EXPECT_TRUE(ReadText(s.Path()).contains(QStringLiteral("\nStartTime=745\n")));
    ExpectTime(CAppSettings().GetStartTime(), 7, 45);
}

TEST_F(AppSettingsTest, StoredEmptySoundStaysEmpty) {
    // Stored but empty, which differs from missing: the user's choice of no sound must not become
    // the default again.
    WriteVar("Half", "");
    const CAppSettings s;
    EXPECT_EQ(s.GetHalfSound(), "");
    EXPECT_FALSE(s.IsHalfChime());
    EXPECT_EQ(s.GetSharpSound(), "Sen.WAV");  // missing: the default
    EXPECT_TRUE(s.IsSharpChime());
}

TEST_F(AppSettingsTest, UnreadableNumbersTakeTheirDefaults) {
    // Text where a number is expected, and below it an empty value: both fall back to their
    // defaults. The readable Weight beside them is still taken.
    WriteVar("Height", "big");
    WriteVar("ClockText", "");
    WriteVarInt("Weight", 400);
    const CAppSettings s;
    LOGFONT f;
    s.GetFont(f);
    EXPECT_EQ(f.lfHeight, 14);
    EXPECT_EQ(f.lfWeight, 400);
    EXPECT_EQ(s.GetClockText(), 65535u);
}

TEST_F(AppSettingsTest, MissingTimeFormatKeepsTheCurrentTemplate) {
    CAppSettings s;
    s.SetTimeFormat("h:nn");
    // Nothing was saved, so the file has no TimeFormat and loading leaves the template in memory
    // as it is.
    s.Load();
    EXPECT_EQ(s.GetTimeFormat(), "h:nn");
    // A stored empty template does count. It replaces the one in memory, and the derived pattern
    // becomes empty with it.
    WriteVar("TimeFormat", "");
    s.Load();
    EXPECT_EQ(s.GetTimeFormat(), "");
    EXPECT_EQ(s.GetPattern(), "");
}

TEST_F(AppSettingsTest, TheServicesSettingsLiveUntilForgotten) {
    CProgramServices services;
    CAppSettings& a = services.Settings();
    a.SetShowClock(false);
    // The same object on each call, so a change made through one reference shows through the next.
    EXPECT_EQ(&services.Settings(), &a);
    EXPECT_FALSE(services.Settings().GetShowClock());
    // The reference taken above is not used after this; the next call supplies the settings.
    services.ForgetSettings();
    EXPECT_TRUE(services.Settings().GetShowClock());  // loaded anew; nothing was saved
    services.ForgetSettings();
}

TEST_F(AppSettingsTest, WindowSettingsDefaultsAndWrites) {
    struct Case {
        const char* key;
        int def;
    };
    // A missing key answers with a default of its own, which is not 0 for each of them.
    const Case cases[] = {{"ClockLeft", 0}, {"ClockBottom", 0},  {"InfoLeft", 0},     {"InfoFlag", 1}, {"InfoMaxx", -1},
                          {"InfoMaxy", -1}, {"InfoMinx", -3200}, {"InfoMiny", -3200}, {"InfoShow", 1}, {"ViewType", 0}};
    for (const Case& c : cases) EXPECT_EQ(GetWindowSetting(c.key), c.def) << c.key;
    ASSERT_TRUE(SetWindowSettings({{"InfoLeft", 10}, {"InfoRight", 650}, {"InfoMinx", -32000}, {"ViewType", 5}}));
    EXPECT_EQ(GetWindowSetting("InfoLeft"), 10);
    EXPECT_EQ(GetWindowSetting("InfoRight"), 650);
    EXPECT_EQ(GetWindowSetting("InfoMinx"), -32000);
    EXPECT_EQ(GetWindowSetting("ViewType"), 5);
    // Only the values passed in are written, in the order given; reading the defaults earlier
    // added no keys.
    EXPECT_EQ(KeysInFile(Folders::ConfigFile(), "Settings"),
              QStringList({"InfoLeft", "InfoRight", "InfoMinx", "ViewType"}));
    // The [Var] values are not disturbed by window writes, and the other way round.
    CAppSettings s;
    s.SetShowClock(false);
    ASSERT_TRUE(s.Save());
    // A later write of one value leaves those written before it in place, as InfoRight shows
    // below.
    ASSERT_TRUE(SetWindowSettings({{"ClockLeft", 99}}));
    EXPECT_FALSE(CAppSettings().GetShowClock());
    EXPECT_EQ(GetWindowSetting("InfoRight"), 650);
}

TEST_F(AppSettingsTest, AutostartEntryWrittenAndDeleted) {
    const QString file = Folders::AutostartFile();
    EXPECT_TRUE(SetAutostartEntry(false, "/usr/bin/orlenta"));  // missing: no error
    ASSERT_TRUE(SetAutostartEntry(true, "/usr/bin/orlenta"));
    const QString text = ReadText(file);
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    // The line break in front ties the match to the start of a line, so a key that merely ends in
    // the same word can't match.
    EXPECT_TRUE(text.contains("\nExec=/usr/bin/orlenta\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nName=Orlenta\n"));
    EXPECT_TRUE(SetAutostartEntry(false, "/usr/bin/orlenta"));
    EXPECT_FALSE(QFileInfo::exists(file));

    CAppSettings s;
    EXPECT_TRUE(s.ApplyAutostart());  // Run is on by default
    // Without a path given, the entry starts the running program's own file.
    EXPECT_TRUE(ReadText(file).contains("\nExec=" + Folders::ProgramPath() + "\n"));
    s.SetRun(false);
    EXPECT_TRUE(s.ApplyAutostart());
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(AppSettingsTest, AutostartExecIsQuotedForTheDesktop) {
    // A space calls for quotes. A "$" is escaped with a backslash inside them, and that backslash
    // is doubled again as an entry file's string value, so two stand in the file. A "%" starts a
    // field code in Exec and is doubled, without needing quotes.
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/opt/Orlenta 1/orlenta", "Exec=\"/opt/Orlenta 1/orlenta\""},
        {"/home/a$b/orlenta", "Exec=\"/home/a\\\\$b/orlenta\""},
        {"/home/100%/orlenta", "Exec=/home/100%%/orlenta"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(AutostartEntryText(c.path).contains(QString("\n") + c.exec + "\n")) << c.path;
    }
}

TEST_F(AppSettingsTest, DesktopNotifyIsAutomaticByDefaultAndOnInAWaylandSessionOnly) {
    // -1 means automatic: on when the session type is "wayland" or a Wayland display is named,
    // else off. A stored 0 or 1 wins over the session. Other numbers are brought into range, 7 to
    // 1 and -5 to -1, and text that is no number reads as automatic.
    const struct {
        const char* stored;  // nullptr: none in the file
        const char* sessionType;
        const char* waylandDisplay;
        int value;
        bool on;
    } cases[] = {
        {nullptr, "x11", "", -1, false},
        {nullptr, "wayland", "", -1, true},
        {nullptr, "", "wayland-0", -1, true},
        {"0", "wayland", "wayland-0", 0, false},
        {"1", "x11", "", 1, true},
        {"7", "x11", "", 1, true},
        {"-5", "x11", "", -1, false},
        {"not a number", "x11", "", -1, false},
    };
    // The variables belong to the whole process, so their values are put back after the loop.
    const QByteArray oldType = qgetenv("XDG_SESSION_TYPE");
    const QByteArray oldDisplay = qgetenv("WAYLAND_DISPLAY");
    for (const auto& c : cases) {
        // The pass before saved its value, so the file has to go, or a row without a stored value
        // would read that one.
        QFile::remove(Folders::ConfigFile());
        if (c.stored) WriteVar("DesktopNotify", QString::fromLatin1(c.stored));
        qputenv("XDG_SESSION_TYPE", c.sessionType);
        qputenv("WAYLAND_DISPLAY", c.waylandDisplay);
        const CAppSettings s;
        EXPECT_EQ(s.GetDesktopNotify(), c.value) << (c.stored ? c.stored : "none") << " " << c.sessionType;
        EXPECT_EQ(s.IsDesktopNotifyOn(), c.on) << (c.stored ? c.stored : "none") << " " << c.sessionType;
        ASSERT_TRUE(s.Save());
        // The save stores the value in range, not the number that was read: 7 comes back as 1.
        EXPECT_EQ(CAppSettings().GetDesktopNotify(), c.value);
    }
    qputenv("XDG_SESSION_TYPE", oldType);
    qputenv("WAYLAND_DISPLAY", oldDisplay);
}

TEST_F(AppSettingsTest, LastSeenIsKeptWithTheWindowValuesNotInTheDataFiles) {
    // No file yet, so there is no last moment, and the invalid time says so.
    EXPECT_FALSE(CAppSettings().GetLastSeen().IsValid());  // a first run
    {
        CAppSettings s;
        s.SetLastSeen(COleDateTime(2027, 3, 10, 12, 34, 56));
        ASSERT_TRUE(s.SaveLastSeen());
    }
    // Saving the moment alone adds no other key to the group.
    EXPECT_EQ(KeysInFile(Folders::ConfigFile(), "Settings"), QStringList({"LastSeen"}));
    EXPECT_TRUE(ReadText(Folders::ConfigFile()).contains("LastSeen=\"2027-03-10T12:34:56\""))
        << ReadText(Folders::ConfigFile()).toStdString();
    CAppSettings back;
    EXPECT_EQ(back.GetLastSeen().Format("%Y-%m-%d %H:%M:%S"), "2027-03-10 12:34:56");
    // The full save writes it too, and keeps the window values beside it.
    SetWindowSettings({{QStringLiteral("ClockLeft"), 12}});
    // This object was loaded before ClockLeft was written, so its save must leave the newer value
    // in the file alone.
    back.SetLastSeen(COleDateTime(2027, 3, 11, 8, 0, 0));
    ASSERT_TRUE(back.Save());
    EXPECT_EQ(CAppSettings().GetLastSeen().Format("%Y-%m-%d %H:%M:%S"), "2027-03-11 08:00:00");
    EXPECT_EQ(GetWindowSetting("ClockLeft"), 12);
    // Damaged text reads as no moment at all.
    CSettingsStore st;
    // Text that is no date must give an invalid moment, the same answer as on a first run.
    st.SetString(CSettingsStore::Settings(), "LastSeen", "yesterday");
    ASSERT_TRUE(st.Save());
    EXPECT_FALSE(CAppSettings().GetLastSeen().IsValid());
}
