// The settings file under hostile conditions: huge files, files that are no files, saves that fail
// or were interrupted, links.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SettingsStore.h"
#include "TestEnv.h"
#include "store/MessageCapture.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    TempEnv env;
    MessageCapture messages;

    QString Config(const QString& name) const {
        return QString::fromStdString((env.Root() / "config").string()) + QLatin1Char('/') + name;
    }
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Age(const QString& path, int seconds) {
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        const struct timespec times[2] = {{st.st_atime - seconds, 0}, {st.st_mtime - seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    bool Told(const QString& part) const {
        for (const std::string& text : messages.Texts()) {
            if (QString::fromStdString(text).contains(part)) return true;
        }
        return false;
    }
    std::string AllTold() const {
        std::string all;
        for (const std::string& text : messages.Texts()) all += text + "\n";
        return all;
    }
};

}  // namespace

TEST_F(SettingsStoreTest, ManyKeysReadOnceWithTheLastOfDuplicatesWinningInAnyLetterCase) {
    // Tens of thousands of keys, with duplicates and repeated sections, as a hostile or corrupted
    // file would have them: every lookup still finds the last value written.
    const QString path = Config(QStringLiteral("many.ini"));
    QByteArray text = "[Var]\n";
    const int count = 40000;
    for (int i = 0; i < count; ++i) text += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    text += "[Settings]\nClockLeft=5\n[var]\n";
    for (int i = 0; i < count; i += 1000) text += "KEY" + QByteArray::number(i) + "=-" + QByteArray::number(i) + "\n";
    text += "\r\n; a comment=1\r\n[SETTINGS]\r\nclockleft=7\r\n";
    Write(path, text);

    CSettingsStore s(path);
    EXPECT_EQ(s.Keys(QStringLiteral("Var")).size(), count);
    EXPECT_EQ(s.Keys(QStringLiteral("Var")).front(), QStringLiteral("Key0"));
    for (int i : {0, 1, 999, 1000, 20000, 39999}) {
        const int expected = i % 1000 == 0 ? -i : i;
        EXPECT_EQ(s.GetInt(QStringLiteral("Var"), QStringLiteral("key%1").arg(i), 1), expected) << i;
    }
    EXPECT_EQ(s.GetInt(QStringLiteral("settings"), QStringLiteral("ClockLeft"), 0), 7);
    EXPECT_FALSE(s.Contains(QStringLiteral("Var"), QStringLiteral("; a comment")));
    EXPECT_TRUE(messages.Texts().empty()) << AllTold();

    // Removing every key and setting them again keeps one of each, in the order set.
    for (int i = 0; i < count; ++i) s.Remove(QStringLiteral("Var"), QStringLiteral("Key%1").arg(i));
    EXPECT_TRUE(s.Keys(QStringLiteral("Var")).isEmpty());
    EXPECT_FALSE(s.Contains(QStringLiteral("Var"), QStringLiteral("Key5")));
    s.SetInt(QStringLiteral("Var"), QStringLiteral("key5"), 55);
    s.SetInt(QStringLiteral("Var"), QStringLiteral("Key4"), 44);
    s.SetInt(QStringLiteral("Var"), QStringLiteral("KEY5"), 56);
    ASSERT_TRUE(s.Save());
    const CSettingsStore back(path);
    EXPECT_EQ(back.Keys(QStringLiteral("Var")), (QStringList{QStringLiteral("key5"), QStringLiteral("Key4")}));
    EXPECT_EQ(back.GetInt(QStringLiteral("Var"), QStringLiteral("Key5"), 0), 56);
    EXPECT_EQ(back.Keys(QStringLiteral("Settings")), QStringList{QStringLiteral("ClockLeft")});
}

TEST_F(SettingsStoreTest, AFileOverOneMegabyteIsIgnoredWithOneMessageNamingIt) {
    const struct {
        const char* name;
        qint64 size;
        bool read;
    } cases[] = {
        {"exact.ini", CSettingsStore::kMaxFileSize, true},
        {"over.ini", CSettingsStore::kMaxFileSize + 1, false},
        {"huge.ini", 8 * CSettingsStore::kMaxFileSize, false},
    };
    for (const auto& c : cases) {
        messages.Clear();
        const QString path = Config(QString::fromLatin1(c.name));
        QByteArray text = "[Var]\nRun=0\n;";
        text += QByteArray(c.size - text.size() - 1, 'x') + "\n";
        ASSERT_EQ(text.size(), c.size);
        Write(path, text);

        for (int round = 0; round < 3; ++round) {
            const CSettingsStore s(path);
            EXPECT_EQ(s.GetInt(QStringLiteral("Var"), QStringLiteral("Run"), 1), c.read ? 0 : 1) << c.name;
        }
        if (c.read) {
            EXPECT_TRUE(messages.Texts().empty()) << c.name << ": " << AllTold();
        } else {
            ASSERT_EQ(messages.Count(), 1u) << c.name << ": " << AllTold();  // told once, not at every read
            EXPECT_TRUE(Told(path + QStringLiteral(" is larger than 1 MB"))) << AllTold();
        }
    }
}

TEST_F(SettingsStoreTest, WhatIsNoRegularFileIsNeitherReadNorSavedOver) {
    const QString fifo = Config(QStringLiteral("fifo.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = Config(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir().mkpath(folder));

    for (const QString& path : {fifo, folder}) {
        messages.Clear();
        // A FIFO without a writer would block an ordinary open for ever: read it aside, so that a
        // fault fails the test instead of hanging it.
        auto reading = std::async(std::launch::async, [path] {
            const CSettingsStore s(path);
            return s.Keys(QStringLiteral("Var")).size();
        });
        if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            FAIL() << "reading " << path.toStdString() << " blocked";
        }
        EXPECT_EQ(reading.get(), 0);
        EXPECT_TRUE(Told(path + QStringLiteral(" is not a regular file"))) << AllTold();

        CSettingsStore s(path);
        s.SetInt(QStringLiteral("Var"), QStringLiteral("Run"), 1);
        EXPECT_FALSE(s.Save());
        EXPECT_TRUE(Told(path + QStringLiteral(" is not a regular file, so it was not saved over"))) << AllTold();
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_TRUE(path == fifo ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode)) << path.toStdString();
    }
    // Nothing was left beside them.
    const QStringList left =
        QDir(Config(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_EQ(left.join(QLatin1Char(' ')).toStdString(), "fifo.ini folder.ini");
}

TEST_F(SettingsStoreTest, AFailedSaveIsReportedOnceUntilASaveSucceedsAgain) {
    // A file where the settings folder should be: the folder cannot be made.
    const QString blocker = Config(QStringLiteral("blocker"));
    Write(blocker, "x");
    const QString path = blocker + QStringLiteral("/inner/x.ini");
    CSettingsStore s(path);
    s.SetInt(QStringLiteral("Var"), QStringLiteral("Run"), 1);
    EXPECT_FALSE(s.Save());
    EXPECT_FALSE(s.Save());
    ASSERT_EQ(messages.Count(), 1u) << AllTold();
    EXPECT_TRUE(Told(path + QStringLiteral(" could not be saved: "))) << AllTold();

    ASSERT_TRUE(QFile::remove(blocker));
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(messages.Count(), 1u);
    ASSERT_TRUE(QDir(blocker).removeRecursively());
    Write(blocker, "x");
    EXPECT_FALSE(s.Save());  // failing anew after a success is told anew
    EXPECT_EQ(messages.Count(), 2u) << AllTold();
}

TEST_F(SettingsStoreTest, ASuccessfulSaveRemovesTheTemporariesOfInterruptedSavesOfItsOwnFileOnly) {
    const QString path = Config(QStringLiteral("orlenta.ini"));
    Write(path, "[Var]\nRun=0\n");
    // Ours, however recent: a save in progress holds a lock on its temporary, and an interrupted
    // one holds none. Earlier versions named them without the leading dot.
    const QStringList stale = {QStringLiteral(".orlenta.ini.AbCdEf"), QStringLiteral(".orlenta.ini.fresh1"),
                               QStringLiteral("orlenta.ini.AbCdEf"),  QStringLiteral("orlenta.ini.x1Y2z3"),
                               QStringLiteral("orlenta.ini.000000"),  QStringLiteral("orlenta.ini.fresh2")};
    const QStringList kept = {
        QStringLiteral(".orlenta.ini.Held12"),  // a save in progress
        QStringLiteral("orlenta.ini.bak"),      QStringLiteral("orlenta.ini.ABCDEFG"),
        QStringLiteral("orlenta.ini.AB-DEF"),   QStringLiteral("orlenta.ini.AbCdEf.old"),
        QStringLiteral("other.ini.AbCdEf"),     QStringLiteral(".other.ini.AbCdEf"),
        QStringLiteral("xorlenta.ini.AbCdEf"),  QStringLiteral("orlenta.iniXAbCdEf"),
        QStringLiteral("..orlenta.ini.AbCdEf"), QStringLiteral("orlenta.ini.linkto"),
        QStringLiteral("orlenta.ini.folder"),
    };
    for (const QString& name : stale + kept) {
        if (name == QStringLiteral("orlenta.ini.linkto")) {
            ASSERT_TRUE(QFile::link(Config(QStringLiteral("other.ini.AbCdEf")), Config(name)));
        } else if (name == QStringLiteral("orlenta.ini.folder")) {
            ASSERT_TRUE(QDir().mkpath(Config(name)));
        } else {
            Write(Config(name), "partial");
        }
        if (!name.contains(QStringLiteral("fresh"))) Age(Config(name), 3600);
    }
    // The lock of another open file, as another process's save would hold it.
    const int held = ::open(QFile::encodeName(Config(QStringLiteral(".orlenta.ini.Held12"))).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    // A save that fails removes nothing.
    const QString fifoPath = Config(QStringLiteral("fifo.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoPath).constData(), 0600), 0);
    Write(Config(QStringLiteral(".fifo.ini.AbCdEf")), "partial");
    CSettingsStore refused(fifoPath);
    EXPECT_FALSE(refused.Save());
    EXPECT_TRUE(QFileInfo::exists(Config(QStringLiteral(".fifo.ini.AbCdEf"))));

    CSettingsStore s(path);
    s.SetInt(QStringLiteral("Var"), QStringLiteral("Run"), 1);
    ASSERT_TRUE(s.Save());
    for (const QString& name : stale) EXPECT_FALSE(QFileInfo::exists(Config(name))) << name.toStdString();
    for (const QString& name : kept) {
        EXPECT_TRUE(QFileInfo::exists(Config(name)) || QFileInfo(Config(name)).isSymLink()) << name.toStdString();
    }
    EXPECT_EQ(CSettingsStore(path).GetInt(QStringLiteral("Var"), QStringLiteral("Run"), 0), 1);
    ::close(held);
}

TEST_F(SettingsStoreTest, SavesKilledHalfwayLeaveNothingBehindOnceTheNextSaveIsMade) {
    const QString path = Config(QStringLiteral("orlenta.ini"));
    Write(path, "[Var]\nRun=0\n");
    const auto others = [this] {
        QStringList names =
            QDir(Config(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("orlenta.ini"));
        return names;
    };
    constexpr int kKills = 5;
    for (int i = 0; i < kKills; ++i) {
        // The file size limit kills the saving process in the middle of writing its temporary
        // file, as a kill or a power cut would.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            struct rlimit limit {};
            ::setrlimit(RLIMIT_CORE, &limit);
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 64;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            CSettingsStore s(path);
            s.SetString(QStringLiteral("Var"), QStringLiteral("Note"), QString(4096, QLatin1Char('n')));
            s.Save();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    }
    ASSERT_EQ(others().size(), kKills) << others().join(QLatin1Char(' ')).toStdString();

    CSettingsStore s(path);
    s.SetInt(QStringLiteral("Var"), QStringLiteral("Run"), 1);
    ASSERT_TRUE(s.Save());
    EXPECT_TRUE(others().isEmpty()) << others().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(CSettingsStore(path).GetInt(QStringLiteral("Var"), QStringLiteral("Run"), 0), 1);
}

TEST_F(SettingsStoreTest, ALinkedFileIsSavedThroughTheLinkWithItsModeKept) {
    const QString real = QString::fromStdString((env.Root() / "dotfiles").string()) + QStringLiteral("/orlenta.ini");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(real).absolutePath()));
    Write(real, "[Var]\nRun=0\n");
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    const QString link = Config(QStringLiteral("orlenta.ini"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../dotfiles/orlenta.ini"), link));  // relative, as dotfile tools make them

    CSettingsStore s(link);
    EXPECT_EQ(s.GetInt(QStringLiteral("Var"), QStringLiteral("Run"), 1), 0);
    s.SetInt(QStringLiteral("Var"), QStringLiteral("Run"), 1);
    ASSERT_TRUE(s.Save());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(Read(real).contains("Run=1"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(messages.Texts().empty()) << AllTold();
}
