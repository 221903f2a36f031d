/*
 * Carries out the window's backup, restore, export and import commands on the process-wide event
 * and type lists. Each command gets its path through AskForFile, which asks the installed hook or
 * else a Qt dialog, and an empty path ends the command before any file is read or written. The
 * path then goes in local encoding to the code for that file format. Commands that bring data in
 * finish by telling the views to refresh, while those that only write a file leave the views
 * alone. All the dialogs share one remembered folder.
 */
#include "FileCommands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "AppServices.h"
#include "AtomicFile.h"
#include "BackupFile.h"
#include "Clock.h"
#include "ContentDlg.h"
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

// Where the next dialog opens: the folder of the last file or folder picked in this run.
QString& LastFolder() {
    // Set to the home directory on the first call only. The reference handed out lets AskForFile
    // overwrite it, so the choice lasts until the process ends.
    static QString folder = QDir::homePath();
    return folder;
}

// For the requests that pick a file. The title stays unset, and a folder request is filled in by
// its command, since it needs a title but no filter or suffix.
FileRequest Request(FileRequest::Kind kind, StringId filterId, const char* suffix) {
    FileRequest r;
    r.kind = kind;
    r.filter = UiStrings::Load(filterId);
    r.defaultSuffix = QString::fromLatin1(suffix);
    return r;
}

// Returns an empty string when the user cancels, which the callers take as the sign to stop.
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
    // Qt adds this only to a name typed without a suffix: with "bak", "plan" becomes "plan.bak"
    // but "plan.txt" stays as it is.
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

// The process's lists, as every command changes them.
CEventTypeList& Types() { return GetEventTypeList(); }
CEventList& Events() { return GetEventList(); }

// Uses QFile::encodeName because toStdString on the QString would always give UTF-8, whatever
// encoding the system uses for file names.
std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// A hook replaces the dialog completely, so it must also return an empty string for a cancel. A
// cancel leaves the remembered folder alone. A picked folder is remembered itself, a file by its
// parent: /home/a/x.ics leaves /home/a.
QString AskForFile(QWidget* parent, const FileRequest& request, const FileDialogHook& hook) {
    const QString path = hook ? hook(parent, request) : RealDialog(parent, request);
    if (!path.isEmpty()) {
        LastFolder() = request.kind == FileRequest::folder ? path : QFileInfo(path).absolutePath();
    }
    return path;
}

}  // namespace FileCommands

using namespace FileCommands;

CFileCommands::CFileCommands(QWidget* window, IAppServices& services) : m_window(window), m_services(services) {}

QString CFileCommands::AskForFile(const FileRequest& request) const {
    return FileCommands::AskForFile(m_window, request, m_hook);
}

void CFileCommands::Refresh() { m_services.TellViews(AppMessage::Refresh); }

void CFileCommands::Backup() {
    const QString path = AskForFile(Request(FileRequest::saveFile, IDS_BACKUP_FILTER, "bak"));
    if (!path.isEmpty()) CBackupFile::Write(Local(path), Types(), Events());
}

void CFileCommands::Export() {
    const QString path = AskForFile(Request(FileRequest::saveFile, IDS_EXPORT_FILTER, "exp"));
    if (!path.isEmpty()) CExportFile::Write(Local(path), Types(), Events());
}

// False means the user declined the question or the file dialog, and the lists were not touched.
bool CFileCommands::Restore() {
    if (m_services.ShowId(IDS_RESTORE_QUESTION, m_window, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning) !=
        QMessageBox::Yes) {
        return false;
    }
    const QString path = AskForFile(Request(FileRequest::openFile, IDS_BACKUP_FILTER, "bak"));
    if (path.isEmpty()) return false;
    CBackupFile::Restore(Local(path), Types(), Events());
    Refresh();
    return true;
}

