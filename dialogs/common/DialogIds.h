/*
 * Ties each dialog control to a number and an object name, grouped in one namespace for each
 * dialog or page. NameControl puts both on the widget, and FindControl later searches by the name
 * alone. The numbers repeat between namespaces and do not follow the order of the controls, so
 * code should go through these constants and never calculate one id from another. The exceptions
 * are the colour cells, which form an unbroken run, and the weekday boxes, which are reached
 * through the index of kDays.
 */
#pragma once
// The dialogs' control ids, each with the object name its widget carries (NameControl in
// DialogUtil.h sets both), so that tests and tools find a control by name. A number may stand for
// different controls in different dialogs or pages; a name is unique within each dialog, its
// pages included.

struct ControlId {
    // Ends up in the widget's "controlId" property. FindControl does not look at it, so changing a
    // number does not change which widget is found.
    int id;
    // Converted with QString::fromLatin1 both when it is set and when it is searched for, so it
    // has to stay within Latin-1. The pointer is kept as it is, which suits string literals.
    const char* name;
};

// Buttons every dialog has.
namespace CommonIds {
// MakeOkCancel gives its two buttons these ids whatever texts they show. They are not the results
// of the dialog: that row ends in accept() and reject(), so exec() returns QDialog::Accepted (1)
// or QDialog::Rejected (0), not 2.
constexpr ControlId kOk{1, "OK"};
constexpr ControlId kCancel{2, "Cancel"};
}  // namespace CommonIds

namespace RecurrenceIds {
constexpr ControlId kDialog{151, "RecurrenceDlg"};
constexpr ControlId kStart{1017, "RecurrenceStart"};
constexpr ControlId kDuration{1052, "RecurrenceDuration"};
// The four kinds have the numbers 1019, 1021, 1020 and 1022 in the order daily, weekly, monthly,
// yearly, so a kind cannot be had by subtracting the first id.
constexpr ControlId kDaily{1019, "Daily"};
constexpr ControlId kWeekly{1021, "Weekly"};
constexpr ControlId kMonthly{1020, "Monthly"};
constexpr ControlId kYearly{1022, "Yearly"};
constexpr ControlId kEndsOn{1033, "EndsOn"};
constexpr ControlId kEnd{1034, "End"};
constexpr ControlId kFrame{1036, "PageFrame"};
// 1049 is also YearlyPageIds::kWeekdayMonth. The Yearly page belongs to the same dialog, so there
// only the name tells the two apart.
constexpr ControlId kRemove{1049, "RemoveRecurrence"};
}  // namespace RecurrenceIds

namespace DailyPageIds {
constexpr ControlId kPage{156, "DailyPage"};
constexpr ControlId kEvery{1035, "DailyEvery"};
}  // namespace DailyPageIds

namespace WeeklyPageIds {
constexpr ControlId kPage{153, "WeeklyPage"};
constexpr ControlId kEvery{1023, "WeeklyEvery"};
// Sunday first, as the day set's bits count.
constexpr ControlId kDays[7] = {
    {1032, "Sunday"},   {1026, "Monday"}, {1027, "Tuesday"},  {1028, "Wednesday"},
    {1030, "Thursday"}, {1029, "Friday"}, {1031, "Saturday"},
};
}  // namespace WeeklyPageIds

namespace MonthlyPageIds {
constexpr ControlId kPage{154, "MonthlyPage"};
constexpr ControlId kDayMode{1037, "MonthlyDayMode"};
// Shares 1038 with YearlyPageIds::kDay; the object names "MonthlyDay" and "YearlyDay" keep a
// search in the whole dialog unambiguous.
constexpr ControlId kDay{1038, "MonthlyDay"};
constexpr ControlId kDayEvery{1039, "MonthlyDayEvery"};
constexpr ControlId kWeekdayMode{1040, "MonthlyWeekdayMode"};
constexpr ControlId kOrdinal{1041, "MonthlyOrdinal"};
constexpr ControlId kWeekday{1042, "MonthlyWeekday"};
// 1043 means the ordinal list on the Yearly page, so a number is only meaningful together with its
// page.
constexpr ControlId kWeekdayEvery{1043, "MonthlyWeekdayEvery"};
}  // namespace MonthlyPageIds

