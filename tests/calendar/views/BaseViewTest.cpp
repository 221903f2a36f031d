// What the views share: half-hour slots, office-hours bands, drawing one item, the scroll bar in
// Windows terms, the notifications and the printed page.
#include <QContextMenuEvent>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>

#include "CalendarFixture.h"
#include "ViewColors.h"
#include "DailyView.h"
#include "EventItem.h"
#include "EventPainter.h"
#include "calendar/printing/PrintRecorder.h"
#include "TimeGrid.h"
#include "WeekdayView.h"

namespace {

// Every time in these tests lies on one fixed day, 10 March 2027, so a test only has to say which
// hour and minute it wants.
COleDateTime At(int hour, int minute) { return COleDateTime(2027, 3, 10, hour, minute, 0); }

// Counts the pixels of an image that have a colour.
int CountColour(const QImage& image, QRgb colour, const QRect& area = QRect()) {
    // A null area stands for the whole image. Any other is cut to the image first, so pixel() is
    // never asked for a point outside, and an area wholly outside counts 0.
    const QRect r = area.isNull() ? image.rect() : area.intersected(image.rect());
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) count += image.pixel(x, y) == colour;
    }
    return count;
}

// Counts the pixels close to a colour: anti-aliased text has few of exactly its colour.
int CountNear(const QImage& image, QRgb colour, const QRect& area) {
    // Unlike in CountColour, a null area is not the whole image here: it leaves nothing to loop
    // over and gives 0.
    const QRect r = area.intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Each channel must be less than 48 away on its own. For black that takes in greys up
            // to 47, which are the darker edge pixels of smoothed letters.
            count += std::abs(qRed(p) - qRed(colour)) < 48 && std::abs(qGreen(p) - qGreen(colour)) < 48 &&
                     std::abs(qBlue(p) - qBlue(colour)) < 48;
        }
    }
    return count;
}

// RGB32 has no transparency: pixel() gives back full alpha, so its values compare directly with
// qRgb(). Two blanks of the same size and fill are equal as images, which the tests use to show
// that nothing was drawn.
QImage Blank(QSize size = QSize(300, 60), QColor fill = Qt::white) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

TEST(TimeGrid, HalfHourSlots) {
    struct Case {
        int hour, minute, slot;
    };
    // The slot is hour * 2, plus 1 from minute 30 on: 9:59 gives 18 + 1 = 19. The pairs around a
    // half hour show that minutes are cut off, not rounded.
    const Case cases[] = {{0, 0, 0}, {0, 29, 0}, {0, 30, 1}, {9, 0, 18}, {9, 10, 18}, {9, 59, 19}, {23, 45, 47}};
    for (const Case& c : cases) {
        EXPECT_EQ(TimeGrid::HalfHourSlot(At(c.hour, c.minute)), c.slot) << c.hour << ":" << c.minute;
        EXPECT_EQ(TimeGrid::HalfHourSlot(c.hour, c.minute), c.slot);
    }
    // An invalid time has to give a negative slot, because 0 is already midnight.
    EXPECT_LT(TimeGrid::HalfHourSlot(COleDateTime(0.0, COleDateTime::invalid)), 0);
}

TEST(TimeGrid, SlotTimesTakeTheDayButNotItsTime) {
    // The odd time of day is there to be dropped. Slot 19 is 19 / 2 = 9 hours and one half hour,
    // so 9:30 whatever time the day carries.
    const COleDateTime day = At(17, 42);
    EXPECT_EQ(TimeGrid::SlotTime(day, 0), At(0, 0));
    EXPECT_EQ(TimeGrid::SlotTime(day, 19), At(9, 30));
    EXPECT_EQ(TimeGrid::SlotTime(day, 47), At(23, 30));
}

class OfficeHoursTest : public CalendarTest {};

// Colours of their own, apart from the white the tests paint on.
CViewColors BandColours() {
    // The two bands differ from each other and from white only in blue (128, 64 and 255), which is
    // enough for exact pixel comparison.
    CViewColors colors = CViewColors::ForPaper();
    colors.officeHours = QColor(255, 255, 128);
    colors.outOfHours = QColor(255, 255, 64);
    return colors;
}

