// Where the program finds its shipped files and which file its autostart entry starts, for a
// program in an installed tree, a staged tree, the build folder or anywhere else.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

#include "Folders.h"
#include "TestEnv.h"

// Failures show paths as text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// These paths are compiled in as string macros by the build, and the tests compare them with the
// answers as exact text.
const QString kBuildDir = QStringLiteral(ORLENTA_TEST_BUILD_DIR);
const QString kSourceRes = QStringLiteral(ORLENTA_TEST_SOURCE_RES);
const QString kInstallShare = QStringLiteral(ORLENTA_TEST_INSTALL_SHARE);
const QString kProbe = QStringLiteral(ORLENTA_FOLDERS_PROBE);

class FoldersTest : public ::testing::Test {
protected:
    TempEnv env;

    // The variable overrides every other rule, so a value from the caller's shell would spoil the
    // expected folders. Clearing it again afterwards also covers a test that stopped early.
    void SetUp() override { unsetenv("ORLENTA_SHARE_DIR"); }
    void TearDown() override { unsetenv("ORLENTA_SHARE_DIR"); }

    QString Root() const { return QString::fromStdString(env.Root().string()); }

    // An install-like tree under the test folder: <tree>/bin and, when withShare, <tree>/share/orlenta
    // holding a help file.
    QString MakeTree(const QString& tree, bool withShare) const {
        const QString prefix = Root() + QLatin1Char('/') + tree;
        EXPECT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
        if (withShare) {
            EXPECT_TRUE(QDir().mkpath(prefix + QStringLiteral("/share/orlenta/help")));
            QFile help(prefix + QStringLiteral("/share/orlenta/help/index.html"));
            // Opening for writing creates the file; it stays empty, as only its place matters
            // here.
            EXPECT_TRUE(help.open(QIODevice::WriteOnly));
        }
        return prefix;
    }

    // Copies the probe to path the way dpkg installs a file: written beside it, then renamed over it.
    static void InstallProbe(const QString& path) {
        const QString temporary = path + QStringLiteral(".new");
        // QFile::copy refuses to overwrite, so a file left by an earlier run has to go first.
        QFile::remove(temporary);
        ASSERT_TRUE(QFile::copy(kProbe, temporary));
        ASSERT_TRUE(QFile::setPermissions(temporary, QFile::permissions(kProbe)));
        // rename() replaces an existing target in one step, even while that program runs, and the
        // running process keeps the old file. QFile::rename would fail when the target exists.
        ASSERT_EQ(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()), 0);
    }

    // The probe's "key=value" lines.
    static QMap<QString, QString> Report(QProcess& probe) {
        // A function that returns a value cannot use ASSERT, so a failure is only recorded here
        // and the report may come back empty.
        EXPECT_TRUE(probe.waitForFinished(30000));
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        QMap<QString, QString> report;
        for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
            // Cutting at the first equals sign keeps a path that contains another one whole. The
            // empty piece after the last newline has none and is skipped.
            const qsizetype eq = line.indexOf('=');
            if (eq > 0) report.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
        }
        return report;
    }

    static QMap<QString, QString> Run(const QString& program) {
        QProcess probe;
        probe.start(program, {});
        return Report(probe);
    }
};

}  // namespace

