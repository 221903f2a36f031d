#pragma once
// The calendar window's commands that move the calendar in and out of files: Backup, Restore,
// Export, Import Exp File, Import Holiday and Import from Tessivo 2.3. Each asks for its file or
// folder, does its work on the process's lists, tells failures itself and has the calendar
// window reload what it shows.

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QWidget;
class IAppServices;

namespace FileCommands {

// What a command asks the user to pick.
struct FileRequest {
    enum Kind { openFile, saveFile, folder };
    Kind kind = openFile;
    QString title;  // empty: the dialog's own ("Open", "Save As")
    QString filter;  // "Export Files (*.bak)"; empty for a folder
    QString defaultSuffix;  // added to a name typed without one: "bak"; empty for a folder
};

// Answers a request instead of the desktop's file dialogs: the path picked, or an empty string
// for Cancel. For tests.
using FileDialogHook = std::function<QString(QWidget* parent, const FileRequest& request)>;

// The path the user picks for request in the desktop's dialog (or what hook answers, when there
// is one); empty when cancelled. The next dialog opens in the folder of what was picked.
QString AskForFile(QWidget* parent, const FileRequest& request, const FileDialogHook& hook = nullptr);

}  // namespace FileCommands

class CFileCommands {
public:
    // window parents the dialogs and boxes; services tell its views what changed.
    CFileCommands(QWidget* window, IAppServices& services);

    void Backup();
    // True when the calendar was replaced (whether the backup was read whole or not).
    bool Restore();
    void Export();
    void ImportExpFile();
    void ImportHoliday();
    void ImportTessivo();
    // iCalendar files for other calendar programs: Export to iCalendar writes every event, and the
    // Import submenu's iCalendar File adds a file's events and then says, in a box, what it did and
    // which events it could not carry over exactly.
    void ExportICalendar();
    void ImportICalendar();

    // Answers the file requests instead of the desktop's dialogs; an empty hook restores them.
    void SetFileDialogHook(FileCommands::FileDialogHook hook) { m_hook = std::move(hook); }

private:
    QString AskForFile(const FileCommands::FileRequest& request) const;
    // Has the calendar window reload its current view: cheap, so also after a command that may
    // have changed nothing.
    void Refresh();
    void ShowICalendarSummary(const std::string& summary, const std::vector<std::string>& notes);

    QWidget* m_window;
    IAppServices& m_services;
    FileCommands::FileDialogHook m_hook;
};