namespace YearlyPageIds {
constexpr ControlId kPage{155, "YearlyPage"};
constexpr ControlId kDateMode{1045, "YearlyDateMode"};
constexpr ControlId kMonth{1047, "YearlyMonth"};
constexpr ControlId kDay{1038, "YearlyDay"};
constexpr ControlId kWeekdayMode{1046, "YearlyWeekdayMode"};
constexpr ControlId kOrdinal{1043, "YearlyOrdinal"};
constexpr ControlId kWeekday{1044, "YearlyWeekday"};
constexpr ControlId kWeekdayMonth{1049, "YearlyWeekdayMonth"};
}  // namespace YearlyPageIds

namespace EventDlgIds {
constexpr ControlId kDialog{157, "EventDlg"};
constexpr ControlId kName{1004, "Name"};
constexpr ControlId kNote{1006, "Note"};
constexpr ControlId kStart{1056, "Start"};
constexpr ControlId kDuration{1057, "Duration"};
constexpr ControlId kRemindBefore{1058, "RemindBefore"};
constexpr ControlId kSound{1061, "Sound"};
constexpr ControlId kEnable{1062, "Enable"};
constexpr ControlId kAccepted{1106, "Accepted"};
constexpr ControlId kRecurrenceText{1084, "RecurrenceText"};
constexpr ControlId kTypeButton{1054, "TypeButton"};
constexpr ControlId kTimeMenu{1113, "TimeMenuButton"};
constexpr ControlId kSetRecurrence{1059, "SetRecurrence"};
constexpr ControlId kSetSound{1060, "SetSound"};
// A bare number without an object name, so it cannot be passed to NameControl or FindControl.
constexpr int kTypeButtonIcon = 230;
constexpr ControlId kLocation{1160, "Location"};
constexpr ControlId kAllDay{1161, "AllDay"};
constexpr ControlId kLastDay{1162, "LastDay"};
constexpr ControlId kSinceYear{1163, "SinceYear"};
constexpr ControlId kSinceAge{1164, "SinceAge"};
constexpr ControlId kMoreReminders{1165, "MoreReminders"};
constexpr ControlId kNewLead{1166, "NewLead"};
constexpr ControlId kAddLead{1167, "AddLead"};
constexpr ControlId kRemoveLead{1168, "RemoveLead"};
}  // namespace EventDlgIds

namespace ColorPopupIds {
constexpr ControlId kDialog{197, "ColorPopup"};
constexpr int kFirstCell = 5101;  // cell = id - 5101; object names "Cell0" .. "Cell19"
// The range has to hold as many ids as ColorTable::kCellCount: 5120 - 5101 + 1 = 20. kOther
// follows directly at 5121, so more cells would run into it.
constexpr int kLastCell = 5120;
constexpr ControlId kOther{5121, "Other"};
}  // namespace ColorPopupIds

namespace DeleteEventsIds {
constexpr ControlId kDialog{231, "DeleteEventsDlg"};
constexpr ControlId kIcon{232, "DeleteIcon"};
constexpr ControlId kMessage{1122, "Message"};
// The numbers of the four answers equal the results that CDeleteEventsDlg returns: 3, 4, 1143 and
// 2. The class has constants of its own for them, so a change must be made in both places.
constexpr ControlId kYesToAll{3, "YesToAll"};
constexpr ControlId kYes{4, "Yes"};
constexpr ControlId kNo{1143, "No"};
constexpr ControlId kCancel{2, "Cancel"};
}  // namespace DeleteEventsIds

namespace OccurrenceScopeIds {
constexpr ControlId kDialog{250, "OccurrenceScopeDlg"};
constexpr ControlId kMessage{1150, "Message"};
constexpr ControlId kThisOccurrence{1151, "ThisOccurrence"};
constexpr ControlId kThisAndLater{1152, "ThisAndLater"};
constexpr ControlId kWholeSeries{1153, "WholeSeries"};
constexpr ControlId kCancel{2, "Cancel"};
}  // namespace OccurrenceScopeIds