TEST_F(FoldersTest, ShareFolderDependsOnWhereTheProgramLies) {
    const QString installed = MakeTree(QStringLiteral("usr"), true);
    const QString bare = MakeTree(QStringLiteral("opt/orlenta"), false);
    // A build folder's sibling whose name merely starts with the build folder's name.
    const QString sibling = kBuildDir + QStringLiteral("-elsewhere/app/orlenta");
    const QString linkedBuild = Root() + QStringLiteral("/linked-build");
    // A program reached through this link must count as lying in the build folder, although the
    // text of its path does not begin with kBuildDir.
    ASSERT_TRUE(QFile::link(kBuildDir, linkedBuild));

    // MakeTree puts no program into bin, so for those trees the answer rests on the path and on
    // the share folder beside it.
    const struct {
        QString program;
        QString share;
    } cases[] = {
        {installed + QStringLiteral("/bin/orlenta"), installed + QStringLiteral("/share/orlenta")},
        {installed + QStringLiteral("/bin/../bin/orlenta"), installed + QStringLiteral("/share/orlenta")},
        {bare + QStringLiteral("/bin/orlenta"), kInstallShare},
        {kBuildDir + QStringLiteral("/app/orlenta"), kSourceRes},
        {kBuildDir + QStringLiteral("/tests/platform/deeper/orlenta"), kSourceRes},
        {linkedBuild + QStringLiteral("/app/orlenta"), kSourceRes},
        {sibling, kInstallShare},
        {QStringLiteral("/nonexistent/bin/orlenta"), kInstallShare},
        {QString(), kInstallShare},
    };
    for (const auto& c : cases) EXPECT_EQ(Folders::ShareDirFor(c.program), c.share) << c.program.toStdString();

    // The environment overrides every place; a relative value is ignored.
    setenv("ORLENTA_SHARE_DIR", (Root() + "/chosen/").toLocal8Bit().constData(), 1);
    // The slash at the end of the value is dropped. The folder was never created, so the override
    // holds without it existing.
    EXPECT_EQ(Folders::ShareDirFor(installed + QStringLiteral("/bin/orlenta")), Root() + "/chosen");
    EXPECT_EQ(Folders::ShareDirFor(kBuildDir + QStringLiteral("/app/orlenta")), Root() + "/chosen");
    setenv("ORLENTA_SHARE_DIR", "relative/share", 1);
    EXPECT_EQ(Folders::ShareDirFor(installed + QStringLiteral("/bin/orlenta")), installed + "/share/orlenta");
}

TEST_F(FoldersTest, ProgramCopiedIntoATreeFindsThatTreesFiles) {
    const QString staged = MakeTree(QStringLiteral("stage/usr"), true);
    const QString bare = MakeTree(QStringLiteral("bare"), false);
    const struct {
        QString program;
        QString share;
    } cases[] = {
        {staged + QStringLiteral("/bin/orlenta-probe"), staged + QStringLiteral("/share/orlenta")},
        {bare + QStringLiteral("/bin/orlenta-probe"), kInstallShare},
        {kProbe, kSourceRes},  // the build folder's own copy
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        // The build folder's probe is the source of the copies and already in place, so it is run
        // where it is.
        if (c.program != kProbe) InstallProbe(c.program);
        const auto report = Run(c.program);
        EXPECT_EQ(report.value("program"), c.program);
        EXPECT_EQ(report.value("name"), QFileInfo(c.program).fileName());
        EXPECT_EQ(report.value("share"), c.share);
        EXPECT_EQ(report.value("help"), c.share + QStringLiteral("/help/index.html"));
        // An installed copy starts itself at log-in; so does the build folder's.
        EXPECT_EQ(report.value("autostart"), c.program);
    }
}

// Linux reports the path of a running program with " (deleted)" added once its file has been
// removed or replaced. Neither the path nor the name, nor the autostart entry, may carry that
// suffix.
TEST_F(FoldersTest, ProgramReplacedWhileRunningKeepsItsPathAndName) {
    const QString prefix = MakeTree(QStringLiteral("usr"), true);
    const QString program = prefix + QStringLiteral("/bin/orlenta-probe");
    for (const bool replaced : {true, false}) {
        SCOPED_TRACE(replaced ? "replaced by an upgrade" : "removed");
        // Both rounds begin with a newly installed file, so the second does not depend on what the
        // first left behind.
        InstallProbe(program);
        QProcess probe;
        probe.start(program, {QStringLiteral("--wait")});
        // The file may only change once the probe is running. It then waits for a line on its
        // input, so it looks up its folders after the change.
        ASSERT_TRUE(probe.waitForStarted(30000));
        if (replaced) {
            InstallProbe(program);
        } else {
            ASSERT_TRUE(QFile::remove(program));
        }
        // The newline lets the waiting probe go on, and closing the channel tells it that no more
        // input follows.
        probe.write("\n");
        probe.closeWriteChannel();
        const auto report = Report(probe);
        EXPECT_EQ(report.value("program"), program);
        EXPECT_EQ(report.value("name"), QStringLiteral("orlenta-probe"));
        EXPECT_EQ(report.value("autostart"), program);
        EXPECT_EQ(report.value("share"), prefix + QStringLiteral("/share/orlenta"));
    }
}
