#pragma once
// A fresh calendar for each view test: its own folders, a fixed "now", message boxes answered
// without showing them, and helpers that add events and types and size a view's client area.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <functional>
#include <string>

#include "AppSettings.h"
#include "BaseView.h"
#include "Clock.h"
#include "EventList.h"
#include "EventPainter.h"
#include "EventTypeList.h"
#include "MessageBoxes.h"
#include "ProcessState.h"
#include "ProgramServices.h"
#include "QvEvent.h"
#include "TestEnv.h"
#include "ViewColors.h"

class CalendarTest : public ::testing::Test {
protected:
    CalendarTest() {
        ProcessState::Reset();
        ProcessState::FreeAtEnd(DeleteEventPainter);
        SetNow(COleDateTime(2027, 3, 10, 12, 0, 0));
        MessageBoxes::SetAnswerer([this](const QString& caption, const QString& text) {
            boxes << caption + QStringLiteral(": ") + text;
            return int(QMessageBox::Ok);
        });
        GetEventList();
        GetEventTypeList();
        boxes.clear();  // the missing data files of a fresh folder
    }
    ~CalendarTest() override { ProcessState::Reset(); }

    void SetNow(const COleDateTime& t) {
        now = t;
        Clock::SetSource([this] { return now; });
    }

    // Adds a one-time event (or whatever adjust makes of it) and returns its id.
    static uint32_t AddEvent(const std::string& name, const COleDateTime& start, uint32_t typeId = 0,
                             const std::function<void(CQvEvent&)>& adjust = nullptr) {
        CQvEvent e;
        e.SetName(name);
        e.SetStart(start);
        e.SetTypeId(typeId);
        if (adjust) adjust(e);
        return GetEventList().Add(e) ? e.GetId() : 0;
    }

    // Makes e repeat every day from its start.
    static void MakeDaily(CQvEvent& e) {
        e.GetRecurrence().SetStart(e.GetStart());
        e.GetRecurrence().SetPatternKind(kDaily);
    }

    static uint32_t AddType(const std::string& name, int icon, uint32_t textColor = 0) {
        CEventType t;
        t.SetName(name);
        t.SetIcon(icon);
        t.SetTextColor(textColor);
        GetEventTypeList().Add(t);
        return t.GetId();
    }

    // The colours a view draws with on screen.
    static CViewColors ScreenColours(const QWidget& view) { return CViewColors::FromPalette(view.palette()); }

    // Shows the view with a client area (viewport) of exactly w by h pixels.
    static void SetClientSize(CBaseView& view, int w, int h) {
        view.show();
        view.resize(w + 40, h);
        const int extraW = view.width() - view.viewport()->width();
        const int extraH = view.height() - view.viewport()->height();
        view.resize(w + extraW, h + extraH);
        QCoreApplication::processEvents();
        ASSERT_EQ(view.viewport()->size(), QSize(w, h));
    }

    // The view as it paints on screen.
    static QImage Paint(CBaseView& view) {
        QCoreApplication::processEvents();
        return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    static void Click(CBaseView& view, Qt::MouseButton button, QPoint pos) {
        QTest::mousePress(view.viewport(), button, Qt::NoModifier, pos);
        QTest::mouseRelease(view.viewport(), button, Qt::NoModifier, pos);
    }

    static void Key(CBaseView& view, Qt::Key key) { QTest::keyClick(&view, key); }

    // From a position, a scroll request leads to a position.
    struct ScrollCase {
        int from;
        CBaseView::ScrollRequest request;
        int requested;  // the thumb's position for the thumb requests
        int to;
    };
    static void ExpectScrolls(CBaseView& view, std::initializer_list<ScrollCase> cases) {
        for (const ScrollCase& c : cases) {
            view.SetScrollPos(c.from);
            view.OnVScroll(c.request, c.requested);
            EXPECT_EQ(view.ScrollPos(), c.to) << c.from << " " << c.request << " " << c.requested;
        }
    }

    // Where the PNG and PDF renderings go for a person to look at.
    static QString ShotPath(const QString& name) {
        QDir().mkpath(QStringLiteral(ORLENTA_SCREENSHOT_DIR));
        return QStringLiteral(ORLENTA_SCREENSHOT_DIR "/") + name;
    }

    TempEnv env;
    // The day views read the office hours from its settings.
    CProgramServices services;
    COleDateTime now;
    QStringList boxes;
};