TEST_F(OfficeHoursTest, BandsFollowTheSettings) {
    const CViewColors colors = BandColours();
    const QRgb in = colors.officeHours.rgb();
    const QRgb out = colors.outOfHours.rgb();
    struct Case {
        int start, end;  // as stored: hours * 100 + minutes
        std::vector<int> inRows;  // every other row is out of hours
    };
    // The end time's own slot is already out of hours: 9:00 to 17:00 is rows 18 to 33, and row 34,
    // which starts at 17:00, is not in the list.
    std::vector<int> nineToFive;
    for (int r = 18; r < 34; ++r) nineToFive.push_back(r);
    std::vector<int> allButLast;
    // Both 23:30 and 23:59 fall in slot 47, and the end slot is left out, so these two settings
    // give the same rows 0 to 46.
    for (int r = 0; r < 47; ++r) allButLast.push_back(r);
    const Case cases[] = {
        {900, 1700, nineToFive}, {0, 2330, allButLast},  // no band at the top, only 23:30 out of hours
        {0, 2359, allButLast},   {1700, 900, {}},  // an end before the start: the whole day out of hours
        {1000, 1000, {}},
    };
    for (const Case& c : cases) {
        // The settings live on from one case to the next, so each case sets both ends.
        services.Settings().SetStartTime(CAppSettings::TimeFromStored(c.start));
        services.Settings().SetEndTime(CAppSettings::TimeFromStored(c.end));
        // The height is a margin of 20, then 48 rows of 20 pixels up to 980, then another margin
        // of 20. The margins show whether the bands stay within the day.
        QImage image = Blank(QSize(50, 1000));
        QPainter painter(&image);
        TimeGrid::DrawOfficeHours(painter, 10, 40, 20, services.Settings(), BandColours());
        painter.end();
        for (int row = 0; row < 48; ++row) {
            const bool inHours = std::find(c.inRows.begin(), c.inRows.end(), row) != c.inRows.end();
            // The sample is taken in the middle of each row, away from its edges: row 18 is read
            // at 20 + 360 + 10 = 390.
            EXPECT_EQ(image.pixel(25, 20 + 20 * row + 10), inHours ? in : out)
                << c.start << "-" << c.end << " row " << row;
        }
        // Only the band's own area is painted.
        EXPECT_EQ(image.pixel(5, 500), qRgb(255, 255, 255));
        // The right bound of 40 is exclusive: column 39 is the last one painted and column 40
        // stays white.
        EXPECT_EQ(image.pixel(40, 500), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(25, 10), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(25, 985), qRgb(255, 255, 255));
    }
}

TEST_F(OfficeHoursTest, AnUnreadableTimePaintsNothingOutsideTheDay) {
    // Only the start is set, the end keeps the fixture's value. The test does not fix which rows
    // count as office hours then, only that the strips above 20 and below 980 stay white.
    services.Settings().SetStartTime(CAppSettings::TimeFromStored(975));  // minute 75: invalid
    QImage image = Blank(QSize(50, 1000));
    QPainter painter(&image);
    TimeGrid::DrawOfficeHours(painter, 10, 40, 20, services.Settings(), BandColours());
    painter.end();
    EXPECT_EQ(CountColour(image, qRgb(255, 255, 255), QRect(10, 0, 30, 20)), 30 * 20);
    EXPECT_EQ(CountColour(image, qRgb(255, 255, 255), QRect(10, 980, 30, 20)), 30 * 20);
}

class EventPainterTest : public CalendarTest {
protected:
    // Draws one item of the id at (20, 20, 280, 40) on white.
    QImage Draw(uint32_t id, CEventPainter::Style style, bool selected, bool printing,
                CRect rect = CRect(20, 20, 280, 40)) {
        // The item is made from the id alone, without its occurrence's times, so it never counts
        // as past and the picture does not depend on the clock. CRect takes left, top, right and
        // bottom: the default box is 260 wide and 20 high.
        QImage image = Blank();
        CEventItem item(id);
        item.rect = rect;
        QPainter painter(&image);
        GetEventPainter().DrawItem(painter, item, style, {colors, Qt::white, selected, printing});
        return image;
    }

    // The colours come from the application's palette and can differ between machines, so the
    // tests compare with these members and not with fixed selection colours.
    const CViewColors colors = CViewColors::FromPalette(QApplication::palette());
};

TEST_F(EventPainterTest, TheResourcesAreThoseOfTheViews) {
    const CEventPainter& ep = GetEventPainter();
    EXPECT_EQ(ep.NormalFont().family(), QStringLiteral("Arial"));
    EXPECT_EQ(ep.NormalFont().weight(), QFont::Normal);
    // pixelSize() is -1 for a font sized in points, so the large font must be sized in pixels to
    // pass.
    EXPECT_GT(ep.LargeFont().pixelSize(), ep.NormalFont().pixelSize());
    EXPECT_EQ(&GetEventPainter(), &ep);  // one for the process
}

