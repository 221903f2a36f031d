#pragma once
// A fresh calendar for each engine test: its own folders, a fixed "now", a recording sound player,
// message boxes answered without showing them, and the application's services with the program's
// windows and dialogs as the test names them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <functional>

#include "AppSettings.h"
#include "Clock.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "MessageBoxes.h"
#include "ProcessState.h"
#include "ProgramServices.h"
#include "QvEvent.h"
#include "SoundPlayer.h"
#include "TestEnv.h"
#include "UiStrings.h"

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : sounds(&player) {
        ProcessState::Reset();
        SetNow(COleDateTime(2027, 3, 10, 12, 0, 0));
        MessageBoxes::SetAnswerer([this](const QString& caption, const QString& text) {
            // The offscreen platform has no tray: its one notice is not what the tests look at.
            if (text == UiStrings::Load(IDS_NO_TRAY_NOTICE)) return int(QMessageBox::Ok);
            boxes << caption + QStringLiteral(": ") + text;
            return answer;
        });
    }
    ~EngineTest() override {
        // Popups close only when answered: delete what a test left open.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->parent() == nullptr) w->deleteLater();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProcessState::Reset();
    }

    void SetNow(const COleDateTime& t) {
        now = t;
        Clock::SetSource([this] { return now; });
    }

    // Adds an event to the process's list and returns its id.
    uint32_t AddEvent(const std::string& name, const COleDateTime& start,
                      const std::function<void(CQvEvent&)>& adjust = nullptr) {
        CQvEvent e;
        e.SetName(name);
        e.SetStart(start);
        if (adjust) adjust(e);
        CQvEvent* stored = GetEventList().Add(e);
        return stored ? e.GetId() : 0;
    }

    uint32_t AddType(const std::string& name, int icon) {
        CEventType t;
        t.SetName(name);
        t.SetIcon(icon);
        GetEventTypeList().Add(t);
        return t.GetId();
    }

    static CQvEvent Stored(uint32_t id) {
        CQvEvent e;
        GetEventList().Lookup(id, e);
        return e;
    }

    TempEnv env;
    // What the program would name: no calendar window and no dialog unless a test sets them.
    CProgramServices::Windows windows;
    CProgramServices services{CProgramServices::Windows{
        [this](IAppServices& s) { return windows.makeCalendarWindow ? windows.makeCalendarWindow(s) : nullptr; },
        [this](IAppServices& s, QWidget* owner, CQvEvent& event, bool isNew) {
            return windows.editEvent && windows.editEvent(s, owner, event, isNew);
        },
        [this](IAppServices& s, QWidget* owner) { return windows.runOptions && windows.runOptions(s, owner); },
        [this](IAppServices& s, QWidget* owner) {
            if (windows.runEventTypes) windows.runEventTypes(s, owner);
        },
    }};
    COleDateTime now;
    CRecordingSoundPlayer player;
    CScopedSoundPlayer sounds;
    QStringList boxes;
    int answer = QMessageBox::Yes;
};
