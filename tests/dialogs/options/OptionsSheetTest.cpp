// The "Option" sheet: its General and Other pages, the Format menu, the autostart entry and the
// office hours, as a user sets them.

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include "DateTimeEdit.h"
#include "DialogTest.h"
#include "Folders.h"
#include "OptionsSheet.h"
#include "OtherPage.h"
#include "PreferenceGeneralPage.h"

// Runs the options sheet as a modal dialog and checks what it leaves behind in the settings, the
// settings file and the autostart entry. RunSheet queues a callback for the moment the sheet
// appears, opens the sheet, and returns true after OK and false after Cancel; the callback works
// the controls and then presses the button. The settings object in services is shared between test
// and sheet, so tests that must prove something was saved either call ForgetSettings and read
// again or look into the file. Controls on the Other page are reached through ShowOtherTab first,
// since a page that was never shown saves nothing.
class OptionsSheetTest : public EngineTest {
protected:
    // Gives an empty string when the file cannot be opened, so a missing file shows up as a failed
    // contains check.
    static QString ReadFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Opens the sheet, lets act work on it and confirms or cancels it.
    bool RunSheet(const std::function<void(COptionsSheet*)>& act, const ControlId& button = CommonIds::kOk) {
        // Queued before the sheet is opened, because RunOptionsSheet does not return until the
        // sheet is closed.
        WhenShown<COptionsSheet>([act, button](COptionsSheet* sheet) {
            act(sheet);
            // Reached even when an ASSERT inside act fails, since that only returns from act. The
            // sheet is therefore still closed and the test cannot hang on it.
            Click(sheet, button);
        });
        return RunOptionsSheet(services, nullptr);
    }

    static void ShowOtherTab(COptionsSheet* sheet) {
        sheet->Tabs()->setCurrentWidget(sheet->OtherPage());
        // Lets the page change be carried out before the caller reads geometry or clicks on the
        // page.
        QApplication::processEvents();
    }
};

TEST_F(OptionsSheetTest, PagesShowTheSettingsUnderTheirTabs) {
    CAppSettings& settings = services.Settings();
    settings.SetShowClock(false);
    settings.SetTimeFormat("hh:nn - m dd");
    settings.SetReminderOnTop(false);
    EXPECT_TRUE(RunSheet(
                    [](COptionsSheet* sheet) {
                        EXPECT_EQ(sheet->windowTitle(), "Option");
                        ASSERT_EQ(sheet->Tabs()->count(), 3);
                        EXPECT_EQ(sheet->Tabs()->tabText(0), "General");
                        EXPECT_EQ(sheet->Tabs()->tabText(1), "Other");
                        EXPECT_FALSE(Control<QCheckBox>(sheet, GeneralPageIds::kShowClock)->isChecked());
                        EXPECT_EQ(Control<QLineEdit>(sheet, GeneralPageIds::kFormatEdit)->text(), "hh:nn - m dd");
                        EXPECT_FALSE(Control<QCheckBox>(sheet, GeneralPageIds::kOnTop)->isChecked());
                        // Not set by this test: the box is ticked by default, which the autostart
                        // test relies on when its first click unticks it.
                        EXPECT_TRUE(Control<QCheckBox>(sheet, GeneralPageIds::kRun)->isChecked());
                        SaveScreenshot(sheet, QStringLiteral("options-general"));
                        ShowOtherTab(sheet);
                        // A time of day is carried on 30 December 1899, the zero date of
                        // COleDateTime, so only the hour and minute matter. The 9:00 and 17:00
                        // here are the defaults.
                        EXPECT_EQ(Control<CDateTimeEdit>(sheet, OtherPageIds::kStart)->GetValue(),
                                  COleDateTime(1899, 12, 30, 9, 0, 0));
                        EXPECT_EQ(Control<CDateTimeEdit>(sheet, OtherPageIds::kEnd)->GetValue(),
                                  COleDateTime(1899, 12, 30, 17, 0, 0));
                        SaveScreenshot(sheet, QStringLiteral("options-other"));
                    },
                    CommonIds::kCancel) == false);
}