TEST_F(EventPainterTest, LookingUpAnItemsEventAndType) {
    // The stored colour has red in its lowest byte, as a Windows COLORREF does: 0x000080 is red
    // 128, green 0, blue 0, the QColor(128, 0, 0) expected below.
    const uint32_t type = AddType("Meeting", 5, 0x000080);  // dark red
    const uint32_t typed = AddEvent("Board", At(9, 0), type);
    // No type was added under 9999, so this event points to a type that cannot be found.
    const uint32_t untyped = AddEvent("Loose", At(9, 0), 9999);
    CEventPainter::ItemLook look;
    ASSERT_TRUE(CEventPainter::LookItem(typed, look));
    EXPECT_EQ(look.name, QStringLiteral("Board"));
    EXPECT_EQ(look.icon, 5);
    EXPECT_EQ(look.textColor, QColor(128, 0, 0));
    ASSERT_TRUE(CEventPainter::LookItem(untyped, look));
    EXPECT_EQ(look.icon, 0);  // a missing type gives icon 0
    EXPECT_EQ(look.textColor, QColor(Qt::black));
    GetEventList().Remove(typed);
    EXPECT_FALSE(CEventPainter::LookItem(typed, look));
}

TEST_F(EventPainterTest, NothingIsDrawnForAVanishedEventOrAnEmptyBox) {
    const uint32_t id = AddEvent("Gone soon", At(9, 0));
    const QImage blank = Blank();
    // This first drawing proves that the event does leave a mark, without which the comparisons
    // with a blank image below would show nothing.
    EXPECT_NE(Draw(id, CEventPainter::Style::Block, false, false), blank);
    EXPECT_EQ(Draw(id, CEventPainter::Style::Block, false, false, CRect(20, 20, 20, 40)), blank);
    // The item is selected here, so even the selection box must stay away when the box has no
    // height.
    EXPECT_EQ(Draw(id, CEventPainter::Style::Line, true, false, CRect(20, 20, 280, 20)), blank);
    GetEventList().Remove(id);
    EXPECT_EQ(Draw(id, CEventPainter::Style::Block, false, false), blank);
    EXPECT_EQ(Draw(id, CEventPainter::Style::Line, true, false), blank);
}

TEST_F(EventPainterTest, BlockAndLineStyles) {
    const uint32_t type = AddType("Payment", 6, 0x004080);
    const uint32_t id = AddEvent("Rent", At(9, 0), type);
    CEventPainter::ItemLook look;
    ASSERT_TRUE(CEventPainter::LookItem(id, look));
    const QColor boxColour = CEventPainter::BoxColor(look, colors.block);  // the type's own
    const QRgb blue = colors.selection.rgb();
    const QRgb white = qRgb(255, 255, 255);
    const QRgb box = boxColour.rgb();
    // The expected strip and frame colours are mixed by the same helper with fixed shares, so this
    // test also pins those shares: 0.6 for the strip and 0.35 for the frames.
    const QRgb boxStrip = CViewColors::Mix(boxColour, colors.selection, 0.6).rgb();
    const QRgb boxFrame = CViewColors::Mix(boxColour, CViewColors::TextOn(boxColour), 0.35).rgb();
    const QRgb selectedFrame = CViewColors::Mix(colors.selection, CViewColors::TextOn(colors.selection), 0.35).rgb();
    struct Case {
        CEventPainter::Style style;
        bool selected, printing;
        QRgb inside;  // far right inside the box, clear of the text
        QRgb strip;  // the left strip
        QRgb frame;  // the top edge
        QRgb text;
    };
    using S = CEventPainter::Style;
    // The text colour depends on what lies behind it: a block's text stands on the type's colour,
    // an unselected line's text on the white cell.
    const QRgb onBox = CEventPainter::TextColor(look, boxColour).rgb();
    const QRgb onWhite = CEventPainter::TextColor(look, Qt::white).rgb();
    const QRgb selectedText = colors.selectionText.rgb();
    const Case cases[] = {
        {S::Block, false, false, box, boxStrip, boxFrame, onBox},
        {S::Block, true, false, blue, selectedText, selectedFrame, selectedText},
        {S::Block, true, true, box, boxStrip, boxFrame, onBox},  // printed: unselected, no icon
        // A line has the type's colour only as its mark.
        {S::Line, false, false, white, box, white, onWhite},
        {S::Line, true, false, blue, box, blue, selectedText},  // the selection box has no frame
        {S::Line, true, true, white, box, white, onWhite},
    };
    for (const Case& c : cases) {
        const QImage image = Draw(id, c.style, c.selected, c.printing);
        const std::string what =
            std::to_string(int(c.style)) + " " + std::to_string(c.selected) + " " + std::to_string(c.printing);
        // With the box at 20 to 280 by 20 to 40, x 270 is inside near the right edge, x 22 is in
        // the strip at the left and y 20 is the top edge itself.
        EXPECT_EQ(image.pixel(270, 30), c.inside) << what;
        EXPECT_EQ(image.pixel(22, 30), c.strip) << what;
        EXPECT_EQ(image.pixel(150, 20), c.frame) << what;
        EXPECT_EQ(image.pixel(10, 30), white) << what;  // nothing outside the box
        EXPECT_EQ(image.pixel(150, 45), white) << what;
        // The icon's square starts 7 pixels right of the box's left edge and 2 below its top.
        const QImage iconArea = image.copy(27, 22, 16, 16);
        const bool hasIcon = iconArea != Blank(QSize(16, 16), QColor(c.inside));
        // In print the name starts in this same square, so a difference from the fill would not
        // show whether an icon was drawn. Only the screen cases are checked.
        if (!c.printing) {
            EXPECT_TRUE(hasIcon) << what;
        }
        // The area starts at 27 to take in both places where the name can begin, left + 7 in print
        // and left + 25 on screen.
        EXPECT_GT(CountNear(image, c.text, QRect(27, 20, 120, 20)), 5) << what;
    }
}

