#pragma once
// The calendar window's command ids and the control ids of its parts. A command id is also the
// id of its string, whose text is the status-bar prompt, a line break and the tooltip.

namespace MainCmd {

// Event menu
constexpr int kNew = 32777;
constexpr int kModify = 32791;
constexpr int kDelete = 32790;
constexpr int kAccept = 32826;
constexpr int kEnable = 32792;
constexpr int kDisable = 32793;
constexpr int kPrint = 32919;
constexpr int kPrintPreview = 32920;
constexpr int kImportHoliday = 32925;
constexpr int kImportExp = 32926;
constexpr int kImportTessivo = 32928;
constexpr int kExport = 32923;
constexpr int kBackup = 32924;
constexpr int kRestore = 32927;
constexpr int kExportICalendar = 32940;
constexpr int kImportICalendar = 32941;
constexpr int kClose = 32846;
// View menu
constexpr int kDaily = 32859;
constexpr int kWeekday = 32865;
constexpr int kWeekly = 32860;
constexpr int kMonthly = 32862;
constexpr int kAllEvents = 32802;
constexpr int kFind = 32869;
constexpr int kGotoToday = 32867;
constexpr int kGotoThisDay = 32868;
constexpr int kGoto = 32921;
// The events that a sync kept in two versions, to review.
constexpr int kConflicts = 32950;
// The shown calendar view one period (day, week or month) back or on.
constexpr int kPrevious = 32944;
constexpr int kNext = 32945;
// Edit menu: the changes made to events in this run, taken back and made again.
constexpr int kUndo = 32942;
constexpr int kRedo = 32943;
// Tool and Help menus
constexpr int kOptions = 32807;
constexpr int kHelp = 57670;
constexpr int kAbout = 32810;
// The event-type menu's commands (New submenus and the New button's drop-down)
constexpr int kFirstType = 2024;
constexpr int kLastType = 3024;
constexpr int kCustomize = 3025;

}  // namespace MainCmd

// The panes and bars of the calendar window.
namespace MainCtrl {
constexpr int kToolBar = 148;
constexpr int kStatusBar = 59393;
constexpr int kTitleBar = 105;
constexpr int kEventList = 111;
constexpr int kFindTemplate = 209;
}  // namespace MainCtrl

// View numbers, as stored under "ViewType" and kept by the title strip.
enum ViewNumber {
    kViewDaily = 0,
    kViewWeekday = 1,
    kViewWeekly = 2,
    kViewMonthly = 3,
    kViewFind = 4,
    kViewAllEvents = 5,
};
constexpr int kViewCount = 6;
constexpr int kCalendarViewCount = 4;
inline bool IsCalendarView(int view) { return view >= kViewDaily && view <= kViewMonthly; }