namespace SelectDateIds {
constexpr ControlId kDialog{206, "SelectDateDlg"};
constexpr ControlId kDate{1121, "Date"};
}  // namespace SelectDateIds

namespace SoundDlgIds {
constexpr ControlId kDialog{189, "SoundDlg"};
constexpr ControlId kList{1115, "SoundList"};
constexpr ControlId kPlay{1109, "Play"};
}  // namespace SoundDlgIds

namespace EventTypeListIds {
constexpr ControlId kDialog{164, "EventTypeListDlg"};
constexpr ControlId kCaption{65535, "CaptionLine"};
constexpr ControlId kList{1063, "TypeList"};
// Here 3 and 4 are New and Edit, while in DeleteEventsIds they are Yes to All and Yes. Compare ids
// only within one dialog.
constexpr ControlId kNew{3, "New"};
constexpr ControlId kEdit{4, "Edit"};
constexpr ControlId kDelete{5, "Delete"};
}  // namespace EventTypeListIds

namespace EventTypeDlgIds {
constexpr ControlId kDialog{165, "EventTypeDlg"};
// Equal to EventDlgIds::kName in number and name alike, so a search for it has to start from the
// right dialog and not from a common parent.
constexpr ControlId kName{1004, "Name"};
constexpr ControlId kStart{1071, "Start"};
constexpr ControlId kUseStart{1080, "UseStart"};
constexpr ControlId kDuration{1072, "Duration"};
constexpr ControlId kRemindBefore{1073, "RemindBefore"};
constexpr ControlId kPicture{1139, "IconPicture"};
constexpr ControlId kIcon{1082, "Icon"};
constexpr ControlId kTextColor{1076, "TextColor"};
constexpr ControlId kFont{1075, "Font"};
constexpr ControlId kSound{1061, "Sound"};
constexpr ControlId kSetSound{1079, "SetSound"};
constexpr ControlId kBackground{1077, "BackgroundSample"};
constexpr ControlId kSetBackground{1078, "SetBackground"};
constexpr ControlId kBackgroundGroup{65534, "BackgroundGroup"};
constexpr ControlId kRepeat{1170, "Repeat"};
constexpr ControlId kAllDay{1171, "AllDay"};
}  // namespace EventTypeDlgIds

namespace SelectIconIds {
constexpr ControlId kDialog{168, "SelectIconDlg"};
constexpr ControlId kList{1081, "IconList"};
}  // namespace SelectIconIds

namespace OptionsIds {
// 0 is also what toInt() gives for a widget without a "controlId" property, so the sheet is better
// recognised by its name.
constexpr ControlId kSheet{0, "OptionSheet"};
constexpr ControlId kTabs{1, "OptionTabs"};
}  // namespace OptionsIds

namespace GeneralPageIds {
constexpr ControlId kPage{173, "GeneralPage"};
constexpr ControlId kShowClock{1091, "ShowClock"};
constexpr ControlId kFormatEdit{1048, "FormatEdit"};
constexpr ControlId kFormat{1112, "Format"};
constexpr ControlId kTextColor{1094, "ClockTextColor"};
constexpr ControlId kBackColor{1095, "ClockBackColor"};
// The number is that of EventTypeDlgIds::kFont, but the name differs: "ClockFont" here, "Font"
// there.
constexpr ControlId kFont{1075, "ClockFont"};
constexpr ControlId kSharp{1098, "SharpSound"};
constexpr ControlId kHalf{1099, "HalfSound"};
constexpr ControlId kRun{1085, "Run"};
constexpr ControlId kOnTop{1086, "ReminderOnTop"};
}  // namespace GeneralPageIds

namespace OtherPageIds {
constexpr ControlId kPage{212, "OtherPage"};
// 1056, 1057 and 1113 are the start, the duration and the time menu button in EventDlgIds; here
// they belong to the office hours.
constexpr ControlId kStart{1056, "OfficeStart"};
constexpr ControlId kEnd{1057, "OfficeEnd"};
constexpr ControlId kStartMenu{1113, "OfficeStartMenu"};
constexpr ControlId kEndMenu{1114, "OfficeEndMenu"};
constexpr ControlId kDesktopNotify{1087, "DesktopNotify"};
}  // namespace OtherPageIds
