/*
 * Checks the platform layer from end to end: folder and sound lookup, the sound player, posted
 * application messages, the process list, clock conversions, interface texts and the settings
 * file. The tests share a fixture whose temporary environment supplies a root folder, and expected
 * paths are built from that root. Environment variables, the clock source and the installed sound
 * player belong to the whole process, so the tests undo their share folder, clock and player
 * overrides themselves. Messages travel through Qt's event queue, which a test drains by hand
 * before it looks at what arrived.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "AppMessages.h"
#include "Clock.h"
#include "ClockSeam.h"
#include "Folders.h"
#include "ProcessList.h"
#include "SettingsStore.h"
#include "SoundPlayer.h"
#include "Strings.h"
#include "TestEnv.h"
#include "UiStrings.h"

namespace {

class PlatformTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this is constructed before the test
    // body and destroyed after it.
    TempEnv env;

    // Makes the parent folders first, because QFile::open does not create them. ASSERT_TRUE needs
    // a function returning void, and its failure leaves this helper alone: the calling test
    // carries on.
    static void Touch(const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }
    QString Root() const { return QString::fromStdString(env.Root().string()); }
};

// Collects the application messages it receives.
class Receiver : public QObject {
public:
    struct Got {
        QEvent::Type type;
        quintptr wParam;
        qintptr lParam;
    };
    std::vector<Got> got;

protected:
    // Copies the payload out, because Qt deletes a posted event once it is delivered. The cast is
    // valid only after IsAppMessage has accepted the event. Order in the vector is order of
    // delivery.
    bool event(QEvent* e) override {
        if (IsAppMessage(e)) {
            const auto* m = static_cast<CAppMessageEvent*>(e);
            got.push_back({m->type(), m->WParam(), m->LParam()});
            return true;
        }
        // Other events still need the base class, which handles such things as timers and deferred
        // deletion.
        return QObject::event(e);
    }
};

}  // namespace

TEST_F(PlatformTest, FoldersFollowTheEnvironment) {
    EXPECT_EQ(Folders::DataDir(), Root() + "/data");
    unsetenv("ORLENTA_DATA_DIR");
    EXPECT_EQ(Folders::DataDir(), Root() + "/xdgdata/Orlenta");
    EXPECT_TRUE(QFileInfo(Root() + "/xdgdata/Orlenta").isDir());  // made on first use
    // The ini file takes its name from the running executable, so here the path ends in
    // orlenta_platform_tests.ini.
    EXPECT_EQ(Folders::ConfigFile(), Root() + "/config/Orlenta/" + Folders::ProgramName() + ".ini");
    EXPECT_EQ(Folders::ProgramName(), "orlenta_platform_tests");
    EXPECT_EQ(Folders::AutostartFile(), Root() + "/config/autostart/Orlenta.desktop");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: ignored
    EXPECT_EQ(Folders::ConfigHome(), QDir::homePath() + "/.config");

    // From the build folder the share folder is the source tree's res/.
    EXPECT_TRUE(QFileInfo(Folders::ShareDir() + "/StringTable.inc").isFile()) << Folders::ShareDir().toStdString();
    EXPECT_TRUE(QFileInfo(Folders::HelpFile()).isFile());
    setenv("ORLENTA_SHARE_DIR", (Root() + "/share").toLocal8Bit().constData(), 1);
    EXPECT_EQ(Folders::ShareDir(), Root() + "/share");
    // A share folder left set here would redirect the later tests that look up the shipped sounds.
    unsetenv("ORLENTA_SHARE_DIR");
}

// Both slash styles separate folders, whatever the platform, and the last component is kept. If
// that is empty, "." or "..", the result is empty: "a/.." leaves ".." and so gives "". Dots inside
// a longer name, as in "two..dots.wav", are untouched.
TEST_F(PlatformTest, SoundNamesAreReducedToPlainFileNames) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Chime.WAV", "Chime.WAV"},
        {"../../etc/passwd", "passwd"},
        {"..\\..\\Windows\\ding.wav", "ding.wav"},
        {"C:\\Program Files\\Kv\\Sound\\Sen.WAV", "Sen.WAV"},
        {"/usr/share/sounds/x.wav", "x.wav"},
        {"Sound/", ""},
        {"..", ""},
        {".", ""},
        {"a/..", ""},
        {"", ""},
        {"two..dots.wav", "two..dots.wav"},
        {"with space.wav", "with space.wav"},
    };
    for (const auto& c : cases) EXPECT_EQ(Folders::SafeSoundName(c.in), QString(c.out)) << c.in;
}

TEST_F(PlatformTest, SoundsFoundInDataFolderFirstInAnyCase) {
    setenv("ORLENTA_SHARE_DIR", (Root() + "/share").toLocal8Bit().constData(), 1);
    Touch(Root() + "/data/Sound/Mine.wav");
    Touch(Root() + "/data/Sound/Both.WAV");
    Touch(Root() + "/share/Sound/both.wav");
    Touch(Root() + "/share/Sound/Shipped.Wav");
    Touch(Root() + "/share/Sound/readme.txt");
    // Lies outside both Sound folders but does exist, so the empty results expected for it below
    // cannot be put down to a missing file.
    Touch(Root() + "/secret.wav");

    EXPECT_EQ(Folders::FindSound("Mine.wav"), Root() + "/data/Sound/Mine.wav");
    EXPECT_EQ(Folders::FindSound("MINE.WAV"), Root() + "/data/Sound/Mine.wav");
    EXPECT_EQ(Folders::FindSound("both.wav"), Root() + "/data/Sound/Both.WAV");  // data folder wins
    EXPECT_EQ(Folders::FindSound("shipped.wav"), Root() + "/share/Sound/Shipped.Wav");
    // Counted from data/Sound, "../../secret.wav" is exactly the file made above. Reduced to
    // "secret.wav", it matches nothing in either Sound folder.
    EXPECT_EQ(Folders::FindSound("../../secret.wav"), QString());
    EXPECT_EQ(Folders::FindSound(Root() + "/secret.wav"), QString());
    EXPECT_EQ(Folders::FindSound("Missing.wav"), QString());
    EXPECT_EQ(Folders::FindSound(""), QString());

    const QStringList list = Folders::SoundFiles();
    // The two spellings of "both" merge into one entry, shown as the data folder spells it, and
    // readme.txt is left out for its extension.
    EXPECT_EQ(list, QStringList({"Both.WAV", "Mine.wav", "Shipped.Wav"}));
    unsetenv("ORLENTA_SHARE_DIR");
}

TEST_F(PlatformTest, ShippedSoundsArePresent) {
    EXPECT_FALSE(Folders::FindSound("Chime.WAV").isEmpty());
    EXPECT_FALSE(Folders::FindSound("Sen.WAV").isEmpty());
    EXPECT_FALSE(Folders::FindSound("sen.wav").isEmpty());
}

TEST_F(PlatformTest, InstalledSoundPlayerReceivesEveryPlay) {
    ISoundPlayer* const real = &GetSoundPlayer();
    {
        CRecordingSoundPlayer fake;
        // Declared after the fake, so it is destroyed first and the fake is still alive while the
        // earlier player is put back.
        CScopedSoundPlayer guard(&fake);
        EXPECT_EQ(&GetSoundPlayer(), &fake);
        PlaySoundFile(QString("Chime.WAV"));
        // An empty name is passed on to the player, not dropped, which is why the recorded list
        // has "" in the middle.
        PlaySoundFile(std::string());
        PlaySoundFile(std::string("Sen.WAV"));
        EXPECT_EQ(fake.played, QStringList({"Chime.WAV", "", "Sen.WAV"}));
    }
    EXPECT_EQ(&GetSoundPlayer(), real);
    // The real player takes stops, unknown names and traversal quietly.
    PlaySoundFile(QString());
    PlaySoundFile(QString("No such sound.wav"));
    PlaySoundFile(QString("../../../etc/passwd"));
    PlaySoundFile(QString("Chime.WAV"));  // a real file, with or without an audio device
    PlaySoundFile(QString("Sen.WAV"));
    // Lets work queued by the plays above run before the last, empty request.
    QCoreApplication::processEvents();
    PlaySoundFile(QString());
}

TEST_F(PlatformTest, FourMessagesRegisteredUnderTheirNames) {
    const char* names[] = {"KAVROLE-EVENT-POP", "KAVROLE-INVALIDATE", "KAVROLE-EVENT_DEL", "KAVROLE-REFRESH"};
    const AppMessage messages[] = {AppMessage::EventPop, AppMessage::Invalidate, AppMessage::EventDel,
                                   AppMessage::Refresh};
    // A set drops duplicates, so a size of four at the end proves the four types distinct.
    QSet<int> types;
    // The count indexes both arrays above, so a new message needs an entry in each, at the same
    // position.
    for (int i = 0; i < kAppMessageCount; ++i) {
        EXPECT_STREQ(AppMessageName(messages[i]), names[i]);
        const QEvent::Type t = AppMessageType(messages[i]);
        EXPECT_GE(t, QEvent::User);
        EXPECT_LE(t, QEvent::MaxUser);
        EXPECT_EQ(AppMessageType(QString(names[i])), t);
        types.insert(t);
    }
    EXPECT_EQ(types.size(), 4);
    // The lookup is exact: the pop message is spelled with a hyphen and the delete message with an
    // underscore, and swapping one for the other finds nothing.
    EXPECT_EQ(AppMessageType(QString("KAVROLE-EVENT_POP")), QEvent::None);
    EXPECT_EQ(AppMessageType(QString("kavrole-refresh")), QEvent::None);
}

TEST_F(PlatformTest, MessagesArePostedNotSent) {
    Receiver r;
    EXPECT_TRUE(PostAppMessage(&r, AppMessage::EventPop, 42));
    EXPECT_TRUE(PostAppMessage(&r, QString("KAVROLE-REFRESH"), 1, 7));
    EXPECT_FALSE(PostAppMessage(&r, QString("KAVROLE-NOPE"), 1));
    EXPECT_FALSE(PostAppMessage(nullptr, AppMessage::Invalidate, 1));
    EXPECT_TRUE(r.got.empty());  // queued until the loop runs
    // Posting from another thread is allowed by Qt. Joining before the queue is drained fixes this
    // message as the third and keeps the captured receiver alive for the worker.
    std::thread worker([&r] { PostAppMessage(&r, AppMessage::EventDel, 0xFFFFFFFFu); });
    worker.join();
    QCoreApplication::sendPostedEvents(&r);
    // Five posts were tried on this thread and the worker, and the unknown name and the null
    // receiver queued nothing, which leaves three.
    ASSERT_EQ(r.got.size(), 3u);
    EXPECT_EQ(r.got[0].type, AppMessageType(AppMessage::EventPop));
    EXPECT_EQ(r.got[0].wParam, 42u);
    EXPECT_EQ(r.got[0].lParam, 0);
    EXPECT_EQ(r.got[1].type, AppMessageType(AppMessage::Refresh));
    EXPECT_EQ(r.got[1].wParam, 1u);
    EXPECT_EQ(r.got[1].lParam, 7);
    EXPECT_EQ(r.got[2].type, AppMessageType(AppMessage::EventDel));
    EXPECT_EQ(r.got[2].wParam, 0xFFFFFFFFu);
    // Starts as a different message, so the check below shows that IsAppMessage really wrote the
    // result.
    AppMessage which = AppMessage::EventPop;
    CAppMessageEvent e(AppMessageType(AppMessage::Invalidate), 5, 0);
    EXPECT_TRUE(IsAppMessage(&e, &which));
    EXPECT_EQ(which, AppMessage::Invalidate);
    QEvent other(QEvent::Timer);
    EXPECT_FALSE(IsAppMessage(&other));
}

TEST_F(PlatformTest, ProcessListCountsOurselves) {
    // This name has 22 characters, more than the 15 that Linux keeps in a process's comm entry, so
    // a name cut to that length would fail here.
    EXPECT_EQ(ProcessList::OwnName(), "orlenta_platform_tests");
    EXPECT_EQ(ProcessList::ExecutableName(getpid()), ProcessList::OwnName());
    // A lower bound, since other copies of the test program may be running at the same moment.
    EXPECT_GE(ProcessList::CountRunningCopies(), 1);
    EXPECT_EQ(ProcessList::CountNamed("no-such-program-here"), 0);
    EXPECT_EQ(ProcessList::CountNamed("ORLENTA_ENGINE_TESTS"), 0);  // case-sensitive
    EXPECT_EQ(ProcessList::ExecutableName(-1), "");
}

TEST_F(PlatformTest, ClockSeamFollowsTheModelClock) {
    Clock::SetSource([] { return COleDateTime(2002, 1, 21, 15, 31, 23); });
    EXPECT_EQ(ClockSeam::Now(), QDateTime(QDate(2002, 1, 21), QTime(15, 31, 23)));
    // The source outlasts the test, so the fixed time has to be removed here.
    Clock::SetSource(nullptr);

    // Two seconds before the year ends, so a small rounding or time zone slip would show up as a
    // different date.
    const COleDateTime t(1999, 12, 31, 23, 59, 58);
    EXPECT_EQ(ClockSeam::FromQDateTime(ClockSeam::ToQDateTime(t)), t);
    EXPECT_EQ(ClockSeam::ToQDate(t), QDate(1999, 12, 31));
    EXPECT_EQ(ClockSeam::ToQTime(t), QTime(23, 59, 58));
    EXPECT_EQ(ClockSeam::FromQDate(QDate(1899, 12, 30)), COleDateTime());  // the zero date
    COleDateTime bad;
    // Invalid dates must stay invalid in both directions, not turn into some real day.
    bad.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(ClockSeam::ToQDateTime(bad).isValid());
    EXPECT_FALSE(ClockSeam::FromQDateTime(QDateTime()).IsValid());
}

TEST_F(PlatformTest, UiStringsReadTheTable) {
    EXPECT_EQ(UiStrings::Load(IDS_PRODUCT), QString("Orlenta"));
    EXPECT_EQ(UiStrings::Load(StringId(1)), QString());
    EXPECT_EQ(UiStrings::Format(IDS_FILE_NOT_FOUND, "Evnt.est"), QString("Evnt.est was not found."));
    EXPECT_EQ(UiStrings::FormatDateTime(COleDateTime(2002, 1, 21, 15, 31, 23), "%Y-%m-%d %H:%M"),
              QString("2002-01-21 15:31"));
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(UiStrings::FormatDateTime(bad, QString("%Y")), QString());
}

TEST_F(PlatformTest, SettingsStoreKeepsOrderAndEscapesForQSettings) {
    const QString path = Root() + "/config/t.ini";
    // Each value strains the ini syntax in its own way: separators, edge spaces, quotes and
    // backslashes, the @ prefix QSettings uses for encoded variants, control characters, non-ASCII
    // text and the empty string.
    const QStringList values = {"plain",       "a, b; c = d",      "  edge spaces  ", "quote \" and \\ back",
                                "@Variant(x)", "line\nbreak\ttab", "Ümlaut ✓",        ""};
    {
        CSettingsStore s(path);
        s.SetInt("Var", "Zed", 1);
        for (int i = 0; i < values.size(); ++i) s.SetString("Var", QString("S%1").arg(i), values[i]);
        s.SetInt("Var", "Neg", -3200);
        // Goes to another section, so the key list of "Var" checked below must not contain it.
        s.SetInt("Settings", "ClockLeft", 7);
        s.SetInt("Var", "Zed", 2);  // keeps its place
        ASSERT_TRUE(s.Save());
    }
    // A second store on the same path has to get its values from the saved file, not from the
    // first one's memory.
    const CSettingsStore back(path);
    QStringList expectedKeys = {"Zed"};
    for (int i = 0; i < values.size(); ++i) expectedKeys.append(QString("S%1").arg(i));
    expectedKeys.append("Neg");
    EXPECT_EQ(back.Keys("Var"), expectedKeys);
    EXPECT_EQ(back.GetInt("Var", "Zed", 0), 2);
    EXPECT_EQ(back.GetInt("var", "zed", 0), 2);  // names ignore letter case, like the registry
    EXPECT_EQ(back.GetInt("Var", "Neg", 0), -3200);
    EXPECT_EQ(back.GetInt("Settings", "ClockLeft", 0), 7);
    EXPECT_EQ(back.GetInt("Settings", "Missing", 11), 11);
    EXPECT_EQ(back.GetInt("Var", "S0", 11), 11);  // not a number
    QSettings qs(path, QSettings::IniFormat);
    for (int i = 0; i < values.size(); ++i) {
        const QString key = QString("S%1").arg(i);
        // The fallback "?" equals none of the values, so a lost key cannot pass for the stored
        // empty string.
        EXPECT_EQ(back.GetString("Var", key, "?"), values[i]) << i;
        // QSettings splits an unquoted value at its commas into a list, whose toString() is empty,
        // so "a, b; c = d" passes only if it was saved quoted.
        EXPECT_EQ(qs.value("Var/" + key).toString(), values[i]) << i;
    }
    EXPECT_EQ(qs.value("Var/Neg").toInt(), -3200);
}

TEST_F(PlatformTest, SettingsStoreReadsWhatQSettingsWrites) {
    const QString path = Root() + "/config/q.ini";
    {
        QSettings qs(path, QSettings::IniFormat);
        qs.setValue("Var/FaceName", "Liberation Sans");
        qs.setValue("Var/TimeFormat", "hh:nn:ss - m dd,yyyy");
        qs.setValue("Var/Height", -14);
        qs.setValue("Var/Back", "C:\\Sounds\\x.wav");
        qs.setValue("Settings/ViewType", 3);
    }
    const CSettingsStore s(path);
    EXPECT_EQ(s.GetString("Var", "FaceName", ""), QString("Liberation Sans"));
    EXPECT_EQ(s.GetString("Var", "TimeFormat", ""), QString("hh:nn:ss - m dd,yyyy"));
    EXPECT_EQ(s.GetString("Var", "Back", ""), QString("C:\\Sounds\\x.wav"));
    EXPECT_EQ(s.GetInt("Var", "Height", 0), -14);
    EXPECT_EQ(s.GetInt("Settings", "ViewType", 0), 3);
}

TEST_F(PlatformTest, SettingsStoreReportsAFailedSave) {
    const QString blocker = Root() + "/config/blocker";
    Touch(blocker);
    // A regular file as parent makes the failure independent of permissions, so it also occurs
    // when the tests run as root.
    CSettingsStore s(blocker + "/inner/x.ini");  // its folder cannot be made under a file
    s.SetInt("Var", "Run", 1);
    EXPECT_FALSE(s.Save());
}
