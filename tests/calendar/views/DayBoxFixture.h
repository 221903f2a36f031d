#pragma once
// What the Weekly and Monthly view tests share: the fixture with its view, counting a colour in
// a picture, and a crowded calendar around the fixture's week of Monday 8 March 2027 for
// renderings a person looks at (overlapping events, long names, all-day events, a day with many
// events, recurring series, and a month that begins in the middle of a five-week grid).

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <string>
#include <vector>

#include "CalendarFixture.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "calendar/printing/PrintRecorder.h"
#include "QvEvent.h"
#include "RePattern.h"

inline COleDateTime Day(int y, int m, int d) { return COleDateTime(y, m, d, 0, 0, 0); }

// Pixels of exactly this colour (alpha ignored).
inline int CountColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) n += (line[x] | 0xFF000000) == colour;
    }
    return n;
}

// Whether one of the drawn texts is text, or an item's line of it after its start time.
inline bool DrewName(const QStringList& drawn, const QString& text) {
    for (const QString& d : drawn) {
        if (d == text || d.endsWith(QLatin1Char(' ') + text)) return true;
    }
    return false;
}

template <class View>
class DayBoxViewTest : public CalendarTest {
protected:
    // Adds count events on the day, at 09:00 plus a minute each, named "<prefix> <i>".
    std::vector<uint32_t> AddMany(const COleDateTime& day, int count, const std::string& prefix) {
        std::vector<uint32_t> ids;
        for (int i = 0; i < count; ++i) {
            ids.push_back(AddEvent(prefix + " " + std::to_string(i), day + COleDateTimeSpan(0, 9, i, 0)));
        }
        return ids;
    }

    // Shows the view at w x h on the fixture's today, Wednesday 10 March 2027.
    void Show(int w, int h) {
        SetClientSize(view, w, h);
        view.SetDate(Day(2027, 3, 10));
    }

    // Prints the view, landscape, to <name>.pdf among the renderings; true when a page was written.
    bool PrintToPdf(const QString& name) {
        const QString path = ShotPath(name + QStringLiteral(".pdf"));
        {
            QPdfWriter pdf(path);
            pdf.setPageOrientation(QPageLayout::Landscape);
            if (!view.PrintPage(pdf)) return false;
        }
        return QFile(path).size() > 1000;
    }

    // The texts the view draws on screen (a page of the view, when printed), in drawing order.
    QStringList DrawnTexts(bool printed = false) {
        CPrintRecorder device(printed ? 1160 : view.viewport()->width(), printed ? 800 : view.viewport()->height());
        if (printed) {
            view.PrintPage(device);
        } else {
            QPainter painter(&device);
            view.OnDraw(painter);
        }
        QStringList texts;
        for (const CPrintRecorder::Text& t : device.texts) texts << t.text;
        return texts;
    }

    // A left click at pos, and the days it asked to see in the Daily view.
    std::vector<COleDateTime> DaysAskedBy(Qt::MouseButton button, QPoint pos) {
        std::vector<COleDateTime> days;
        auto connection = QObject::connect(&view, &CBaseView::showDayRequested,
                                           [&days](const COleDateTime& day) { days.push_back(day); });
        Click(view, button, pos);
        QObject::disconnect(connection);
        return days;
    }

    // Every shown line of a day lies below the day's label and inside its box, at its full width.
    static void ExpectLinesInside(const std::vector<CEventLineItem>& items, const CRect& box, int labelHeight) {
        for (const CEventLineItem& item : items) {
            if (item.rect.IsEmpty()) continue;
            EXPECT_GE(item.rect.top, box.top + labelHeight);
            EXPECT_LE(item.rect.bottom, box.bottom);
            EXPECT_EQ(item.rect.left, box.left);
            EXPECT_EQ(item.rect.right, box.right);
        }
    }

    View view;
};

namespace BusyCalendar {

inline uint32_t TypeId(const char* name) {
    CEventType t;
    return GetEventTypeList().FindByName(name, t) ? t.GetId() : 0;
}

inline void Add(const std::string& name, int y, int m, int d, int hour, int minute, const char* type,
                int32_t duration = 3600, int recurKind = kNoPattern) {
    CQvEvent e;
    e.SetName(name);
    e.SetStart(COleDateTime(y, m, d, hour, minute, 0));
    e.SetTypeId(TypeId(type));
    e.SetDuration(duration);
    if (recurKind != kNoPattern) {
        e.GetRecurrence().SetStart(e.GetStart());
        e.GetRecurrence().SetPatternKind(recurKind);
    }
    GetEventList().Add(e);
}

// The first-run event types and the events.
inline void Fill() {
    GetEventTypeList().AddFirstRunTypes();
    Add("Standup", 2027, 3, 8, 9, 0, "Meeting", 900);
    Add("Dentist with Dr. Bartholomew Featherstonehaugh-Smythe about the wisdom teeth", 2027, 3, 8, 9, 0,
        "Appointment");
    Add("Call the bank", 2027, 3, 8, 9, 10, "Phone Call", 900);
    Add("Lunch with Ana", 2027, 3, 8, 12, 30, "Appointment");
    for (int i = 0; i < 12; ++i) {
        Add("Interview " + std::to_string(i + 1), 2027, 3, 9, 8 + i / 2, (i % 2) * 30, "Meeting", 1800);
    }
    Add("Company holiday", 2027, 3, 10, 0, 0, "Holiday", 86400);
    Add("Rent", 2027, 3, 11, 0, 0, "Payment", 86400);
    Add("Flight to Lisbon TP1234 from gate B17", 2027, 3, 12, 6, 15, "Travel", 7200);
    Add("Mum's birthday", 2027, 3, 13, 0, 0, "Birthday", 86400);
    Add("Film night", 2027, 3, 13, 20, 0, "TV Programme", 7200);
    Add("Football", 2027, 3, 14, 10, 0, "Alarm", 5400, kWeekly);
    Add("Take medicine", 2027, 3, 1, 8, 0, "Alarm", 300, kDaily);
    Add("Pay the electricity bill", 2027, 3, 25, 0, 0, "Payment", 86400, kMonthly);
    Add("Easter", 2027, 3, 28, 0, 0, "Holiday", 86400);
    Add("Quarterly review", 2027, 4, 1, 14, 0, "Meeting");
    Add("Newsletter", 2027, 4, 2, 7, 0, "Internet", 1800);
    Add("Book club", 2027, 4, 7, 19, 0, "Appointment");
}

}  // namespace BusyCalendar
