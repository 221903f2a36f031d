/*
 * Gives names to the string-table numbers of the dialog texts, grouped by the dialog that shows
 * them. The constants hold numbers only; the text still has to be loaded from the table. A
 * constant stands for one text, except kSunday and kJanuary, which begin unbroken runs, and
 * kOrdinals, which is indexed. The numbers come from several separate ranges, so outside those
 * runs none may be calculated from another.
 */
#pragma once
// Ids of the dialogs' texts in the string table.

namespace DlgText {

constexpr unsigned kProduct = 128;
// Event editor
constexpr unsigned kNew = 32829;
constexpr unsigned kNameEmpty = 32830;
constexpr unsigned kModify = 32848;
constexpr unsigned kPastQuestion = 57674;
constexpr unsigned kNewEvent = 62150;
constexpr unsigned kName = 62151;
constexpr unsigned kNote = 62152;
constexpr unsigned kRemindBefore = 62153;
constexpr unsigned kSound = 62154;
constexpr unsigned kRecurrence = 62155;
constexpr unsigned kEnable = 62156;
constexpr unsigned kAccepted = 62157;
constexpr unsigned kEllipsis = 62158;
constexpr unsigned kSetRecurrenceButton = 62159;
constexpr unsigned kSetSoundButton = 62160;
// A separate entry from kOk (62111), as kPlainCancel is from kCancel (62112), so changing one text
// leaves the other as it is.
constexpr unsigned kPlainOk = 62161;
constexpr unsigned kPlainCancel = 62162;
constexpr unsigned kEventType = 62163;
constexpr unsigned kTimeOfDay = 62164;
// Recurrence dialog and pages
constexpr unsigned kShortMonthNote = 32856;
constexpr unsigned kInvalidTime = 32857;
constexpr unsigned kSetRecurrence = 62100;
constexpr unsigned kEventTime = 62101;
constexpr unsigned kStart = 62102;
constexpr unsigned kDuration = 62103;
constexpr unsigned kRecurrencePattern = 62104;
constexpr unsigned kDaily = 62105;
constexpr unsigned kWeekly = 62106;
constexpr unsigned kMonthly = 62107;
constexpr unsigned kYearly = 62108;
constexpr unsigned kEndsOn = 62109;
constexpr unsigned kRemoveRecurrence = 62110;
constexpr unsigned kOk = 62111;
constexpr unsigned kCancel = 62112;
constexpr unsigned kEvery = 62113;
constexpr unsigned kDays = 62114;
constexpr unsigned kWeeks = 62115;
constexpr unsigned kDay = 62116;
constexpr unsigned kOfEvery = 62117;
constexpr unsigned kMonth = 62118;
constexpr unsigned kThe = 62119;
constexpr unsigned kOf = 62120;
// Weekday n, counted from Sunday = 0, is kSunday + n: Wednesday is 62121 + 3 = 62124. Saturday,
// 62127, lies directly before kJanuary, so nothing can be inserted in the run.
constexpr unsigned kSunday = 62121;   // .. kSunday + 6 Saturday
// Month m, counted from 1, is kJanuary + m - 1, which gives 62139 for December. The next number,
// 62140, already belongs to kOrdinals; that array lists its ids one by one because they are not
// consecutive.
constexpr unsigned kJanuary = 62128;  // .. kJanuary + 11 December
// "First", "Second", "Third", "Fourth", "Last" of the ordinal lists.
constexpr unsigned kOrdinals[5] = {32836, 32837, 32838, 62140, 32841};
constexpr unsigned kEnterInteger = 62141;
constexpr unsigned kEnterIntegerRange = 62142;
// Small dialogs
constexpr unsigned kDeleteEvents = 62170;
constexpr unsigned kYesToAll = 62171;
constexpr unsigned kYes = 62172;
constexpr unsigned kNo = 62173;
constexpr unsigned kSelectDate = 62175;
constexpr unsigned kSetSound = 62180;
constexpr unsigned kSelectSoundFile = 62181;
constexpr unsigned kPlay = 62182;
constexpr unsigned kNoSound = 62183;
constexpr unsigned kOther = 62185;
// Event type dialogs, options sheet
constexpr unsigned kTypeExists = 32824;
constexpr unsigned kWarning = 32825;
constexpr unsigned kRemoveTypeQuestion = 32827;
constexpr unsigned kCustomizeTypes = 62500;
constexpr unsigned kNewButton = 62501;
constexpr unsigned kEditButton = 62502;
constexpr unsigned kDeleteButton = 62503;
constexpr unsigned kCreateType = 62504;
constexpr unsigned kPlainName = 62505;
constexpr unsigned kText = 62506;
constexpr unsigned kColor = 62507;
constexpr unsigned kFont = 62508;
constexpr unsigned kFontButton = 62509;
constexpr unsigned kIconButton = 62510;
constexpr unsigned kSoundButton = 62511;
constexpr unsigned kBackground = 62512;
constexpr unsigned kSetBackground = 62513;
constexpr unsigned kSelectIcon = 62514;
constexpr unsigned kUseStart = 62515;
constexpr unsigned kIcon = 62516;
constexpr unsigned kOption = 62520;
constexpr unsigned kGeneral = 62521;
// Distinct from kOther (62185), which is a text of its own. All the groups share one namespace, so
// a name can be used only once across the dialogs.
constexpr unsigned kOtherPage = 62522;
constexpr unsigned kClock = 62523;
constexpr unsigned kShowClock = 62524;
constexpr unsigned kFormat = 62525;
constexpr unsigned kSetPlain = 62526;
constexpr unsigned kTextColor = 62527;
constexpr unsigned kBackgroundColor = 62528;
constexpr unsigned kFontPlain = 62529;
constexpr unsigned kTextFont = 62530;
constexpr unsigned kSharpSound = 62531;
constexpr unsigned kHalfSound = 62532;
constexpr unsigned kRunAtStartup = 62533;
constexpr unsigned kReminderOnTop = 62534;
constexpr unsigned kOfficeHour = 62535;
constexpr unsigned kEnd = 62536;
constexpr unsigned kDesktopNotify = 62537;
constexpr unsigned kTimeFormat = 62538;

}  // namespace DlgText
