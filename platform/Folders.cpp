#include "Folders.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

QString EnvPath(const char* name) {
    const QString value = qEnvironmentVariable(name);
    // Relative paths in the XDG variables are to be ignored.
    return !value.isEmpty() && QDir::isAbsolutePath(value) ? value : QString();
}

QString HomeDir() { return QDir::homePath(); }

// The file of a folder whose name equals name, first exactly, then in any letter case.
QString MatchIn(const QString& dir, const QString& name) {
    const QDir d(dir);
    if (!d.exists()) return QString();
    const QFileInfo exact(d.filePath(name));
    if (exact.isFile()) return exact.absoluteFilePath();
    const QStringList entries = d.entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return d.filePath(entry);
    }
    return QString();
}

// A path with its symbolic links resolved when it exists, as /proc/self/exe names files.
QString Canonical(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

bool IsInside(const QString& path, const QString& dir) {
    return (Canonical(path) + QLatin1Char('/')).startsWith(Canonical(dir) + QLatin1Char('/'));
}

}  // namespace

namespace Folders {

QString ProgramPath() {
    QString target = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    // dpkg replaces a file by renaming the new one over it; the kernel then names the running
    // copy "<path> (deleted)". The path itself holds the program again, and the settings file
    // and autostart entry must keep the program's real name.
    static const QString kDeleted = QStringLiteral(" (deleted)");
    if (target.endsWith(kDeleted) && !QFileInfo::exists(target)) target.chop(kDeleted.size());
    return target;
}

QString ProgramName() {
    const QString path = ProgramPath();
    const QString name = QFileInfo(path).completeBaseName();
    return name.isEmpty() ? QStringLiteral("orlenta") : name;
}

QString DataDir() {
    QString dir = EnvPath("ORLENTA_DATA_DIR");
    if (dir.isEmpty()) {
        QString base = EnvPath("XDG_DATA_HOME");
        if (base.isEmpty()) base = HomeDir() + QStringLiteral("/.local/share");
        dir = base + QStringLiteral("/Orlenta");
    }
    QDir().mkpath(dir);
    return QDir::cleanPath(dir);
}

QString ConfigHome() {
    const QString base = EnvPath("XDG_CONFIG_HOME");
    return QDir::cleanPath(base.isEmpty() ? HomeDir() + QStringLiteral("/.config") : base);
}

QString ConfigFile() { return ConfigHome() + QStringLiteral("/Orlenta/") + ProgramName() + QStringLiteral(".ini"); }

QString AutostartFile() { return ConfigHome() + QStringLiteral("/autostart/Orlenta.desktop"); }

// The running file is the one to start: an installed program runs from its install folder and a
// build from its build folder, and neither should start the other.
QString AutostartExecutable() { return ProgramPath(); }

QString ShareDirFor(const QString& programPath) {
    const QString env = EnvPath("ORLENTA_SHARE_DIR");
    if (!env.isEmpty()) return QDir::cleanPath(env);
    if (!programPath.isEmpty()) {
        const QString programDir = QFileInfo(programPath).absolutePath();
        const QString beside = QDir::cleanPath(programDir + QStringLiteral("/../share/orlenta"));
        if (QFileInfo(beside).isDir()) return beside;
        const QString source = QStringLiteral(ORLENTA_SOURCE_SHARE_DIR);
        if (IsInside(programDir, QStringLiteral(ORLENTA_BUILD_DIR)) && QFileInfo(source).isDir()) return source;
    }
    return QStringLiteral(ORLENTA_INSTALL_SHARE_DIR);
}

QString ShareDir() { return ShareDirFor(ProgramPath()); }

QString HelpFile() { return ShareDir() + QStringLiteral("/help/index.html"); }

QString SafeSoundName(const QString& name) {
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString plain = cut >= 0 ? name.mid(cut + 1) : name;
    if (plain == QLatin1String(".") || plain == QLatin1String("..") || plain.contains(QChar(0))) {
        plain.clear();
    }
    return plain;
}

QString FindSound(const QString& name) {
    const QString plain = SafeSoundName(name);
    if (plain.isEmpty()) return QString();
    for (const QString& dir : {DataDir() + QStringLiteral("/Sound"), ShareDir() + QStringLiteral("/Sound")}) {
        const QString found = MatchIn(dir, plain);
        if (!found.isEmpty()) return found;
    }
    return QString();
}

QStringList SoundFiles() {
    QStringList names;
    QSet<QString> seen;
    for (const QString& dir : {DataDir() + QStringLiteral("/Sound"), ShareDir() + QStringLiteral("/Sound")}) {
        const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Readable, QDir::Name);
        for (const QString& entry : entries) {
            if (!entry.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive)) continue;
            const QString key = entry.toLower();
            if (seen.contains(key)) continue;
            seen.insert(key);
            names.append(entry);
        }
    }
    return names;
}

}  // namespace Folders
