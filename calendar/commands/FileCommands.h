#pragma once
// The calendar window's commands that move the calendar in and out of files: Backup, Restore,
// Export, Import Exp File, Import Holiday and Import from Tessivo 2.3. Each asks for its file or
// folder, does its work on the process's lists, tells failures itself and has the calendar
// window reload what it shows.

#include <QString>
#include <functional>

class QWidget;

namespace FileCommands {

// What a command asks the user to pick.
struct FileRequest {
    enum Kind { openFile, saveFile, folder };
    Kind kind = openFile;
    QString title;          // empty: the dialog's own ("Open", "Save As")
    QString filter;         // "Export Files (*.bak)"; empty for a folder
    QString defaultSuffix;  // added to a name typed without one: "bak"; empty for a folder
};

// Answers a request instead of the desktop's file dialogs: the path picked, or an empty string
// for Cancel. An empty hook restores the real dialogs. For tests.
using FileDialogHook = std::function<QString(QWidget* parent, const FileRequest& request)>;
void SetFileDialogHook(FileDialogHook hook);

// The path the user picks for request; empty when cancelled.
QString AskForFile(QWidget* parent, const FileRequest& request);

void Backup(QWidget* parent);
void Restore(QWidget* parent);
void Export(QWidget* parent);
void ImportExpFile(QWidget* parent);
void ImportHoliday(QWidget* parent);
void ImportTessivo(QWidget* parent);
// iCalendar files for other calendar programs: Export to iCalendar writes every event, and the
// Import submenu's iCalendar File adds a file's events and then says, in a box, what it did and
// which events it could not carry over exactly.
void ExportICalendar(QWidget* parent);
void ImportICalendar(QWidget* parent);

}  // namespace FileCommands
