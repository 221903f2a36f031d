#pragma once
// A fresh calendar for each engine test: its own folders, a fixed "now", a recording sound player
// and message boxes answered without showing them.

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
    COleDateTime now;
    CRecordingSoundPlayer player;
    CScopedSoundPlayer sounds;
    QStringList boxes;
    int answer = QMessageBox::Yes;
};
