// The translation files against the string table: the template that the build makes lists every
// text of the table, and the German translation says each of them while keeping what the program
// reads out of a text (its arguments, slots, date codes, key names, lines and mnemonic).

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

#include "Strings.h"

namespace {

struct Message {
    QString translation;
    bool finished = false;
};

// A message is known by its English text and, where it has one, its place.
using Key = QPair<QString, QString>;

Key KeyOf(const Strings::Entry& e) {
    return {QString::fromUtf8(e.text), e.place ? QString::fromUtf8(e.place) : QString()};
}

QString Shown(const Key& key) { return key.first + (key.second.isEmpty() ? QString() : " [" + key.second + "]"); }

QMap<Key, Message> ReadTs(const QString& path) {
    QMap<Key, Message> messages;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    Key key;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("message")) {
            key = Key();
            message = Message();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("source")) {
            key.first = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("comment")) {
            key.second = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            message.finished = type.isEmpty();
            message.translation = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            EXPECT_FALSE(messages.contains(key)) << "twice: " << Shown(key).toStdString();
            messages.insert(key, message);
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

QStringList All(const QString& text, const char* pattern) {
    QStringList found;
    auto it = QRegularExpression(QString::fromLatin1(pattern)).globalMatch(text);
    while (it.hasNext()) found << it.next().captured(0);
    return found;
}

QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}

// The codes of a strftime pattern; the hour may change between the 12- and the 24-hour clock.
QStringList DateCodes(const QString& text) {
    return Sorted(All(text, "%[aAbBdHIMSY]").replaceInStrings(QStringLiteral("%I"), QStringLiteral("%H")));
}

bool IsDatePattern(const QString& text) { return !All(text, "%[aAbBHIMSY]").isEmpty(); }

int Mnemonics(QString text) { return text.remove(QStringLiteral("&&")).count(QLatin1Char('&')); }

QString AfterTab(const QString& text) {
    return text.contains(QLatin1Char('\t')) ? text.section(QLatin1Char('\t'), 1) : QString();
}

QString EdgeSpaces(const QString& text) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(\\s*).*?(\\s*)$"), QRegularExpression::DotMatchesEverythingOption)
            .match(text);
    return m.captured(1) + QLatin1Char('|') + m.captured(2);
}

TEST(TranslationFilesTest, TheBuiltTemplateListsEveryTextOfTheTableAndNothingElse) {
    const QMap<Key, Message> messages = ReadTs(QStringLiteral(ORLENTA_TRANSLATION_TEMPLATE));
    QSet<Key> table;
    for (const Strings::Entry& e : Strings::Table()) {
        table.insert(KeyOf(e));
        EXPECT_TRUE(messages.contains(KeyOf(e))) << e.name << ": " << e.text;
    }
    for (auto it = messages.begin(); it != messages.end(); ++it) {
        EXPECT_TRUE(table.contains(it.key())) << "not in the table: " << Shown(it.key()).toStdString();
        EXPECT_TRUE(it.value().translation.isEmpty()) << Shown(it.key()).toStdString();
    }
}

TEST(TranslationFilesTest, GermanSaysEveryTextAndKeepsWhatTheProgramReadsOutOfIt) {
    const QMap<Key, Message> german = ReadTs(QStringLiteral(ORLENTA_GERMAN_TS));
    for (const Strings::Entry& e : Strings::Table()) {
        SCOPED_TRACE(std::string(e.name) + ": " + e.text);
        ASSERT_TRUE(german.contains(KeyOf(e)));
        const Message& m = german.value(KeyOf(e));
        const QString english = QString::fromUtf8(e.text);
        const QString text = m.translation;
        EXPECT_TRUE(m.finished);
        EXPECT_FALSE(text.isEmpty());
        // "%1" and "%2" may change places; "%d" and "%s" are filled in order.
        EXPECT_EQ(Sorted(All(text, "%[12]")), Sorted(All(english, "%[12]")));
        if (IsDatePattern(english)) {
            EXPECT_EQ(DateCodes(text), DateCodes(english));
        } else {
            EXPECT_EQ(All(text, "%[ds]"), All(english, "%[ds]"));
        }
        // The key after a tab is the command's shortcut, read as it is written.
        EXPECT_EQ(AfterTab(text), AfterTab(english));
        // A prompt's lines are its status-bar text and its button's.
        EXPECT_EQ(text.count(QLatin1Char('\n')), english.count(QLatin1Char('\n')));
        EXPECT_EQ(Mnemonics(text), Mnemonics(english));
        // Texts are joined to others as they stand ("At " and the time).
        EXPECT_EQ(EdgeSpaces(text), EdgeSpaces(english));
    }
}

}  // namespace