TEST_F(OptionsSheetTest, FormatMenuOffersNineTemplatesAndKeepsOtherChangesOnThePage) {
    services.Settings().SetShowClock(true);
    EXPECT_TRUE(RunSheet([](COptionsSheet* sheet) {
        // The box is unticked just before the format is chosen.
        Click(sheet, GeneralPageIds::kShowClock);
        // Queued before the Format button is clicked, because the menu opens and is answered
        // inside that click.
        WhenShown<QMenu>([](QMenu* menu) {
            ASSERT_EQ(menu->actions().size(), 9);
            // Left of the tab is the template, right of it the same template filled in for a
            // sample moment. In the samples m gives "Jan" and M gives "1", nn is the minutes, -w-
            // gives "Mon" and -ww- "Monday".
            EXPECT_EQ(menu->actions()[0]->text(), "hh:nn:ss - dd,m,yyyy\t15:31:23 - 21,Jan,2002");
            EXPECT_EQ(menu->actions()[8]->text(), "hh:nn:ss -w- dd,M,yyyy\t15:31:23 -Mon- 21,1,2002");
            // Each entry carries its command number, 1 to 9, which is one more than its position.
            // OnFormatCommand takes the same numbers.
            for (int i = 0; i < 9; ++i) EXPECT_EQ(menu->actions()[i]->data().toInt(), i + 1);
            SaveScreenshot(menu, QStringLiteral("options-format-menu"));
            ChooseMenuItem(menu, QStringLiteral("hh:nn:ss -ww- dd,M,yyyy\t15:31:23 -Monday- 21,1,2002"));
        });
        Click(sheet, GeneralPageIds::kFormat);
        // Only the part before the tab reaches the edit field.
        EXPECT_EQ(Control<QLineEdit>(sheet, GeneralPageIds::kFormatEdit)->text(), "hh:nn:ss -ww- dd,M,yyyy");
        // The settings still say the clock is shown, so this fails if choosing a format reloads
        // the whole page from them.
        EXPECT_FALSE(Control<QCheckBox>(sheet, GeneralPageIds::kShowClock)->isChecked());
    }));
    services.ForgetSettings();  // what was saved, read again
    // Taken after ForgetSettings, so that it refers to the settings as reloaded.
    const CAppSettings& saved = services.Settings();
    EXPECT_EQ(saved.GetTimeFormat(), "hh:nn:ss -ww- dd,M,yyyy");
    EXPECT_FALSE(saved.GetShowClock());
}

TEST_F(OptionsSheetTest, MenuClosedWithoutAChoiceLeavesTheFormat) {
    // The page is used without the sheet, so commands that the menu itself would not send can be
    // passed in directly.
    CPreferenceGeneralPage page(services.Settings());
    page.Initialise();
    auto* edit = Control<QLineEdit>(&page, GeneralPageIds::kFormatEdit);
    TypeInto(edit, QStringLiteral("hh:nn"));
    // 0 stands for a menu closed without a choice; 10 and -1 lie just outside the valid 1 to 9.
    // The edit field must stay untouched for each of them.
    for (int command : {0, 10, -1}) page.OnFormatCommand(command);
    EXPECT_EQ(edit->text(), "hh:nn");
    page.OnFormatCommand(4);
    EXPECT_EQ(edit->text(), "hh:nn - dd,m,yyyy");
}

TEST_F(OptionsSheetTest, AutostartEntryIsWrittenWhenTickedAndRemovedWhenNot) {
    const QString entry = Folders::AutostartFile();
    // Stops here if an entry is already there, since the checks below would then prove nothing.
    ASSERT_FALSE(QFile::exists(entry));

    // Unticked with no entry there: no error, nothing made.
    EXPECT_TRUE(RunSheet([](COptionsSheet* sheet) { Click(sheet, GeneralPageIds::kRun); }));
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(services.Settings().GetRun());

    // Each confirmed run flips the box from where the last one left it: off, on, off. The
    // cancelled run at the end would have turned it on again.
    EXPECT_TRUE(RunSheet([](COptionsSheet* sheet) { Click(sheet, GeneralPageIds::kRun); }));
    ASSERT_TRUE(QFile::exists(entry));
    const QString text = ReadFile(entry);
    // The leading line break ties the match to the start of a line, so a key such as TryExec would
    // not count.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec="))) << text.toStdString();
    EXPECT_TRUE(text.contains(Folders::AutostartExecutable())) << text.toStdString();
    EXPECT_TRUE(services.Settings().GetRun());

    EXPECT_TRUE(RunSheet([](COptionsSheet* sheet) { Click(sheet, GeneralPageIds::kRun); }));
    EXPECT_FALSE(QFile::exists(entry));

    // Cancel changes neither the entry nor the settings.
    EXPECT_FALSE(RunSheet([](COptionsSheet* sheet) { Click(sheet, GeneralPageIds::kRun); }, CommonIds::kCancel));
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(services.Settings().GetRun());
}