TEST_F(EventPainterTest, FinishedDisabledAndPastItemsAreDimmed) {
    const uint32_t active = AddEvent("Active", At(9, 0));
    const uint32_t finished = AddEvent("Finished", At(9, 0), 0, [](CQvEvent& e) { e.Accept(); });
    const uint32_t disabled = AddEvent("Disabled", At(9, 0), 0, [](CQvEvent& e) { e.SetEnabled(0); });
    // The event is made daily before Accept is called, so that Accept meets a series and not a
    // single event.
    const uint32_t series = AddEvent("Series", At(9, 0), 0, [](CQvEvent& e) {
        MakeDaily(e);
        e.Accept();  // a series stays active after Accept
    });
    const int64_t nine = COccurrenceSpan::SecondsOf(CPartedDateTime(At(9, 0)));
    struct Case {
        uint32_t id;
        int64_t begin, end;  // 0, 0: an item made without its occurrence
        int64_t now;
        bool dimmed;
    };
    // The end is exclusive: with a length of 1800 seconds the item is still on at 1799 and over at
    // 1800. Finished and disabled events are dimmed even a minute before they begin, so their
    // state alone decides.
    const Case cases[] = {
        {active, nine, nine + 1800, nine - 60, false},
        {active, nine, nine + 1800, nine + 1800, true},  // over
        {active, nine, nine + 1800, nine + 1799, false},  // not yet over
        {active, nine, nine, nine + 1, true},  // without length: over once begun
        {active, 0, 0, nine, false},
        {finished, nine, nine + 1800, nine - 60, true},
        {disabled, nine, nine + 1800, nine - 60, true},
        {series, nine, nine + 1800, nine - 60, false},
    };
    for (const Case& c : cases) {
        CEventPainter::ItemLook look;
        ASSERT_TRUE(CEventPainter::LookItem(c.id, look));
        CEventItem item(COccurrenceSpan{c.id, c.begin, c.end, false});
        // The time is passed in rather than read from a clock, which lets the cases step over the
        // end by a single second.
        EXPECT_EQ(CEventPainter::IsDimmed(look, item, c.now), c.dimmed)
            << look.name.toStdString() << " " << c.begin << " " << c.now;
    }
    CEventPainter::ItemLook look;
    ASSERT_TRUE(CEventPainter::LookItem(disabled, look));
    EXPECT_TRUE(look.disabled);  // drawn struck through as well
}