void CFileCommands::ImportExpFile() {
    CExportFile::ImportOptions options;
    {
        // The inner block destroys this dialog before the file dialog opens, so both choices are
        // copied into options first.
        CContentDlg content(true, m_window);
        if (content.exec() != QDialog::Accepted) return;
        options.events = content.ImportEvents();
        options.types = content.ImportEventTypes();
    }
    const QString path = AskForFile(Request(FileRequest::openFile, IDS_EXPORT_FILTER, "exp"));
    if (path.isEmpty()) return;
    CExportFile::Import(Local(path), options, Types(), Events());
    Refresh();
}

void CFileCommands::ImportHoliday() {
    const QString path = AskForFile(Request(FileRequest::openFile, IDS_HOLIDAY_FILTER, "hdy"));
    if (path.isEmpty()) return;
    CHolidayFile::Import(Local(path), Types(), Events());
    Refresh();
}

void CFileCommands::ImportTessivo() {
    FileRequest request;
    request.kind = FileRequest::folder;
    request.title = UiStrings::Load(IDS_CHOOSE_TESSIVO_FOLDER);
    const QString folder = AskForFile(request);
    if (folder.isEmpty()) return;
    COlderProductFiles::Import(Local(folder), Types(), Events());
    Refresh();
}

// What an iCalendar command did, with the first of the events it could not carry over exactly.
void CFileCommands::ShowICalendarSummary(const std::string& summary, const std::vector<std::string>& notes) {
    // Keeps the message box to a readable height: with 13 notes, the first 10 are shown and the
    // closing line counts the other 3.
    constexpr size_t kShown = 10;
    QString text = QString::fromStdString(summary);
    // The command line's lower-case summary starts a sentence here.
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    for (size_t i = 0; i < notes.size() && i < kShown; ++i)
        text += QStringLiteral("\n\n") + QString::fromStdString(notes[i]);
    if (notes.size() > kShown)
        text += QStringLiteral("\n\n") + UiStrings::Load(IDS_MORE_NOTES).arg(notes.size() - kShown);
    m_services.ShowText(text, m_window, QMessageBox::Ok,
                        notes.empty() ? QMessageBox::Information : QMessageBox::Warning);
}

void CFileCommands::ExportICalendar() {
    const QString path = AskForFile(Request(FileRequest::saveFile, IDS_ICALENDAR_FILTER, "ics"));
    if (path.isEmpty()) return;
    // The whole text is built in memory first, so the chosen file is not touched until Save.
    const ICalendarFile::ExportResult result = ICalendarFile::ExportLists(Events(), Types(), {});
    // A failed save tells its own message.
    if (!AtomicFile::Save(Local(path), result.text)) return;
    // An export with no notes ends silently, whereas an import always shows its summary.
    if (!result.notes.empty()) ShowICalendarSummary(ICalendarFile::ExportSummary(result, Local(path)), result.notes);
}

void CFileCommands::ImportICalendar() {
    const QString path = AskForFile(Request(FileRequest::openFile, IDS_ICALENDAR_FILTER, "ics"));
    if (path.isEmpty()) return;
    // Must outlive the Import call below, which reads the data through a string_view rather than a
    // copy.
    AtomicFile::CFileBytes bytes;
    // A file that cannot be read tells its own message.
    if (bytes.Read(Local(path)) != AtomicFile::ReadResult::ok) return;
    ICalendarFile::ImportResult result = ICalendarFile::Import(std::string_view(bytes.Data(), bytes.Size()),
                                                               ICalendarFile::OptionsFor(Types(), Clock::Now()));
    // Checked before AddTo, so a file of another kind leaves the event list as it was.
    if (!result.isICalendar) {
        m_services.ShowText(UiStrings::Load(IDS_NOT_ICALENDAR).arg(path), m_window, QMessageBox::Ok,
                            QMessageBox::Warning);
        return;
    }
    // Import only produced a result. The events enter the list here, and must do so before the
    // save and the refresh for both to include them.
    ICalendarFile::AddTo(Events(), result);
    m_services.SaveEvents();
    Refresh();
    ShowICalendarSummary(ICalendarFile::ImportSummary(result, Local(path)), result.notes);
}
