#pragma once
// The settings file: an INI file with the groups [Var] and [Settings] in the syntax of QSettings'
// IniFormat (QSettings reads it), written by us so that keys keep the order they were written in.
// An instance is a snapshot: it reads the file when made and writes it back on Save(); make one
// per read or write round rather than keeping it.

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class CSettingsStore {
public:
    // Larger files are no settings of ours: they are not read at all.
    static constexpr qint64 kMaxFileSize = 1024 * 1024;

    // Reads path (empty: Folders::ConfigFile()); a missing or unreadable file reads as empty. A
    // file larger than kMaxFileSize or one that is not a regular file (a FIFO, a device, a
    // folder) reads as empty too, and the user is told once, with its path.
    explicit CSettingsStore(const QString& path = QString());

    const QString& Path() const { return m_path; }

    bool Contains(const QString& section, const QString& key) const;
    // The stored value, or def when it is missing or (for ints) not a number.
    int GetInt(const QString& section, const QString& key, int def) const;
    QString GetString(const QString& section, const QString& key, const QString& def) const;

    // A key already present keeps its place; a new one goes to the end of its section.
    void SetInt(const QString& section, const QString& key, long long value);
    void SetString(const QString& section, const QString& key, const QString& value);
    void Remove(const QString& section, const QString& key);
    QStringList Keys(const QString& section) const;

    // Writes the file atomically (temporary file, flush, rename), creating its folder, as the data
    // files are written (AtomicFile::Save). A symbolic link is written through, to its target;
    // anything else that is not a regular file is never replaced. A failure is reported through
    // the message sink (once until a save of the file succeeds again) and leaves the old file
    // whole. After a successful save, the temporaries that interrupted saves left beside the file
    // are removed, however recent: a save in progress holds a lock on its own.
    bool Save();

    // The two groups the program uses.
    static QString Var() { return QStringLiteral("Var"); }
    static QString Settings() { return QStringLiteral("Settings"); }

private:
    struct Entry {
        QString key;
        QString text;  // the value as written in the file, escaped
        bool removed = false;
    };
    // Names are looked up through hashes of their case-folded form, so reading a file and every
    // lookup take time linear in the file's size, however many keys it holds.
    struct Section {
        QString name;
        std::vector<Entry> entries;
        QHash<QString, size_t> index;  // folded key -> entries position
    };

    const Section* FindSection(const QString& section) const;
    Section& SectionFor(const QString& section);
    const Entry* Find(const QString& section, const QString& key) const;
    void SetText(const QString& section, const QString& key, const QString& text);
    void Parse(const QByteArray& bytes);

    QString m_path;
    std::vector<Section> m_sections;
    QHash<QString, size_t> m_sectionIndex;  // folded name -> m_sections position
};