TEST_F(EventPainterTest, TextKeepsItsTypesColourOnlyWhereItCanBeRead) {
    struct Case {
        QColor typeText, back;
        QColor drawn;
    };
    const QColor red(255, 0, 0), darkRed(128, 0, 0), dark(35, 35, 35), white(Qt::white), black(Qt::black);
    // By the usual contrast formula dark red on the dark cell comes to about 1.4:1 and yellow on
    // white to about 1.1:1. Both are given up for black or white, while red on white stays.
    const Case cases[] = {
        {red, white, red},  // 4:1 on white: kept
        {darkRed, white, darkRed}, {darkRed, dark, white},  // unreadable on a dark cell: the lighter of black and white
        {black, dark, white},      {white, white, black},  {QColor(255, 255, 0), white, black},  // yellow on white
    };
    for (const Case& c : cases) {
        CEventPainter::ItemLook look;
        // The look is filled by hand, as TextColor needs no event or type in the lists. Without
        // hasType the type's colour would not be used.
        look.hasType = true;
        look.textColor = c.typeText;
        EXPECT_EQ(CEventPainter::TextColor(look, c.back), c.drawn)
            << c.typeText.name().toStdString() << " on " << c.back.name().toStdString();
    }
    // Without a type the text is black or white, as the background asks.
    CEventPainter::ItemLook none;
    EXPECT_EQ(CEventPainter::TextColor(none, dark), white);
    EXPECT_EQ(CEventPainter::TextColor(none, QColor(200, 220, 255)), black);
}

TEST_F(EventPainterTest, PrintingStartsTheNameWhereTheIconWouldBe) {
    // A single letter is narrow enough to end before x 50 when it starts at 27, so print and
    // screen can be told apart by where dark pixels lie.
    const uint32_t id = AddEvent("W", At(9, 0));
    const QImage printed = Draw(id, CEventPainter::Style::Block, false, true);
    const QImage screen = Draw(id, CEventPainter::Style::Block, false, false);
    // In print the text begins at left + 7; on screen the icon is there and the text at left + 25.
    EXPECT_GT(CountNear(printed, qRgb(0, 0, 0), QRect(27, 22, 16, 16)), 5);
    EXPECT_EQ(CountNear(printed, qRgb(0, 0, 0), QRect(50, 22, 100, 16)), 0);
    EXPECT_GT(CountNear(screen, qRgb(0, 0, 0), QRect(45, 22, 30, 16)), 5);
}

TEST_F(EventPainterTest, TheNameIsClippedToItsBox) {
    const uint32_t id = AddEvent(std::string(200, 'W'), At(9, 0));
    const QImage image = Draw(id, CEventPainter::Style::Block, false, false, CRect(20, 20, 120, 40));
    // 200 letters run far past the right edge at 120. Every one of the 180 * 60 pixels from there
    // on must still be white.
    EXPECT_EQ(CountColour(image, qRgb(255, 255, 255), QRect(120, 0, 180, 60)), 180 * 60);
}

TEST_F(EventPainterTest, ANameTooLongForItsBoxEndsInAnEllipsis) {
    const QString longName = QStringLiteral("Dentist with Dr. Bartholomew Featherstonehaugh-Smythe about the teeth");
    const uint32_t longId = AddEvent(longName.toStdString(), At(9, 0));
    const uint32_t shortId = AddEvent("Rent", At(9, 0));
    using S = CEventPainter::Style;
    struct Case {
        uint32_t id;
        S style;
        bool printing;  // the name starts 7 pixels in, where the icon would be on screen, else 25
        int width;
        bool cut;
    };
    const Case cases[] = {
        {longId, S::Block, false, 260, true}, {longId, S::Line, false, 260, true},
        {longId, S::Line, true, 120, true},   {longId, S::Block, false, 3000, false},
        {shortId, S::Line, false, 80, false}, {shortId, S::Block, true, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " style " << int(c.style) << " printing " << c.printing << " width "
                                        << c.width);
        // The recorder gives back the string as it was drawn, which pixels could not. It is 4000
        // wide so that even the 3000 pixel box lies on the device, and it is new for each case, so
        // texts holds that case's drawing alone.
        CPrintRecorder device(4000, 100);
        {
            QPainter painter(&device);
            CEventItem item(c.id);
            item.rect = CRect(20, 20, 20 + c.width, 40);
            GetEventPainter().DrawItem(painter, item, c.style, {colors, Qt::white, false, c.printing});
        }
        ASSERT_EQ(device.texts.size(), 1u);
        const QString drawn = device.texts.front().text;
        const QString name = c.id == longId ? longName : QStringLiteral("Rent");
        if (!c.cut) {
            EXPECT_EQ(drawn, name);
            continue;
        }
        // The ellipsis is the single character U+2026, so chopped(1) removes exactly it and what
        // is left must be the start of the full name.
        ASSERT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
        EXPECT_TRUE(name.startsWith(drawn.chopped(1))) << drawn.toStdString();
        const int room = c.width - (c.printing ? 7 : 25);
        // The text is measured with metrics made for the recorder, since font metrics depend on
        // the device's resolution. For the printed case the room is 120 - 7 = 113, for the others
        // that are cut 260 - 25 = 235.
        EXPECT_LE(QFontMetrics(GetEventPainter().NormalFont(), &device).horizontalAdvance(drawn), room);
        // At least three characters of the name must remain before the ellipsis, so a lone
        // ellipsis does not pass.
        EXPECT_GT(drawn.size(), 3);
    }
}

