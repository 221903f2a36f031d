// The four views under Fusion's light palette and a dark one: every event text stands out from
// what it is drawn on, and the renderings are saved for a person to look at (run the tests with
// QT_SCALE_FACTOR=2 for the doubled ones).
#include <QStyle>
#include <QStyleFactory>

#include "CalendarFixture.h"
#include "common/DarkPalette.h"
#include "DailyView.h"
#include "EventExtras.h"
#include "MonthlyView.h"
#include "WeekdayView.h"
#include "WeeklyView.h"

namespace {

// A time in March 2027, where the 10th, the day the views are opened on, is a Wednesday.
COleDateTime At(int day, int hour, int minute) { return COleDateTime(2027, 3, day, hour, minute, 0); }

class ViewsPaletteTest : public CalendarTest {
protected:
    ViewsPaletteTest() {
        // The types must be in the list before the lambda below looks them up by name for their
        // ids.
        GetEventTypeList().AddFirstRunTypes();
        auto type = [](const char* name) {
            CEventType t;
            GetEventTypeList().FindByName(name, t);
            return t.GetId();
        };
        const uint32_t meeting = type("Meeting"), birthday = type("Birthday"), phone = type("Phone Call"),
                       holiday = type("Holiday"), payment = type("Payment"), alarm = type("Alarm");
        // The mix covers an all-day event, one over several days, three that crowd the 10th
        // between 09:00 and 11:00, an accepted one, a disabled one, a daily one and one over
        // midnight, so a rendering shows the looks side by side.
        AddEvent("Grandmother's 90th birthday", At(10, 0, 0), birthday,
                 [](CQvEvent& e) { e.EditExtras().allDay = true; });
        AddEvent("Trip to Lisbon", At(9, 7, 0), holiday, [](CQvEvent& e) { e.SetDuration(3 * 86400); });
        AddEvent("Stand-up", At(10, 9, 0), meeting, [](CQvEvent& e) { e.SetDuration(900); });
        AddEvent("Quarterly planning with the product team", At(10, 9, 0), meeting,
                 [](CQvEvent& e) { e.SetDuration(2 * 3600); });
        AddEvent("Call the plumber", At(10, 9, 30), phone);
        AddEvent("Pay the rent", At(10, 14, 0), payment, [](CQvEvent& e) { e.Accept(); });
        AddEvent("Evening class", At(10, 19, 30), 0, [](CQvEvent& e) { e.SetDuration(90 * 60); });
        AddEvent("Cancelled dinner", At(11, 20, 0), 0, [](CQvEvent& e) { e.SetEnabled(0); });
        AddEvent("Take the tablets", At(1, 8, 0), alarm, MakeDaily);
        AddEvent("Team lunch", At(11, 12, 30), meeting, [](CQvEvent& e) { e.SetDuration(3600); });
        AddEvent("Night shift", At(12, 22, 0), 0, [](CQvEvent& e) { e.SetDuration(4 * 3600); });
        // 11:20 on the shown day leaves events on both sides of now: the stand-up is over, the
        // rent at 14:00 is still to come.
        SetNow(At(10, 11, 20));
    }

    template <class View>
    void Shoot(View& view, const QString& name, const QPalette& palette, const QString& paletteName) {
        // setStyle does not take ownership, so the fixture's style must outlive the view.
        view.setStyle(m_fusion);
        view.setPalette(palette);
        SetClientSize(view, 900, 560);
        view.SetDate(At(10, 0, 0));
        // Lets events still waiting from the resize and the new date be handled before the picture
        // is taken.
        QCoreApplication::processEvents();
        const QImage shot = view.grab().toImage();
        // The two-name arg fills %1 and %2 together and the second arg fills %3, as in
        // look-daily-light-x1.png. The pixel ratio in the name keeps a doubled rendering from
        // overwriting the plain one.
        const QString file = QStringLiteral("look-%1-%2-x%3.png").arg(name, paletteName).arg(shot.devicePixelRatio());
        EXPECT_TRUE(shot.save(ShotPath(file)));
    }

    // The arguments are references because two views are built from them in turn. Each view lives
    // in a block of its own, so the dark one takes over nothing from the light one.
    template <class View, class... Args>
    void ShootBoth(const QString& name, Args&... args) {
        {
            View view(args...);
            Shoot(view, name, m_fusion->standardPalette(), QStringLiteral("light"));
        }
        {
            View view(args...);
            Shoot(view, name, DarkDesktopPalette(), QStringLiteral("dark"));
        }
    }

    // Created without a parent, so the fixture owns it and deletes it in its destructor. By then
    // the views, which are local to ShootBoth, are gone.
    QStyle* m_fusion = QStyleFactory::create(QStringLiteral("Fusion"));

public:
    ~ViewsPaletteTest() override { delete m_fusion; }
};

TEST_F(ViewsPaletteTest, EveryTypesTextStandsOutFromItsBoxAndFromTheCells) {
    const QPalette palettes[] = {m_fusion->standardPalette(), DarkDesktopPalette()};
    for (const QPalette& palette : palettes) {
        const CViewColors colors = CViewColors::FromPalette(palette);
        for (size_t i = 0; i < GetEventTypeList().GetCount(); ++i) {
            const CEventType type = GetEventTypeList().GetAt(int(i));
            CQvEvent e;
            e.SetName("Any");
            e.SetTypeId(type.GetId());
            // LookItem finds the event by its id, so the event has to be in the list first.
            GetEventList().Add(e);
            CEventPainter::ItemLook look;
            ASSERT_TRUE(CEventPainter::LookItem(e.GetId(), look));
            const QColor box = CEventPainter::BoxColor(look, colors.block);
            // A text may lie on its own box or straight on a plain or shaded cell. TextColor is
            // told which, so the colour may differ between the three and each pair is checked by
            // itself.
            for (const QColor& back : {box, colors.base, colors.shaded}) {
                EXPECT_GE(CViewColors::ContrastRatio(CEventPainter::TextColor(look, back), back),
                          CViewColors::kMinContrast)
                    << type.GetName() << " on " << back.name().toStdString();
            }
        }
        // The views' own texts.
        EXPECT_GE(CViewColors::ContrastRatio(colors.text, colors.base), CViewColors::kMinContrast);
        EXPECT_GE(CViewColors::ContrastRatio(colors.gutterText, colors.gutter), CViewColors::kMinContrast);
        EXPECT_GE(CViewColors::ContrastRatio(colors.selectionText, colors.selection), CViewColors::kMinContrast);
        EXPECT_GE(CViewColors::ContrastRatio(colors.link, colors.base), CViewColors::kMinContrast);
        // The weekend colour is measured against the gutter colour, not the cells' base.
        EXPECT_GE(CViewColors::ContrastRatio(colors.weekend, colors.gutter), CViewColors::kMinContrast);
    }
}

// The test itself checks just that the files could be saved. The daily and weekday views are built
// with the services, the other two without arguments.
TEST_F(ViewsPaletteTest, Renderings) {
    ShootBoth<CDailyView>(QStringLiteral("daily"), services);
    ShootBoth<CWeekdayView>(QStringLiteral("weekday"), services);
    ShootBoth<CWeeklyView>(QStringLiteral("weekly"));
    ShootBoth<CMonthlyView>(QStringLiteral("monthly"));
}

}  // namespace
