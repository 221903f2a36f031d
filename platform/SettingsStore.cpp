#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "Folders.h"
#include "MessageSink.h"
#include "Strings.h"

namespace {

// Section and key names ignore letter case, like the registry's.
QString Fold(const QString& name) { return name.toCaseFolded(); }

// Each problem with a file is told once, and again only after the file was fine in between, so
// the many reads and writes of one run do not repeat the same box.
class CReportedProblems {
public:
    void Report(const QString& key, const std::string& text, MessageSink::Icon icon) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_told.find(key);
            if (it != m_told.end() && it->second == text) return;
            m_told[key] = text;
        }
        MessageSink::Show(text, icon);
    }
    void Forget(const QString& key) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_told.erase(key);
    }

private:
    std::mutex m_mutex;
    std::map<QString, std::string> m_told;
};

CReportedProblems& Problems() {
    static CReportedProblems problems;
    return problems;
}

QString ReadKey(const QString& path) { return QStringLiteral("read:") + path; }
QString SaveKey(const QString& path) { return QStringLiteral("save:") + path; }

std::string Utf8(const QString& s) { return s.toStdString(); }

// Opens without blocking (a FIFO would wait for a writer for ever) and reads only a regular
// file of at most maxSize bytes. False when there is nothing to read, reporting what the user
// must know: a missing or unreadable file is just no settings yet.
bool ReadSettingsFile(const QString& path, qint64 maxSize, QByteArray& bytes) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) return false;
    const auto refuse = [&path](StringId id) {
        Problems().Report(ReadKey(path), Strings::Format(id, Utf8(path)), MessageSink::Icon::warning);
        return false;
    };
    if (!S_ISREG(st.st_mode)) return refuse(IDS_SETTINGS_NOT_REGULAR);
    if (st.st_size > maxSize) return refuse(IDS_SETTINGS_TOO_LARGE);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    // Checked again on what was opened: the name may have been replaced in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(IDS_SETTINGS_NOT_REGULAR);
    }
    bytes.resize(static_cast<qsizetype>(maxSize) + 1);
    qsizetype size = 0;
    while (size < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + size, static_cast<size_t>(bytes.size() - size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        size += n;
    }
    ::close(fd);
    bytes.resize(size);
    if (size > maxSize) {  // it grew after the size check
        bytes.clear();
        return refuse(IDS_SETTINGS_TOO_LARGE);
    }
    Problems().Forget(ReadKey(path));
    return true;
}

// Earlier versions of the program named the settings file's temporaries "<name>.XXXXXX", without
// the leading dot; one killed while saving left such a file behind, ours to remove as well.
const std::string kEarlierTemporaryPrefix;

// Strings are always written quoted, so commas, semicolons and edge spaces need no other care.
QString Escape(const QString& value) {
    QString out;
    out.reserve(value.size() + 4);
    out += QLatin1Char('"');
    // A leading '@' would make QSettings read the value as a typed variant; it doubles it.
    if (value.startsWith(QLatin1Char('@'))) out += QLatin1Char('@');
    for (const QChar c : value) {
        switch (c.unicode()) {
            case '\\':
                out += QLatin1String("\\\\");
                break;
            case '"':
                out += QLatin1String("\\\"");
                break;
            case '\n':
                out += QLatin1String("\\n");
                break;
            case '\r':
                out += QLatin1String("\\r");
                break;
            case '\t':
                out += QLatin1String("\\t");
                break;
            default:
                out += c;
                break;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Reads what Escape writes and what QSettings writes for plain numbers and strings.
QString Unescape(const QString& text) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar n = text[++i];
            switch (n.unicode()) {
                case 'n':
                    out += QLatin1Char('\n');
                    break;
                case 'r':
                    out += QLatin1Char('\r');
                    break;
                case 't':
                    out += QLatin1Char('\t');
                    break;
                case 'a':
                    out += QLatin1Char('\a');
                    break;
                case 'b':
                    out += QLatin1Char('\b');
                    break;
                case 'f':
                    out += QLatin1Char('\f');
                    break;
                case 'v':
                    out += QLatin1Char('\v');
                    break;
                default:
                    out += n;
                    break;  // \\ \" \' \? and anything unknown
            }
            continue;
        }
        out += c;
    }
    if (out.startsWith(QLatin1String("@@"))) out.remove(0, 1);
    return out;
}

}  // namespace

CSettingsStore::CSettingsStore(const QString& path) : m_path(path.isEmpty() ? Folders::ConfigFile() : path) {
    QByteArray bytes;
    if (ReadSettingsFile(m_path, kMaxFileSize, bytes)) Parse(bytes);
}