class BaseViewTest : public CalendarTest {};

TEST_F(BaseViewTest, ViewsCarryTheirNamesAndIds) {
    CDailyView daily(services);
    CWeekdayView weekday(services);
    EXPECT_EQ(daily.objectName(), QStringLiteral("DailyView"));
    EXPECT_EQ(daily.windowTitle(), QStringLiteral("Daily"));
    EXPECT_EQ(daily.ControlId(), 107);
    EXPECT_EQ(weekday.objectName(), QStringLiteral("WeekdayView"));
    EXPECT_EQ(weekday.windowTitle(), QStringLiteral("Weekday"));
    EXPECT_EQ(weekday.ControlId(), 108);
    // The range counts from 0, so 48 rows of 20 pixels end at 959. The weekday view is 17 higher,
    // the same 17 by which its printed page is taller (1057 against 1040).
    EXPECT_EQ(daily.ScrollMax(), 959);
    EXPECT_EQ(weekday.ScrollMax(), 976);
    // 9:00 is row 18, and 18 * 20 = 360.
    EXPECT_EQ(daily.ScrollPos(), 360);  // opens at the start of office hours
}

TEST_F(BaseViewTest, TheScrollBarStopsWhereAWindowsBarStops) {
    CDailyView view(services);
    struct Case {
        int min, max, page, pos, expected;
    };
    const Case cases[] = {
        {0, 959, 200, 900, 760},  // max - page + 1
        {0, 959, 200, -5, 0},    {0, 51, 0, 60, 51},  // no page: up to max
        {0, 51, 0, 25, 25},      {0, 959, 2000, 300, 0},  // page bigger than the range
    };
    // One view serves all cases, so each sets range, page and position. The position comes last
    // because the other two set its limit: 959 - 200 + 1 = 760. With page 2000 that limit is
    // negative and the position stays at the minimum.
    for (const Case& c : cases) {
        view.SetScrollRange(c.min, c.max);
        view.SetScrollPage(c.page);
        view.SetScrollPos(c.pos);
        EXPECT_EQ(view.ScrollPos(), c.expected) << c.max << " " << c.page << " " << c.pos;
    }
}

TEST_F(BaseViewTest, ScrollBarInputGoesThroughTheViewsOwnRule) {
    SetNow(COleDateTime(2027, 3, 1, 12, 0, 0));  // not the shown day: it opens at the office hours
    CDailyView view(services);
    // The client height of 200 is the page step expected below: 360 + 200 = 560.
    SetClientSize(view, 570, 200);
    view.SetDate(At(0, 0));
    QScrollBar* bar = view.verticalScrollBar();
    struct Case {
        QAbstractSlider::SliderAction action;
        int to;
    };
    // The cases build on each other: each starts where the one before left the view, from 360 at
    // the opening, so their order matters.
    const Case cases[] = {
        {QAbstractSlider::SliderSingleStepAdd, 380},  // an arrow moves a row, not a pixel
        {QAbstractSlider::SliderSingleStepSub, 360},
        {QAbstractSlider::SliderPageStepAdd, 560},  // the trough moves a client height
        {QAbstractSlider::SliderPageStepSub, 360},
        {QAbstractSlider::SliderToMaximum, 360},  // not a request the view answers
    };
    for (const Case& c : cases) {
        bar->triggerAction(c.action);
        EXPECT_EQ(view.ScrollPos(), c.to) << c.action;
        // Qt moves the slider before it reports the action, so the thumb is checked too: it has to
        // end where the view went, also when the view refuses.
        EXPECT_EQ(bar->sliderPosition(), c.to) << c.action;
    }
    bar->setSliderPosition(500);  // dragging the thumb
    EXPECT_EQ(view.ScrollPos(), 500);
    // An angle of -120 is one notch downwards, which moves one row of 20 pixels, from 500 to 520.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(bar, &wheel);  // the wheel over the bar scrolls as over the view
    EXPECT_EQ(view.ScrollPos(), 520);
}

