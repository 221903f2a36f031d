// The recurrence dialog as a user drives it: what each page shows for a pattern, what it stores
// back, the range checks of the shown page, the notes and refusals of OK, Remove Recurrence and
// the keyboard.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <map>
#include <vector>

#include "DateTimeEdit.h"
#include "DurationEdit.h"
#include "DialogTest.h"
#include "PatternPage.h"
#include "ReCurrence.h"
#include "RecurrenceDlg.h"

namespace {

// A Monday. The tests of stored and new patterns depend on this weekday or on the date not being 1
// January.
const COleDateTime kStart(2027, 3, 15, 9, 30, 0);
const COleDateTime kEnd(2027, 12, 31, 0, 0, 0);

// The pattern object exists once the kind is set, so fill runs last and may cast it to the class
// of that kind. Without fill the pattern keeps its defaults, such as an interval of 1 and Sunday
// for weekly.
CReCurrence Record(int kind, const std::function<void(CRePattern&)>& fill = nullptr) {
    CReCurrence r;
    r.SetStart(kStart);
    r.SetEnd(kEnd);
    r.SetDuration(3600);
    r.SetPatternKind(kind);
    if (fill) fill(*r.GetPattern());
    return r;
}

// What a control shows: an edit's or list's text, "on"/"off" for a box or radio button.
QString Shown(const QWidget* dlg, const char* name) {
    const QWidget* w = dlg->findChild<QWidget*>(QString::fromLatin1(name));
    // A wrong name gives a text that no case expects, so the comparison fails with something
    // readable and does not touch a null pointer.
    if (w == nullptr) return QStringLiteral("<missing>");
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
    if (auto* list = qobject_cast<const QComboBox*>(w)) return list->currentText();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->isChecked() ? "on" : "off";
    return QStringLiteral("<unknown>");
}

// This table, the pages below and the screenshot names are indexed by the pattern kind, so all
// three have to stay in the order daily, weekly, monthly, yearly.
const ControlId kKindButtons[] = {RecurrenceIds::kDaily, RecurrenceIds::kWeekly, RecurrenceIds::kMonthly,
                                  RecurrenceIds::kYearly};
const ControlId kPages[] = {DailyPageIds::kPage, WeeklyPageIds::kPage, MonthlyPageIds::kPage, YearlyPageIds::kPage};

}  // namespace

// The tests load a record, work the dialog, press OK and store, mostly into another record, so
// that what they read back can have come from nowhere but the dialog.
class RecurrenceDlgTest : public EngineTest {
protected:
    // Loads the record into a fresh dialog and shows it, as the event editor does.
    std::unique_ptr<CRecurrenceDlg> Open(const CReCurrence& record) {
        auto dlg = std::make_unique<CRecurrenceDlg>(services);
        // Without a second argument the pattern counts as a stored one: the pages of other kinds
        // show defaults and not values taken from the start. The test of new patterns passes
        // PatternSource::New instead.
        dlg->Load(record);
        dlg->show();
        return dlg;
    }

    // OK; true when the dialog closed with it.
    static bool PressOk(CRecurrenceDlg* dlg) {
        Click(dlg, CommonIds::kOk);
        return !dlg->isVisible() && dlg->result() == QDialog::Accepted;
    }

    // Goes through the radio button, so the page is changed the way a user changes it.
    static void SelectKind(CRecurrenceDlg* dlg, int kind) { Click(dlg, kKindButtons[kind]); }
};