TEST_F(OptionsSheetTest, OfficeHoursRoundTripAndAnEndBeforeTheStartIsAccepted) {
    struct Case {
        const char* name;
        COleDateTime start, end;
        // The file keeps a time as hour times 100 plus minutes: 08:30 becomes 830, 17:45 becomes
        // 1745 and 07:30 becomes 730, without a leading zero.
        int storedStart, storedEnd;
    };
    const Case cases[] = {
        {"08:30 to 17:45", COleDateTime(1899, 12, 30, 8, 30, 0), COleDateTime(1899, 12, 30, 17, 45, 0), 830, 1745},
        {"end before start", COleDateTime(1899, 12, 30, 18, 0, 0), COleDateTime(1899, 12, 30, 7, 30, 0), 1800, 730},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RunSheet([&c](COptionsSheet* sheet) {
            ShowOtherTab(sheet);
            Control<CDateTimeEdit>(sheet, OtherPageIds::kStart)->SetValue(c.start);
            Control<CDateTimeEdit>(sheet, OtherPageIds::kEnd)->SetValue(c.end);
        }));
        // Nothing here calls Save, so the OK button must have written the file. The line break
        // closes the number, so 8301 would not pass for 830.
        EXPECT_EQ(ReadFile(services.Settings().Path()).contains(QStringLiteral("StartTime=%1\n").arg(c.storedStart)),
                  true);
        EXPECT_EQ(ReadFile(services.Settings().Path()).contains(QStringLiteral("EndTime=%1\n").arg(c.storedEnd)), true);
        services.ForgetSettings();
        // Read back from the file after ForgetSettings. In the second case 18:00 and 07:30 come
        // back as entered, neither swapped nor corrected.
        EXPECT_EQ(services.Settings().GetStartTime(), c.start);
        EXPECT_EQ(services.Settings().GetEndTime(), c.end);
        // Shown again as they were stored.
        EXPECT_FALSE(RunSheet(
            [&c](COptionsSheet* sheet) {
                ShowOtherTab(sheet);
                EXPECT_EQ(Control<CDateTimeEdit>(sheet, OtherPageIds::kStart)->GetValue(), c.start);
                EXPECT_EQ(Control<CDateTimeEdit>(sheet, OtherPageIds::kEnd)->GetValue(), c.end);
            },
            CommonIds::kCancel));
    }
}

TEST_F(OptionsSheetTest, TimeButtonsSitBesideTheirFieldsAndSetTheHalfHourChosen) {
    EXPECT_TRUE(RunSheet([](COptionsSheet* sheet) {
        ShowOtherTab(sheet);
        auto* field = Control<CDateTimeEdit>(sheet, OtherPageIds::kEnd);
        auto* button = Control<QToolButton>(sheet, OtherPageIds::kEndMenu);
        EXPECT_EQ(button->width(), field->height());
        EXPECT_EQ(button->height(), field->height());
        // QRect's right() is the last pixel inside the rectangle, hence the 1 before the gap of 5.
        // A field at x 10 with width 100 has right() 109, so the button starts at 115.
        EXPECT_EQ(button->x(), field->geometry().right() + 1 + 5);
        EXPECT_EQ(button->y(), field->y());
        WhenShown<QMenu>([](QMenu* menu) {
            // The half hours are tool buttons placed in the menu and are found by object name,
            // which is the time as text.
            auto* item = menu->findChild<QToolButton*>(QStringLiteral("18:30"));
            ASSERT_NE(item, nullptr);
            Click(item);
        });
        Click(button);
        EXPECT_EQ(field->GetValue(), COleDateTime(1899, 12, 30, 18, 30, 0));
    }));
    EXPECT_EQ(services.Settings().GetEndTime(), COleDateTime(1899, 12, 30, 18, 30, 0));
}

TEST_F(OptionsSheetTest, APageNeverShownLeavesItsSettingsAlone) {
    services.Settings().SetStartTime(COleDateTime(1899, 12, 30, 6, 0, 0));
    services.Settings().Save();
    // Someone else's change after the sheet opened is not overwritten by the unseen Other page.
    EXPECT_TRUE(
        RunSheet([this](COptionsSheet*) { services.Settings().SetStartTime(COleDateTime(1899, 12, 30, 7, 0, 0)); }));
    EXPECT_EQ(services.Settings().GetStartTime(), COleDateTime(1899, 12, 30, 7, 0, 0));
}

TEST_F(OptionsSheetTest, DesktopNotificationsBoxStoresOnOrOff) {
    services.Settings().SetDesktopNotify(1);
    EXPECT_TRUE(RunSheet([](COptionsSheet* sheet) {
        ShowOtherTab(sheet);
        auto* box = Control<QCheckBox>(sheet, OtherPageIds::kDesktopNotify);
        EXPECT_TRUE(box->isChecked());
        Click(box);
    }));
    EXPECT_EQ(services.Settings().GetDesktopNotify(), 0);
    // The sheet opens with the box unticked after the first run, so this one click ticks it and
    // stores 1.
    EXPECT_TRUE(RunSheet([](COptionsSheet* sheet) {
        ShowOtherTab(sheet);
        Click(sheet, OtherPageIds::kDesktopNotify);
    }));
    EXPECT_EQ(services.Settings().GetDesktopNotify(), 1);
}