TEST_F(BaseViewTest, DoubleClicksAndContextMenusGoToTheCalendarWindow) {
    SetNow(COleDateTime(2027, 3, 1, 12, 0, 0));  // not the shown day: it opens at the office hours
    CDailyView view(services);
    SetClientSize(view, 570, 300);
    view.SetDate(At(0, 0));
    QSignalSpy doubles(&view, &CBaseView::viewDoubleClicked);
    QSignalSpy menus(&view, &CBaseView::viewContextMenu);
    // A double click comes after the press that selected.
    Click(view, Qt::LeftButton, QPoint(200, 30));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 30));
    ASSERT_EQ(doubles.count(), 1);
    EXPECT_EQ(doubles.at(0).at(0).toPoint(), QPoint(200, 30));
    // The view opens scrolled to 360, so a click at y 30 is at 390 in the day, and 390 / 20 gives
    // slot 19.
    EXPECT_EQ(view.GetSelectedSlot(), 19);

    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(200, 30), view.viewport()->mapToGlobal(QPoint(200, 30)));
    QCoreApplication::sendEvent(view.viewport(), &menu);
    ASSERT_EQ(menus.count(), 1);
    // The menu signal carries the global position, the double-click signal the position within the
    // viewport.
    EXPECT_EQ(menus.at(0).at(0).toPoint(), view.viewport()->mapToGlobal(QPoint(200, 30)));
}

TEST_F(BaseViewTest, PrintMetricsFollowTheDevicesProportions) {
    QImage device(850, 1100, QImage::Format_RGB32);
    CDailyView daily(services);
    CWeekdayView weekday(services);
    QSize page, size;
    CRect content;
    daily.GetPrintMetrics(device, page, size, content);
    // The page keeps the logical height of 1040 and takes its width from the device's shape: 1040
    // * 850 / 1100 is 803 in whole numbers. The multiplication must come first, as 850 / 1100
    // alone would be 0.
    EXPECT_EQ(page, QSize(1040 * 850 / 1100, 1040));
    EXPECT_EQ(size, QSize(850, 1100));
    // The content is 65 narrower than the page, 803 - 65 = 738, and 960 high, which is all 48 rows
    // of 20.
    EXPECT_EQ(content, CRect(0, 0, 1040 * 850 / 1100 - 65, 960));
    weekday.GetPrintMetrics(device, page, size, content);
    EXPECT_EQ(page, QSize(1057 * 850 / 1100, 1057));
    EXPECT_EQ(content, CRect(0, 0, 1057 * 850 / 1100 - 65, 960));
    CPrintInfo info;
    QPainter painter(&device);
    daily.OnBeginPrinting(painter, info);
    EXPECT_EQ(info.maxPage, 1);
    EXPECT_EQ(info.currentPage, 1);
}

class PrintTest : public CalendarTest {
protected:
    // 12:30 and 12:40 both fall in slot 25, so two items have to share one row. The layout check
    // after printing looks at that slot.
    void Fill() {
        AddEvent("Dentist", At(9, 0));
        AddEvent("Lunch with the team", At(12, 30));
        AddEvent("Call back", At(12, 40));
    }
};