// Each case fills a pattern, compares the controls with the texts listed, presses OK without an
// edit and expects the same pattern back. A value lost on the way in shows in the texts, one lost
// on the way out in the description.
TEST_F(RecurrenceDlgTest, EachPageShowsItsPatternAndStoresItBackUnchanged) {
    struct Case {
        const char* name;
        int kind;
        std::function<void(CRePattern&)> fill;
        // The keys are pointers and sort by address; that does no harm, since the map is walked
        // and not searched.
        std::map<const char*, QString> shown;
    };
    const std::vector<Case> cases = {
        {"daily",
         kDaily,
         [](CRePattern& p) { static_cast<CDailyRePattern&>(p).SetInterval(7); },
         {{"DailyEvery", "7"}}},
        {"weekly Monday and Friday every 3 weeks",
         kWeekly,
         [](CRePattern& p) {
             auto& w = static_cast<CWeeklyRePattern&>(p);
             w.SetInterval(3);
             // One bit for each day, Sunday as bit 0 to Saturday as bit 6: Monday and Friday give
             // 2 + 32 = 34.
             w.SetDays((1 << 1) | (1 << 5));
         },
         {{"WeeklyEvery", "3"},
          {"Sunday", "off"},
          {"Monday", "on"},
          {"Tuesday", "off"},
          {"Wednesday", "off"},
          {"Thursday", "off"},
          {"Friday", "on"},
          {"Saturday", "off"}}},
        {"monthly on day 15 every 2 months",
         kMonthly,
         [](CRePattern& p) {
             auto& m = static_cast<CMonthlyRePattern&>(p);
             // The pattern has one interval but the page has two edits for it, one in each row,
             // and both show the 2.
             m.SetInterval(2);
             m.SetDayOfMonth(15);
         },
         {{"MonthlyDayMode", "on"},
          {"MonthlyWeekdayMode", "off"},
          {"MonthlyDay", "15"},
          {"MonthlyDayEvery", "2"},
          {"MonthlyOrdinal", "First"},
          {"MonthlyWeekday", "Sunday"},
          {"MonthlyWeekdayEvery", "2"}}},
        {"monthly on the last Wednesday every 3 months",
         kMonthly,
         [](CRePattern& p) {
             auto& m = static_cast<CMonthlyRePattern&>(p);
             // Mode 0 is the weekday mode, other values the date mode. Ordinal 5 means the last
             // one and weekday 4 is Wednesday, counted from Sunday as 1.
             m.SetMode(0);
             m.SetOrdinal(5);
             m.SetWeekday(4);
             m.SetInterval(3);
             // The day is not used in weekday mode, but the page still has to show it, so it
             // differs from the default 1.
             m.SetDayOfMonth(9);
         },
         {{"MonthlyDayMode", "off"},
          {"MonthlyWeekdayMode", "on"},
          {"MonthlyDay", "9"},
          {"MonthlyDayEvery", "3"},
          {"MonthlyOrdinal", "Last"},
          {"MonthlyWeekday", "Wednesday"},
          {"MonthlyWeekdayEvery", "3"}}},
        {"yearly on 4 July",
         kYearly,
         [](CRePattern& p) {
             auto& y = static_cast<CYearlyRePattern&>(p);
             // The one month is shown in both month lists, in the date row and behind the weekday.
             y.SetMonth(7);
             y.SetDayOfMonth(4);
         },
         {{"YearlyDateMode", "on"},
          {"YearlyMonth", "July"},
          {"YearlyDay", "4"},
          {"YearlyOrdinal", "First"},
          {"YearlyWeekday", "Sunday"},
          {"YearlyWeekdayMonth", "July"}}},
        {"yearly on the fourth Thursday of November",
         kYearly,
         [](CRePattern& p) {
             auto& y = static_cast<CYearlyRePattern&>(p);
             y.SetMode(0);
             y.SetOrdinal(4);
             y.SetWeekday(5);
             y.SetMonth(11);
         },
         {{"YearlyWeekdayMode", "on"},
          {"YearlyMonth", "November"},
          {"YearlyOrdinal", "Fourth"},
          {"YearlyWeekday", "Thursday"},
          {"YearlyWeekdayMonth", "November"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CReCurrence original = Record(c.kind, c.fill);
        auto dlg = Open(original);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Set Recurrence"));
        // Goes through all four kinds, so a second page left visible or a second button left
        // checked fails as well.
        for (int kind = kDaily; kind <= kYearly; ++kind) {
            EXPECT_EQ(Control(dlg.get(), kPages[kind])->isVisible(), kind == c.kind) << kind;
            EXPECT_EQ(Control<QRadioButton>(dlg.get(), kKindButtons[kind])->isChecked(), kind == c.kind) << kind;
        }
        for (const auto& [name, text] : c.shown) EXPECT_EQ(Shown(dlg.get(), name), text) << name;
        // The other pages keep their defaults.
        if (c.kind != kDaily) {
            EXPECT_EQ(Shown(dlg.get(), "DailyEvery"), "1");
        }
        if (c.kind != kWeekly) {
            EXPECT_EQ(Shown(dlg.get(), "Sunday"), "on");
        }
        EXPECT_EQ(Control<CDateTimeEdit>(dlg.get(), RecurrenceIds::kStart)->GetValue(), kStart);
        EXPECT_EQ(Control<CDurationEdit>(dlg.get(), RecurrenceIds::kDuration)->GetValue(), 3600);

        ASSERT_TRUE(PressOk(dlg.get()));
        // The target differs on purpose, with a start in 2000 and a plain daily pattern, so the
        // values compared below must have been written by Store.
        CReCurrence stored = Record(kDaily);
        stored.SetStart(COleDateTime(2000, 1, 1, 0, 0, 0));
        dlg->Store(stored);
        EXPECT_EQ(stored.GetPatternKind(), c.kind);
        EXPECT_EQ(stored.GetDescription(), original.GetDescription());
        EXPECT_EQ(stored.GetStart(), kStart);
        EXPECT_EQ(stored.GetDuration(), 3600);
    }
}

// The pages have edits that belong to one mode but can be typed into in either. The cases set both
// with different values and check that the row of the chosen mode is the one stored.
TEST_F(RecurrenceDlgTest, StoresWhatTheUserSetOnThePageOfTheChosenKind) {
    struct Case {
        const char* name;
        int kind;
        std::function<void(CRecurrenceDlg*)> edit;
        std::function<void(const CRePattern&)> check;
    };
    const std::vector<Case> cases = {
        {"daily every 365 days", kDaily, [](CRecurrenceDlg* d) { TypeInto(d, DailyPageIds::kEvery, "365"); },
         [](const CRePattern& p) { EXPECT_EQ(static_cast<const CDailyRePattern&>(p).GetInterval(), 365); }},
        {"weekly on Tuesday and Saturday every 51 weeks", kWeekly,
         [](CRecurrenceDlg* d) {
             TypeInto(d, WeeklyPageIds::kEvery, "51");
             // A click toggles a day. The weekly page starts with Sunday on, so the first click
             // clears it, and the next two leave Tuesday and Saturday: 4 + 64 = 68.
             Click(d, WeeklyPageIds::kDays[0]);
             Click(d, WeeklyPageIds::kDays[2]);
             Click(d, WeeklyPageIds::kDays[6]);
         },
         [](const CRePattern& p) {
             const auto& w = static_cast<const CWeeklyRePattern&>(p);
             EXPECT_EQ(w.GetInterval(), 51);
             EXPECT_EQ(w.GetDays(), (1 << 2) | (1 << 6));
         }},
        {"monthly by day: the every-month edit of the day row counts", kMonthly,
         [](CRecurrenceDlg* d) {
             TypeInto(d, MonthlyPageIds::kDay, "12");
             TypeInto(d, MonthlyPageIds::kDayEvery, "6");
             // Typed last and still not stored: the date mode is on, so the 6 of the day row
             // counts and the 2 does not.
             TypeInto(d, MonthlyPageIds::kWeekdayEvery, "2");
         },
         [](const CRePattern& p) {
             const auto& m = static_cast<const CMonthlyRePattern&>(p);
             EXPECT_NE(m.GetMode(), 0);
             EXPECT_EQ(m.GetDayOfMonth(), 12);
             EXPECT_EQ(m.GetInterval(), 6);
         }},
        {"monthly by weekday: the every-month edit of the weekday row counts", kMonthly,
         [](CRecurrenceDlg* d) {
             // Third and Friday become 3 and 6. The interval is the 4 of the weekday row, and the
             // day of the month, which nobody touched, stays at its default 1.
             Click(d, MonthlyPageIds::kWeekdayMode);
             Choose(d, MonthlyPageIds::kOrdinal, "Third");
             Choose(d, MonthlyPageIds::kWeekday, "Friday");
             TypeInto(d, MonthlyPageIds::kDayEvery, "6");
             TypeInto(d, MonthlyPageIds::kWeekdayEvery, "4");
         },
         [](const CRePattern& p) {
             const auto& m = static_cast<const CMonthlyRePattern&>(p);
             EXPECT_EQ(m.GetMode(), 0);
             EXPECT_EQ(m.GetOrdinal(), 3);
             EXPECT_EQ(m.GetWeekday(), 6);
             EXPECT_EQ(m.GetInterval(), 4);
             EXPECT_EQ(m.GetDayOfMonth(), 1);
         }},
        {"yearly by date: the month of the date row counts", kYearly,
         [](CRecurrenceDlg* d) {
             Choose(d, YearlyPageIds::kMonth, "October");
             TypeInto(d, YearlyPageIds::kDay, "31");
             // March is in the list of the other row, so a stored 3 would mean that the wrong list
             // was read.
             Choose(d, YearlyPageIds::kWeekdayMonth, "March");
         },
         [](const CRePattern& p) {
             const auto& y = static_cast<const CYearlyRePattern&>(p);
             EXPECT_NE(y.GetMode(), 0);
             EXPECT_EQ(y.GetMonth(), 10);
             EXPECT_EQ(y.GetDayOfMonth(), 31);
         }},
        {"yearly by weekday: the month after \"of\" counts", kYearly,
         [](CRecurrenceDlg* d) {
             // The mirror of the case before: October is now in the unused row, and the second
             // Monday of March is stored as ordinal 2, weekday 2, month 3.
             Click(d, YearlyPageIds::kWeekdayMode);
             Choose(d, YearlyPageIds::kMonth, "October");
             Choose(d, YearlyPageIds::kOrdinal, "Second");
             Choose(d, YearlyPageIds::kWeekday, "Monday");
             Choose(d, YearlyPageIds::kWeekdayMonth, "March");
         },
         [](const CRePattern& p) {
             const auto& y = static_cast<const CYearlyRePattern&>(p);
             EXPECT_EQ(y.GetMode(), 0);
             EXPECT_EQ(y.GetMonth(), 3);
             EXPECT_EQ(y.GetOrdinal(), 2);
             EXPECT_EQ(y.GetWeekday(), 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a daily record, so the kind is the user's choice too.
        auto dlg = Open(Record(kDaily));
        if (c.kind != kDaily) SelectKind(dlg.get(), c.kind);
        c.edit(dlg.get());
        // One day, 2 hours and 15 minutes make 94500 s. The duration lies outside the pages, so it
        // has to be stored whatever the kind.
        TypeDuration(Control<CDurationEdit>(dlg.get(), RecurrenceIds::kDuration), 1, 2, 15);
        ASSERT_TRUE(PressOk(dlg.get())) << boxes.join('\n').toStdString();
        CReCurrence stored = Record(kDaily);
        dlg->Store(stored);
        // An ASSERT, because the check casts the pattern to the class of this kind.
        ASSERT_EQ(stored.GetPatternKind(), c.kind);
        c.check(*stored.GetPattern());
        EXPECT_EQ(stored.GetDuration(), 86400 + 2 * 3600 + 15 * 60);
    }
}

TEST_F(RecurrenceDlgTest, ANewPatternStartsFromTheEventsStartOnEveryPage) {
    // As the event editor opens it for an event that does not repeat yet: a fresh daily pattern.
    struct Case {
        const char* name;
        COleDateTime start;
        int weekday;  // 1 Sunday .. 7 Saturday
        int ordinal;  // 1 first .. 5 last
    };
    // The ordinal is the week the day falls in, or 5 when no such weekday follows in the month. 28
    // December is the fourth Monday, but 35 is past the month's end, so it counts as last. 22
    // March is a fourth Monday too, but the 29th follows, so it stays 4.
    const Case cases[] = {
        {"a fourth Monday that is the month's last", COleDateTime(2026, 12, 28, 18, 0, 0), 2, 5},
        {"a fifth Wednesday, the last", COleDateTime(2027, 3, 31, 9, 0, 0), 4, 5},
        {"the second Sunday of February", COleDateTime(2027, 2, 14, 0, 0, 0), 1, 2},
        {"a fourth Monday with one more to come", COleDateTime(2027, 3, 22, 7, 15, 0), 2, 4},
        {"the first Saturday", COleDateTime(2027, 7, 3, 12, 0, 0), 7, 1},
    };
    // Each kind and mode the user may pick, then OK without touching the page.
    enum Choice { Weekly, MonthlyByDay, MonthlyByWeekday, YearlyByDate, YearlyByWeekday };
    for (const Case& c : cases) {
        for (int choice = Weekly; choice <= YearlyByWeekday; ++choice) {
            SCOPED_TRACE(std::string(c.name) + ", choice " + std::to_string(choice));
            CReCurrence record = Record(kDaily);
            record.SetStart(c.start);
            auto dlg = std::make_unique<CRecurrenceDlg>(services);
            // New makes the pages take their first values from the record's start, where a plain
            // Load would leave defaults on the pages of other kinds.
            dlg->Load(record, CRecurrenceDlg::PatternSource::New);
            dlg->show();
            EXPECT_TRUE(Control(dlg.get(), DailyPageIds::kPage)->isVisible());
            switch (choice) {
                case Weekly:
                    SelectKind(dlg.get(), kWeekly);
                    break;
                // The date mode is the one a monthly or yearly page opens with, so no click on a
                // mode is needed here.
                case MonthlyByDay:
                    SelectKind(dlg.get(), kMonthly);
                    break;
                case MonthlyByWeekday:
                    SelectKind(dlg.get(), kMonthly);
                    Click(dlg.get(), MonthlyPageIds::kWeekdayMode);
                    break;
                case YearlyByDate:
                    SelectKind(dlg.get(), kYearly);
                    break;
                default:
                    SelectKind(dlg.get(), kYearly);
                    Click(dlg.get(), YearlyPageIds::kWeekdayMode);
                    break;
            }
            ASSERT_TRUE(PressOk(dlg.get())) << boxes.join('\n').toStdString();
            dlg->Store(record);
            EXPECT_EQ(record.GetStart(), c.start);
            const CRePattern* p = record.GetPattern();
            ASSERT_NE(p, nullptr);
            switch (choice) {
                case Weekly: {
                    ASSERT_EQ(record.GetPatternKind(), kWeekly);
                    const auto& w = static_cast<const CWeeklyRePattern&>(*p);
                    // Weekdays count from 1 but bits from 0: Monday is 2, so its bit is 1 << 1.
                    EXPECT_EQ(w.GetDays(), 1 << (c.weekday - 1));
                    EXPECT_EQ(w.GetInterval(), 1);
                    break;
                }
                case MonthlyByDay:
                case MonthlyByWeekday: {
                    ASSERT_EQ(record.GetPatternKind(), kMonthly);
                    const auto& m = static_cast<const CMonthlyRePattern&>(*p);
                    // The mode is all that differs between the two choices. Day, ordinal and
                    // weekday are filled from the start in either mode, so they are checked for
                    // both.
                    EXPECT_EQ(m.GetMode() != 0, choice == MonthlyByDay);
                    EXPECT_EQ(m.GetDayOfMonth(), c.start.GetDay());
                    EXPECT_EQ(m.GetOrdinal(), c.ordinal);
                    EXPECT_EQ(m.GetWeekday(), c.weekday);
                    EXPECT_EQ(m.GetInterval(), 1);
                    break;
                }
                // Takes both yearly choices, with the month checked besides the values a monthly
                // pattern has.
                default: {
                    ASSERT_EQ(record.GetPatternKind(), kYearly);
                    const auto& y = static_cast<const CYearlyRePattern&>(*p);
                    EXPECT_EQ(y.GetMode() != 0, choice == YearlyByDate);
                    EXPECT_EQ(y.GetMonth(), c.start.GetMonth());
                    EXPECT_EQ(y.GetDayOfMonth(), c.start.GetDay());
                    EXPECT_EQ(y.GetOrdinal(), c.ordinal);
                    EXPECT_EQ(y.GetWeekday(), c.weekday);
                    break;
                }
            }
        }
    }
}

TEST_F(RecurrenceDlgTest, AStoredPatternKeepsItsValuesWhateverTheStart) {
    // A Monday start; the event repeats on Wednesdays and its other pages keep their defaults.
    auto dlg = Open(Record(kWeekly, [](CRePattern& p) { static_cast<CWeeklyRePattern&>(p).SetDays(1 << 3); }));
    EXPECT_EQ(Shown(dlg.get(), "Wednesday"), "on");
    EXPECT_EQ(Shown(dlg.get(), "Monday"), "off");
    SelectKind(dlg.get(), kYearly);
    EXPECT_EQ(Shown(dlg.get(), "YearlyMonth"), "January");
    EXPECT_EQ(Shown(dlg.get(), "YearlyDay"), "1");
}

// Three outcomes are told apart: refused with a box, closed after a note, and closed silently. The
// range and number checks look at all edits of the shown page, even those of the unused mode,
// while the note and the date check depend on the mode.
TEST_F(RecurrenceDlgTest, OkChecksTheShownPageAndNotesOrRefusesDatesThatNotEveryMonthOrYearHas) {
    struct Case {
        const char* name;
        int kind;
        std::function<void(CRecurrenceDlg*)> edit;
        // A note does not keep the dialog open, so a case can both close and have a box.
        bool closes;
        QString box;  // the one box shown, or empty
    };
    const QString range365 = ProductBox("Please enter an integer between 1 and 365.");
    const QString range51 = ProductBox("Please enter an integer between 1 and 51.");
    const QString range31 = ProductBox("Please enter an integer between 1 and 31.");
    const QString range12 = ProductBox("Please enter an integer between 1 and 12.");
    const QString notNumber = ProductBox("Please enter an integer.");
    // The day asked for appears in the text, so 29 and 31 give different notes.
    const auto note = [](int day) {
        return ProductBox(QStringLiteral("Some months has less than %1 days. The last day will be used").arg(day));
    };
    const QString invalid = ProductBox("Invalid time");
    const auto type = [](const ControlId& id, const char* text) {
        // The id and the pointer are captured by value because the function runs after this helper
        // has returned; the text itself is a string literal.
        return [id, text](CRecurrenceDlg* d) { TypeInto(d, id, QString::fromLatin1(text)); };
    };
    const auto yearlyDate = [](const char* month, const char* day) {
        return [month, day](CRecurrenceDlg* d) {
            Choose(d, YearlyPageIds::kMonth, QString::fromLatin1(month));
            TypeInto(d, YearlyPageIds::kDay, QString::fromLatin1(day));
        };
    };
    // The edges are tried from both sides where it matters: 0, 365 and 366 for days, 28 and 29 for
    // the monthly note. An empty edit counts as not a number, not as out of range. A weekly
    // pattern without days is accepted, and so is a monthly 31, but a yearly 31 April or 29
    // February is refused.
    const std::vector<Case> cases = {
        {"daily 0", kDaily, type(DailyPageIds::kEvery, "0"), false, range365},
        {"daily 366", kDaily, type(DailyPageIds::kEvery, "366"), false, range365},
        {"daily 365", kDaily, type(DailyPageIds::kEvery, "365"), true, {}},
        {"daily not a number", kDaily, type(DailyPageIds::kEvery, "two"), false, notNumber},
        {"daily empty", kDaily, type(DailyPageIds::kEvery, ""), false, notNumber},
        {"weekly 52", kWeekly, type(WeeklyPageIds::kEvery, "52"), false, range51},
        {"weekly without days", kWeekly, [](CRecurrenceDlg* d) { Click(d, WeeklyPageIds::kDays[0]); }, true, {}},
        {"monthly day 32", kMonthly, type(MonthlyPageIds::kDay, "32"), false, range31},
        {"monthly day 28", kMonthly, type(MonthlyPageIds::kDay, "28"), true, {}},
        {"monthly day 29", kMonthly, type(MonthlyPageIds::kDay, "29"), true, note(29)},
        {"monthly day 31", kMonthly, type(MonthlyPageIds::kDay, "31"), true, note(31)},
        {"monthly every 13 months", kMonthly, type(MonthlyPageIds::kDayEvery, "13"), false, range12},
        {"monthly by weekday: the day row is checked too", kMonthly,
         [](CRecurrenceDlg* d) {
             // Choosing the weekday mode does not take the day row out of the check: 40 is still
             // refused.
             Click(d, MonthlyPageIds::kWeekdayMode);
             TypeInto(d, MonthlyPageIds::kDay, "40");
         },
         false, range31},
        {"monthly by weekday: the unused every-month edit is checked too", kMonthly,
         [](CRecurrenceDlg* d) {
             Click(d, MonthlyPageIds::kWeekdayMode);
             TypeInto(d, MonthlyPageIds::kDayEvery, "0");
         },
         false, range12},
        {"monthly by weekday with a day of 30 has no note",
         kMonthly,
         [](CRecurrenceDlg* d) {
             // In this mode the day is not used to find a date, so 30 passes the range check and
             // brings no note.
             Click(d, MonthlyPageIds::kWeekdayMode);
             TypeInto(d, MonthlyPageIds::kDay, "30");
         },
         true,
         {}},
        {"yearly 29 February", kYearly, yearlyDate("February", "29"), false, invalid},
        {"yearly 28 February", kYearly, yearlyDate("February", "28"), true, {}},
        {"yearly 31 April", kYearly, yearlyDate("April", "31"), false, invalid},
        {"yearly 31 December", kYearly, yearlyDate("December", "31"), true, {}},
        {"yearly day 32", kYearly, yearlyDate("January", "32"), false, range31},
        {"yearly by weekday ignores the date row's 29 February",
         kYearly,
         [&](CRecurrenceDlg* d) {
             // The bad date is entered first and the mode changed afterwards. Day 29 is within 1
             // to 31, and the pair of month and day is not looked at in weekday mode.
             yearlyDate("February", "29")(d);
             Click(d, YearlyPageIds::kWeekdayMode);
         },
         true,
         {}},
        {"a hidden page's bad value does not count",
         kWeekly,
         [](CRecurrenceDlg* d) {
             // The 0 is left behind on the daily page; OK then looks at the weekly page, which is
             // shown.
             SelectKind(d, kDaily);
             TypeInto(d, DailyPageIds::kEvery, "0");
             SelectKind(d, kWeekly);
         },
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of boxes grows through the test, so it is emptied before each case and can then
        // be compared as a whole.
        boxes.clear();
        auto dlg = Open(Record(kDaily));
        SelectKind(dlg.get(), c.kind);
        c.edit(dlg.get());
        EXPECT_EQ(PressOk(dlg.get()), c.closes);
        EXPECT_EQ(dlg->isVisible(), !c.closes);
        EXPECT_EQ(boxes, c.box.isEmpty() ? QStringList() : QStringList{c.box});
        // A refused dialog has accepted nothing, so there is nothing to store.
        if (!c.closes) continue;
        CReCurrence stored = Record(kDaily);
        dlg->Store(stored);
        EXPECT_EQ(stored.GetPatternKind(), c.kind);
    }
}

TEST_F(RecurrenceDlgTest, AcceptedValuesReachThePatternExactly) {
    // The edge values of the checks above, as stored: an empty day set, and day 31 kept as 31.
    auto weekly = Open(Record(kWeekly));
    // Sunday is the one day set by default, so this click leaves no day at all.
    Click(weekly.get(), WeeklyPageIds::kDays[0]);
    ASSERT_TRUE(PressOk(weekly.get()));
    CReCurrence stored = Record(kDaily);
    weekly->Store(stored);
    EXPECT_EQ(static_cast<const CWeeklyRePattern*>(stored.GetPattern())->GetDays(), 0);

    auto monthly = Open(Record(kMonthly));
    TypeInto(monthly.get(), MonthlyPageIds::kDay, "31");
    ASSERT_TRUE(PressOk(monthly.get()));
    // The same record is used again: it holds a weekly pattern by now, and storing has to replace
    // it with a monthly one before the cast below holds.
    monthly->Store(stored);
    EXPECT_EQ(static_cast<const CMonthlyRePattern*>(stored.GetPattern())->GetDayOfMonth(), 31);

    // A hidden page's value is not stored: the daily page's 0 never reaches anything.
    auto hidden = Open(Record(kDaily, [](CRePattern& p) { static_cast<CDailyRePattern&>(p).SetInterval(4); }));
    // The typed 0 survives the change to weekly and back, in place of the 4 from the pattern. As
    // the daily page is shown again, its value counts and OK is refused.
    TypeInto(hidden.get(), DailyPageIds::kEvery, "0");
    SelectKind(hidden.get(), kWeekly);
    SelectKind(hidden.get(), kDaily);
    EXPECT_EQ(Shown(hidden.get(), "DailyEvery"), "0");
    EXPECT_FALSE(PressOk(hidden.get()));
}

// Values are typed on two pages with changes of kind in between. Switching shows and hides pages
// without loading them again, so whatever was typed is still there on the way back.
TEST_F(RecurrenceDlgTest, SwitchingKindsKeepsEveryPagesValues) {
    auto dlg = Open(Record(kWeekly, [](CRePattern& p) { static_cast<CWeeklyRePattern&>(p).SetDays(1 << 3); }));
    Click(dlg.get(), WeeklyPageIds::kDays[1]);  // Monday on, with Wednesday from the pattern
    TypeInto(dlg.get(), WeeklyPageIds::kEvery, "2");
    SelectKind(dlg.get(), kMonthly);
    EXPECT_TRUE(Control(dlg.get(), MonthlyPageIds::kPage)->isVisible());
    EXPECT_FALSE(Control(dlg.get(), WeeklyPageIds::kPage)->isVisible());
    TypeInto(dlg.get(), MonthlyPageIds::kDay, "20");
    SelectKind(dlg.get(), kWeekly);
    EXPECT_EQ(Shown(dlg.get(), "Monday"), "on");
    EXPECT_EQ(Shown(dlg.get(), "Wednesday"), "on");
    EXPECT_EQ(Shown(dlg.get(), "Sunday"), "off");
    EXPECT_EQ(Shown(dlg.get(), "WeeklyEvery"), "2");
    SelectKind(dlg.get(), kMonthly);
    EXPECT_EQ(Shown(dlg.get(), "MonthlyDay"), "20");
    // The page shown at OK decides the kind, so this ends on weekly; the 20 typed on the monthly
    // page is not part of the result.
    SelectKind(dlg.get(), kWeekly);

    ASSERT_TRUE(PressOk(dlg.get()));
    CReCurrence stored = Record(kDaily);
    dlg->Store(stored);
    const auto* weekly = static_cast<const CWeeklyRePattern*>(stored.GetPattern());
    ASSERT_EQ(stored.GetPatternKind(), kWeekly);
    // Monday and Wednesday: 2 + 8 = 10.
    EXPECT_EQ(weekly->GetDays(), (1 << 1) | (1 << 3));
    EXPECT_EQ(weekly->GetInterval(), 2);
}

TEST_F(RecurrenceDlgTest, RemoveRecurrenceClearsThePatternAndKeepsItsMarkWhenOkIsRefused) {
    CReCurrence record = Record(kDaily);
    // Given a value so that the check for an empty time after the removal means something.
    record.SetLastAccepted(COleDateTime(2027, 3, 16, 9, 35, 0));
    auto dlg = Open(record);
    // The length is stored even though the pattern goes, as 45 * 60 = 2700 s, and the start stays
    // too.
    TypeDuration(Control<CDurationEdit>(dlg.get(), RecurrenceIds::kDuration), 0, 0, 45);
    Click(dlg.get(), RecurrenceIds::kRemove);
    // Remove closes the dialog as OK does, with the same checks; no second click is needed.
    ASSERT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    dlg->Store(record);
    EXPECT_FALSE(record.HasPattern());
    EXPECT_EQ(record.GetLastAccepted(), COleDateTime());
    EXPECT_EQ(record.GetDuration(), 45 * 60);
    EXPECT_EQ(record.GetStart(), kStart);

    // A refused value keeps the dialog open; the mark stays, so a later OK removes the pattern.
    CReCurrence weekly = Record(kWeekly);
    auto refused = Open(weekly);
    // 99 is outside the 1 to 51 of the weekly page, so the removal is refused along with the
    // page's value.
    TypeInto(refused.get(), WeeklyPageIds::kEvery, "99");
    Click(refused.get(), RecurrenceIds::kRemove);
    ASSERT_TRUE(refused->isVisible());
    EXPECT_TRUE(refused->RemoveMarked());
    TypeInto(refused.get(), WeeklyPageIds::kEvery, "1");
    // A plain OK, yet it removes the weekly pattern, because the mark from the refused click is
    // still set.
    ASSERT_TRUE(PressOk(refused.get()));
    refused->Store(weekly);
    EXPECT_FALSE(weekly.HasPattern());
}

// The tick sets the flag and nothing else: the end date is stored from the field whether the box
// is on or off.
TEST_F(RecurrenceDlgTest, EndsOnStoresItsFlagAndAlwaysTheDateShown) {
    struct Case {
        const char* name;
        bool tick;
        int32_t flag;
    };
    const Case cases[] = {{"ticked", true, 1}, {"left clear", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReCurrence record = Record(kDaily);
        auto dlg = Open(record);
        EXPECT_EQ(Shown(dlg.get(), "EndsOn"), "off");
        if (c.tick) Click(dlg.get(), RecurrenceIds::kEndsOn);
        // A new end date, typed into the date field's day section.
        auto* end = Control<CDateTimeEdit>(dlg.get(), RecurrenceIds::kEnd);
        end->setFocus();
        end->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClick(end, Qt::Key_Down);
        // Read before OK and compared again after storing, time of day included. The line below
        // compares the date alone: one step down from 31 is 30 December.
        const COleDateTime shown = end->GetValue();
        EXPECT_EQ(shown.DateOnly(), COleDateTime(2027, 12, 30, 0, 0, 0));
        ASSERT_TRUE(PressOk(dlg.get()));
        dlg->Store(record);
        EXPECT_EQ(record.GetEndsOn(), c.flag);
        EXPECT_EQ(record.GetEnd(), shown);
    }
    // Loading a record that ends ticks the box.
    CReCurrence ending = Record(kDaily);
    ending.SetEndsOn(1);
    // The dialog is a temporary that lives until the end of this statement, which is enough since
    // Shown returns its text by value.
    EXPECT_EQ(Shown(Open(ending).get(), "EndsOn"), "on");
}

// The key is sent to a field inside a page, so it has to find its way from there to the dialog.
// Both Enter keys are tried, and several sorts of control, since each could keep the key for
// itself.
TEST_F(RecurrenceDlgTest, EnterInAPageConfirmsTheDialogAndEscapeCancelsIt) {
    struct Case {
        const char* name;
        ControlId kind;
        ControlId field;
        Qt::Key key;
        int result;
    };
    const Case cases[] = {
        {"Enter in the daily edit", RecurrenceIds::kDaily, DailyPageIds::kEvery, Qt::Key_Return, QDialog::Accepted},
        {"keypad Enter in the monthly day", RecurrenceIds::kMonthly, MonthlyPageIds::kDay, Qt::Key_Enter,
         QDialog::Accepted},
        {"Enter on a weekly day box", RecurrenceIds::kWeekly, WeeklyPageIds::kDays[3], Qt::Key_Return,
         QDialog::Accepted},
        {"Enter on the yearly month list", RecurrenceIds::kYearly, YearlyPageIds::kMonth, Qt::Key_Return,
         QDialog::Accepted},
        {"Escape in the weekly edit", RecurrenceIds::kWeekly, WeeklyPageIds::kEvery, Qt::Key_Escape, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dlg = Open(Record(kDaily));
        dlg->activateWindow();
        // The page of the field has to be shown first, because a hidden field cannot take the
        // focus.
        Click(dlg.get(), c.kind);
        QWidget* field = Control(dlg.get(), c.field);
        field->setFocus();
        QTest::keyClick(field, c.key);
        // Needed beside the result: Rejected is 0, which is also what a dialog reports before it
        // has closed.
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->result(), c.result);
    }
}

TEST_F(RecurrenceDlgTest, StoreLeavesARecordWithoutPatternAlone) {
    auto dlg = Open(Record(kWeekly));
    ASSERT_TRUE(PressOk(dlg.get()));
    // No kind is set, so there is no pattern. Store then leaves even the start alone, although the
    // dialog was accepted with another one. That is why the other tests store into a record that
    // has a daily pattern.
    CReCurrence plain;
    plain.SetStart(COleDateTime(2030, 1, 1, 8, 0, 0));
    dlg->Store(plain);
    EXPECT_FALSE(plain.HasPattern());
    EXPECT_EQ(plain.GetStart(), COleDateTime(2030, 1, 1, 8, 0, 0));
}

// Besides the pictures, this checks that no kind's page makes the dialog too narrow for its
// fields.
TEST_F(RecurrenceDlgTest, Screenshots) {
    const char* names[] = {"recurrence-daily", "recurrence-weekly", "recurrence-monthly", "recurrence-yearly"};
    for (int kind = kDaily; kind <= kYearly; ++kind) {
        auto dlg = Open(Record(kind));
        // Lets the layout settle before widths are read and the picture is taken.
        QApplication::processEvents();
        // The dialog fits its contents: no field is squeezed below its own size.
        EXPECT_GE(dlg->width(), dlg->sizeHint().width());
        for (QWidget* w : dlg->findChildren<QWidget*>()) {
            // Edits on the three hidden pages are passed over, as their sizes say nothing about
            // what the user sees.
            if (!w->isVisible() || qobject_cast<QLineEdit*>(w) == nullptr) continue;
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
        }
        SaveScreenshot(dlg.get(), QString::fromLatin1(names[kind]));
    }
}
