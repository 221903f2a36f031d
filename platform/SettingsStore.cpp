#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cstdint>

#include "Folders.h"

namespace {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Strings are always written quoted, so commas, semicolons and edge spaces need no other care.
QString Escape(const QString& value) {
    QString out;
    out.reserve(value.size() + 4);
    out += QLatin1Char('"');
    // A leading '@' would make QSettings read the value as a typed variant; it doubles it.
    if (value.startsWith(QLatin1Char('@'))) out += QLatin1Char('@');
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default: out += c; break;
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
            case 'n': out += QLatin1Char('\n'); break;
            case 'r': out += QLatin1Char('\r'); break;
            case 't': out += QLatin1Char('\t'); break;
            case 'a': out += QLatin1Char('\a'); break;
            case 'b': out += QLatin1Char('\b'); break;
            case 'f': out += QLatin1Char('\f'); break;
            case 'v': out += QLatin1Char('\v'); break;
            default: out += n; break;  // \\ \" \' \? and anything unknown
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
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly)) Parse(file.readAll());
}

void CSettingsStore::Parse(const QByteArray& bytes) {
    const QStringList lines = QString::fromUtf8(bytes).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    Section* current = nullptr;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            current = nullptr;
            for (Section& s : m_sections) {
                if (SameName(s.name, name)) current = &s;
            }
            if (!current) {
                m_sections.push_back(Section{name, {}});
                current = &m_sections.back();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || !current) continue;
        const QString key = line.left(eq).trimmed();
        const QString text = line.mid(eq + 1).trimmed();
        bool replaced = false;
        for (Entry& e : current->entries) {
            if (SameName(e.key, key)) {
                e.text = text;  // the last of duplicate keys wins, as with QSettings
                replaced = true;
            }
        }
        if (!replaced) current->entries.push_back(Entry{key, text});
    }
}

const CSettingsStore::Entry* CSettingsStore::Find(const QString& section, const QString& key) const {
    for (const Section& s : m_sections) {
        if (!SameName(s.name, section)) continue;
        for (const Entry& e : s.entries) {
            if (SameName(e.key, key)) return &e;
        }
    }
    return nullptr;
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
    Section* target = nullptr;
    for (Section& s : m_sections) {
        if (SameName(s.name, section)) target = &s;
    }
    if (!target) {
        m_sections.push_back(Section{section, {}});
        target = &m_sections.back();
    }
    for (Entry& e : target->entries) {
        if (SameName(e.key, key)) {
            e.text = text;
            return;
        }
    }
    target->entries.push_back(Entry{key, text});
}

void CSettingsStore::SetInt(const QString& section, const QString& key, long long value) {
    SetText(section, key, QString::number(value));
}

void CSettingsStore::SetString(const QString& section, const QString& key, const QString& value) {
    SetText(section, key, Escape(value));
}

void CSettingsStore::Remove(const QString& section, const QString& key) {
    for (Section& s : m_sections) {
        if (!SameName(s.name, section)) continue;
        for (auto it = s.entries.begin(); it != s.entries.end();) {
            it = SameName(it->key, key) ? s.entries.erase(it) : it + 1;
        }
    }
}

QStringList CSettingsStore::Keys(const QString& section) const {
    QStringList keys;
    for (const Section& s : m_sections) {
        if (!SameName(s.name, section)) continue;
        for (const Entry& e : s.entries) keys.append(e.key);
    }
    return keys;
}

bool CSettingsStore::Save() {
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) return false;
    QString text;
    for (const Section& s : m_sections) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Entry& e : s.entries) text += e.key + QLatin1Char('=') + e.text + QLatin1Char('\n');
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