void CSettingsStore::Parse(const QByteArray& bytes) {
    const QString all = QString::fromUtf8(bytes);
    Section* current = nullptr;
    qsizetype begin = 0;
    while (begin < all.size()) {
        qsizetype end = begin;
        while (end < all.size() && all[end] != QLatin1Char('\n') && all[end] != QLatin1Char('\r')) ++end;
        const QString line = all.mid(begin, end - begin).trimmed();
        begin = end + 1;
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = &SectionFor(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || !current) continue;
        const QString key = line.left(eq).trimmed();
        const QString text = line.mid(eq + 1).trimmed();
        const auto found = current->index.constFind(Fold(key));
        if (found != current->index.constEnd()) {
            current->entries[*found].text = text;  // the last of duplicate keys wins, as with QSettings
        } else {
            current->index.insert(Fold(key), current->entries.size());
            current->entries.push_back(Entry{key, text});
        }
    }
}

const CSettingsStore::Section* CSettingsStore::FindSection(const QString& section) const {
    const auto found = m_sectionIndex.constFind(Fold(section));
    return found == m_sectionIndex.constEnd() ? nullptr : &m_sections[*found];
}

CSettingsStore::Section& CSettingsStore::SectionFor(const QString& section) {
    // A section named twice in the file continues where it was first named.
    const QString folded = Fold(section);
    const auto found = m_sectionIndex.constFind(folded);
    if (found != m_sectionIndex.constEnd()) return m_sections[*found];
    m_sectionIndex.insert(folded, m_sections.size());
    m_sections.push_back(Section{section, {}, {}});
    return m_sections.back();
}

const CSettingsStore::Entry* CSettingsStore::Find(const QString& section, const QString& key) const {
    const Section* s = FindSection(section);
    if (!s) return nullptr;
    const auto found = s->index.constFind(Fold(key));
    return found == s->index.constEnd() ? nullptr : &s->entries[*found];
}

bool CSettingsStore::Contains(const QString& section, const QString& key) const {
    return Find(section, key) != nullptr;
}

int CSettingsStore::GetInt(const QString& section, const QString& key, int def) const {
    const Entry* e = Find(section, key);
    if (!e) return def;
    bool ok = false;
    const long long v = Unescape(e->text).trimmed().toLongLong(&ok);
    // Colours are unsigned 32-bit values; anything wider is no stored number of ours.
    if (!ok || v < INT32_MIN || v > UINT32_MAX) return def;
    return static_cast<int>(static_cast<uint32_t>(v));
}

QString CSettingsStore::GetString(const QString& section, const QString& key, const QString& def) const {
    const Entry* e = Find(section, key);
    return e ? Unescape(e->text) : def;
}

void CSettingsStore::SetText(const QString& section, const QString& key, const QString& text) {
    Section& target = SectionFor(section);
    const QString folded = Fold(key);
    const auto found = target.index.constFind(folded);
    if (found != target.index.constEnd()) {
        target.entries[*found].text = text;
        return;
    }
    target.index.insert(folded, target.entries.size());
    target.entries.push_back(Entry{key, text});
}

void CSettingsStore::SetInt(const QString& section, const QString& key, long long value) {
    SetText(section, key, QString::number(value));
}

void CSettingsStore::SetString(const QString& section, const QString& key, const QString& value) {
    SetText(section, key, Escape(value));
}

void CSettingsStore::Remove(const QString& section, const QString& key) {
    const auto found = m_sectionIndex.constFind(Fold(section));
    if (found == m_sectionIndex.constEnd()) return;
    Section& s = m_sections[*found];
    const auto entry = s.index.find(Fold(key));
    if (entry == s.index.end()) return;
    // Left in place and skipped, so a removal costs nothing however long the section is.
    s.entries[*entry].removed = true;
    s.index.erase(entry);
}

QStringList CSettingsStore::Keys(const QString& section) const {
    QStringList keys;
    if (const Section* s = FindSection(section)) {
        for (const Entry& e : s->entries) {
            if (!e.removed) keys.append(e.key);
        }
    }
    return keys;
}

bool CSettingsStore::Save() {
    QString text;
    for (const Section& s : m_sections) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Entry& e : s.entries) {
            if (!e.removed) text += e.key + QLatin1Char('=') + e.text + QLatin1Char('\n');
        }
    }
    const QString folder = QFileInfo(m_path).absolutePath();
    const std::string file = QFile::encodeName(m_path).toStdString();
    std::string failure;
    if (!QDir().mkpath(folder)) {
        failure = Strings::Format(IDS_SAVE_FAILED, Utf8(m_path), "cannot create the folder " + Utf8(folder));
    } else if (!AtomicFile::Save(file, text.toUtf8().toStdString(), failure)) {
        if (failure.empty()) failure = Strings::Format(IDS_SAVE_FAILED, Utf8(m_path), "unknown failure");
    }
    if (!failure.empty()) {
        Problems().Report(SaveKey(m_path), failure, MessageSink::Icon::error);
        return false;
    }
    Problems().Forget(SaveKey(m_path));
    AtomicFile::RemoveStaleTemporaries(file, kEarlierTemporaryPrefix);
    return true;
}
