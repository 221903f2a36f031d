#include "FileCommands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "AppMessages.h"
#include "AtomicFile.h"
#include "BackupFile.h"
#include "Clock.h"
#include "ContentDlg.h"
#include "DataFolder.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "ExportFile.h"
#include "HolidayFile.h"
#include "ICalendarFile.h"
#include "MessageBoxes.h"
#include "OlderProductFiles.h"
#include "UiStrings.h"

namespace FileCommands {

namespace {

FileDialogHook g_hook;

// Where the next dialog opens: the folder of the last file or folder picked in this run.
QString& LastFolder() {
    static QString folder = QDir::homePath();
    return folder;
}

FileRequest Request(FileRequest::Kind kind, StringId filterId, const char* suffix) {
    FileRequest r;
    r.kind = kind;
    r.filter = UiStrings::Load(filterId);
    r.defaultSuffix = QString::fromLatin1(suffix);
    return r;
}

QString RealDialog(QWidget* parent, const FileRequest& request) {
    if (request.kind == FileRequest::folder) {
        return QFileDialog::getExistingDirectory(parent, request.title, LastFolder(), QFileDialog::ShowDirsOnly);
    }
    QFileDialog dialog(parent, request.title, LastFolder(), request.filter);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    MessageBoxes::KeepInFront(&dialog);
    const bool save = request.kind == FileRequest::saveFile;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save asks before it overwrites (the dialog's default); an open takes only what exists.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

// The process's lists, as every command changes them.
CEventTypeList& Types() { return GetEventTypeList(); }
CEventList& Events() { return GetEventList(); }

// Has the calendar window reload its current view: cheap, so also after a command that may have
// changed nothing.
void Refresh() {
    if (QWidget* window = GetCalendarWindow()) PostAppMessage(window, AppMessage::Refresh, 1);
}

std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

void SetFileDialogHook(FileDialogHook hook) { g_hook = std::move(hook); }

QString AskForFile(QWidget* parent, const FileRequest& request) {
    const QString path = g_hook ? g_hook(parent, request) : RealDialog(parent, request);
    if (!path.isEmpty()) {
        LastFolder() = request.kind == FileRequest::folder ? path : QFileInfo(path).absolutePath();
    }
    return path;
}

void Backup(QWidget* parent) {
    const QString path = AskForFile(parent, Request(FileRequest::saveFile, IDS_BACKUP_FILTER, "bak"));
    if (!path.isEmpty()) CBackupFile::Write(Local(path), Types(), Events());
}

void Export(QWidget* parent) {
    const QString path = AskForFile(parent, Request(FileRequest::saveFile, IDS_EXPORT_FILTER, "exp"));
    if (!path.isEmpty()) CExportFile::Write(Local(path), Types(), Events());
}

void Restore(QWidget* parent) {
    if (MessageBoxes::ShowId(IDS_RESTORE_QUESTION, parent, QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::Warning) != QMessageBox::Yes) {
        return;
    }
    const QString path = AskForFile(parent, Request(FileRequest::openFile, IDS_BACKUP_FILTER, "bak"));
    if (path.isEmpty()) return;
    CBackupFile::Restore(Local(path), Types(), Events());
    Refresh();
}

void ImportExpFile(QWidget* parent) {
    CExportFile::ImportOptions options;
    {
        CContentDlg content(true, parent);
        if (content.exec() != QDialog::Accepted) return;
        options.events = content.ImportEvents();
        options.types = content.ImportEventTypes();
    }
    const QString path = AskForFile(parent, Request(FileRequest::openFile, IDS_EXPORT_FILTER, "exp"));
    if (path.isEmpty()) return;
    CExportFile::Import(Local(path), options, Types(), Events());
    Refresh();
}

void ImportHoliday(QWidget* parent) {
    const QString path = AskForFile(parent, Request(FileRequest::openFile, IDS_HOLIDAY_FILTER, "hdy"));
    if (path.isEmpty()) return;
    CHolidayFile::Import(Local(path), Types(), Events());
    Refresh();
}

void ImportTessivo(QWidget* parent) {
    FileRequest request;
    request.kind = FileRequest::folder;
    request.title = UiStrings::Load(IDS_CHOOSE_TESSIVO_FOLDER);
    const QString folder = AskForFile(parent, request);
    if (folder.isEmpty()) return;
    COlderProductFiles::Import(Local(folder), Types(), Events());
    Refresh();
}

namespace {

// What an iCalendar command did, with the first of the events it could not carry over exactly.
void ShowICalendarSummary(QWidget* parent, const std::string& summary, const std::vector<std::string>& notes) {
    constexpr size_t kShown = 10;
    QString text = QString::fromStdString(summary);
    // The command line's lower-case summary starts a sentence here.
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    for (size_t i = 0; i < notes.size() && i < kShown; ++i) text += QStringLiteral("\n\n") + QString::fromStdString(notes[i]);
    if (notes.size() > kShown)
        text += QStringLiteral("\n\n") + UiStrings::Load(IDS_MORE_NOTES).arg(notes.size() - kShown);
    MessageBoxes::ShowText(text, parent, QMessageBox::Ok, notes.empty() ? QMessageBox::Information : QMessageBox::Warning);
}

// The key of this calendar in the UIDs of its events.
std::string CalendarKeyHere() {
    const QString folder = QFileInfo(QString::fromStdString(DataFolder::Location())).canonicalFilePath();
    return ICalendarFile::CalendarKey(folder.isEmpty() ? DataFolder::Location() : Local(folder));
}

}  // namespace

void ExportICalendar(QWidget* parent) {
    const QString path = AskForFile(parent, Request(FileRequest::saveFile, IDS_ICALENDAR_FILTER, "ics"));
    if (path.isEmpty()) return;
    ICalendarFile::ExportOptions options;
    options.calendarKey = CalendarKeyHere();
    const ICalendarFile::ExportResult result = ICalendarFile::ExportLists(Events(), Types(), options);
    // A failed save tells its own message.
    if (!AtomicFile::Save(Local(path), result.text)) return;
    if (!result.notes.empty()) ShowICalendarSummary(parent, ICalendarFile::ExportSummary(result, Local(path)), result.notes);
}

void ImportICalendar(QWidget* parent) {
    const QString path = AskForFile(parent, Request(FileRequest::openFile, IDS_ICALENDAR_FILTER, "ics"));
    if (path.isEmpty()) return;
    AtomicFile::CFileBytes bytes;
    // A file that cannot be read tells its own message.
    if (bytes.Read(Local(path)) != AtomicFile::ReadResult::ok) return;
    ICalendarFile::ImportResult result = ICalendarFile::Import(std::string_view(bytes.Data(), bytes.Size()),
                                                               ICalendarFile::OptionsFor(Types(), Clock::Now()));
    if (!result.isICalendar) {
        MessageBoxes::ShowText(UiStrings::Load(IDS_NOT_ICALENDAR).arg(path), parent, QMessageBox::Ok,
                               QMessageBox::Warning);
        return;
    }
    CEventList& events = Events();
    for (CQvEvent& e : result.events) events.Add(e);
    events.SaveFile();
    Refresh();
    ShowICalendarSummary(parent, ICalendarFile::ImportSummary(result, Local(path)), result.notes);
}

}  // namespace FileCommands
