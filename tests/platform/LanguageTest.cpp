// The program's language as the desktop's environment chooses it: German where the desktop
// speaks German, the string table's English exactly everywhere else.

#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

// Failures show the texts.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct Desktop {
    const char* what;
    QMap<QString, QString> variables;
    QMap<QString, QString> expected;
};

const QMap<QString, QString> kEnglish = {
    {"translated", "no"},
    {"menu", "&About..."},
    {"box", "Do you really want to exit this programme?"},
    {"time", "15:31 - Mar 21,2002"},
    {"recurrence", "Every 2 months on the third Thursday"},
    {"yearly", "Yearly on December 28"},
    {"qt", "Cancel"},
};

const QMap<QString, QString> kGerman = {
    {"translated", "yes"},
    {"menu", "&Über..."},
    {"box", "Wollen Sie das Programm wirklich beenden?"},
    {"time", "15:31 - 21. Mär 2002"},
    {"date", "21.03.02"},
    {"recurrence", "Alle 2 Monate am dritten Donnerstag"},
    {"yearly", "Jährlich am 28. Dezember"},
    {"qt", "Abbrechen"},
};

QMap<QString, QString> With(QMap<QString, QString> lines, const QMap<QString, QString>& changes) {
    for (auto it = changes.begin(); it != changes.end(); ++it) lines[it.key()] = it.value();
    return lines;
}

// The probe's lines under the variables given, on top of an environment that names no language.
QMap<QString, QString> RunProbe(const QMap<QString, QString>& variables) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_TIME", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (auto it = variables.begin(); it != variables.end(); ++it) env.insert(it.key(), it.value());
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(ORLENTA_LANGUAGE_PROBE), QStringList());
    EXPECT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    QMap<QString, QString> lines;
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) lines.insert(line.left(equals), line.mid(equals + 1));
    }
    return lines;
}

TEST(LanguageTest, GermanDesktopsGetGermanAndEveryOtherTheTablesEnglish) {
    const Desktop desktops[] = {
        {"German", {{"LANG", "de_DE.UTF-8"}}, kGerman},
        {"German for everything", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}}, kGerman},
        // The words follow the messages' locale, the names of days and months the dates'.
        {"German messages, English dates",
         {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}},
         With(kGerman, {{"time", "15:31 - 21. Mar 2002"},
                        {"date", "3/21/02"},
                        {"recurrence", "Alle 2 Monate am dritten Thursday"},
                        {"yearly", "Jährlich am 28. December"}})},
        {"English", {{"LANG", "en_US.UTF-8"}}, With(kEnglish, {{"date", "3/21/02"}})},
        {"no language named", {}, With(kEnglish, {{"date", "21 Mar 2002"}})},
        // English first in the list of languages wins over a German locale: the names of the
        // days and months are the locale's, the words and their order the table's.
        {"English preferred on a German locale",
         {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en:de"}},
         With(kEnglish, {{"time", "15:31 - Mär 21,2002"},
                         {"date", "21.03.02"},
                         {"recurrence", "Every 2 months on the third Donnerstag"},
                         {"yearly", "Yearly on Dezember 28"}})},
        {"a language without a translation", {{"LANG", "fr_FR.UTF-8"}}, With(kEnglish, {{"date", "21/03/2002"}})},
    };
    for (const Desktop& d : desktops) {
        SCOPED_TRACE(d.what);
        const QMap<QString, QString> lines = RunProbe(d.variables);
        for (auto it = d.expected.begin(); it != d.expected.end(); ++it) {
            EXPECT_EQ(lines.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
}

}  // namespace