TEST_F(PrintTest, APrintedPageHasItsFrameAndNoSelection) {
    SetNow(COleDateTime(2027, 3, 1, 12, 0, 0));  // the events are to come: not dimmed
    Fill();
    CDailyView view(services);
    SetClientSize(view, 570, 300);
    view.SetDate(At(0, 0));
    // With the view opened at 360, y 5 is 365 in the day, which is row 18, the 9:00 slot.
    Click(view, Qt::LeftButton, QPoint(100, 5));  // select the Dentist item
    ASSERT_TRUE(view.HasSelectedEvent());
    // This is a copy, so it still holds the screen rectangles after printing and can be compared
    // with them.
    const std::vector<CEventItem> before = view.SlotItems(25);

    QImage page(850, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    CPrintInfo info;
    {
        // The three printing calls run in this order on one painter and one info. The inner block
        // ends the painter before the image is saved and read.
        QPainter painter(&page);
        view.OnBeginPrinting(painter, info);
        view.OnPrint(painter, info);
        view.OnEndPrinting(painter, info);
    }
    page.save(ShotPath("daily-print.png"));
    const int w = 1040 * 850 / 1100;
    EXPECT_EQ(info.drawRect, CRect(40, 10, w - 25, 35));
    // The checks are written in the page's logical units, 1040 high, and scaled to the image's
    // 1100 pixels: y 35 is read at pixel row 37.
    const double s = 1100.0 / 1040.0;
    auto at = [&](int x, int y) { return page.pixel(int(x * s), int(y * s)); };
    // Header and footer rules.
    EXPECT_EQ(qGray(at(300, 35)), 0);
    EXPECT_EQ(qGray(at(300, 1040 - 25)), 0);
    // The content starts at (40, 45): the gutter, then row 18 (09:00) with the item unselected.
    const CViewColors paper = CViewColors::ForPaper();
    EXPECT_EQ(at(40 + 63, 45 + 10), paper.gutter.rgb());
    EXPECT_EQ(at(40 + 300, 45 + 18 * 20 + 10), paper.block.rgb());
    // Row 19 has no event, so the plain office-hours colour shows there. The last row ends at 45 +
    // 960 = 1005, above the footer rule at 1015.
    EXPECT_EQ(at(40 + 300, 45 + 19 * 20 + 10), CViewColors::ForPaper().officeHours.rgb());
    // All 48 rows are on the page: the last one ends above the footer.
    EXPECT_EQ(at(40 + 300, 45 + 47 * 20 + 10), CViewColors::ForPaper().outOfHours.rgb());
    // The screen layout is as it was.
    EXPECT_EQ(view.SlotItems(25).size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(view.SlotItems(25)[i].rect, before[i].rect);
    EXPECT_FALSE(view.IsPrinting());
}

TEST_F(PrintTest, PrintingToPdfGivesOnePageThatRenders) {
    Fill();
    for (int which = 0; which < 2; ++which) {
        std::unique_ptr<CBaseView> view;
        if (which == 0)
            view = std::make_unique<CDailyView>(services);
        else
            view = std::make_unique<CWeekdayView>(services);
        SetClientSize(*view, 700, 300);
        view->SetDate(At(12, 0));
        const QString pdf = ShotPath(QStringLiteral("%1-print.pdf").arg(view->objectName()));
        // A file left by an earlier run is removed first, so the checks below cannot pass on old
        // output.
        QFile::remove(pdf);
        {
            // The PDF is completed when the writer is destroyed, so the inner block has to end
            // before the file is opened for reading.
            QPdfWriter writer(pdf);
            writer.setResolution(150);
            ASSERT_TRUE(view->PrintPage(writer));
        }
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5) == "%PDF-");
        EXPECT_GT(file.size(), 2000);
        file.close();

        const QString png = ShotPath(view->objectName() + QStringLiteral("-print"));
        QProcess render;
        // With -singlefile pdftoppm adds no page number to the name, only .png, which is why the
        // image is loaded from png plus that ending. -r 60 renders at 60 dots per inch.
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                  QStringLiteral("-singlefile"), pdf, png});
        // Where the tool is missing or fails the test is skipped, not failed. GTEST_SKIP leaves
        // the whole test, so the loop does not go on to another view.
        if (!render.waitForFinished(30000) || render.exitCode() != 0) GTEST_SKIP() << "pdftoppm did not run";
        QImage image(png + QStringLiteral(".png"));
        ASSERT_FALSE(image.isNull());
        image = image.convertToFormat(QImage::Format_RGB32);
        // The out-of-hours bands and black text made it onto the page.
        const QColor outOfHours = CViewColors::ForPaper().outOfHours;
        int band = 0, dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // A difference of 3 per channel is allowed for rounding on the way through the PDF
                // and its rendering.
                band += std::abs(qRed(p) - outOfHours.red()) <= 3 && std::abs(qGreen(p) - outOfHours.green()) <= 3 &&
                        std::abs(qBlue(p) - outOfHours.blue()) <= 3;
                dark += qGray(p) < 60;
            }
        }
        // The limits are rough on purpose, as the rendering is not exact: bands on more than a
        // tenth of the page and more than 500 dark pixels.
        EXPECT_GT(band, image.width() * image.height() / 10) << which;
        EXPECT_GT(dark, 500) << which;
    }
}

}  // namespace
