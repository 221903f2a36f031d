#pragma once
// The calendar window as a user drives it from the keyboard and the menus: opened through the
// services, an event editor that records what it is given, keys sent to whatever has the focus,
// and the events as the list and the events file hold them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "Archive.h"
#include "EventCommands.h"
#include "MainWnd.h"
#include "engine/EngineFixture.h"

// Every field of the record but its id, as the events file stores it.
inline std::string RecordFields(CQvEvent event) {
    event.SetId(0);
    CArchive ar;
    event.Serialize(ar);
    return ar.Buffer();
}

class WindowTest : public EngineTest {
protected:
    WindowTest() {
        windows.makeCalendarWindow = [this](IAppServices& s) { return new CMainWnd(s, lastCalendarDate); };
        type = AddType("Meeting", 2);
        boxes.clear();
    }
    ~WindowTest() override {
        if (window) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CMainWnd* Open(QSize size = QSize(900, 700)) {
        services.OpenCalendarWindow();
        window = static_cast<CMainWnd*>(services.CalendarWindow());
        window->resize(size);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        Settle();
        // The editor records what it is given and confirms after edit has changed the event.
        window->EventCommands()->SetEditor([this](QWidget*, CQvEvent& event, bool isNew) {
            edited.push_back(event);
            editedAsNew.push_back(isNew);
            if (edit) edit(event);
            return true;
        });
        return window;
    }

    // The event loop's turn after every input: the commands' states, the posted refreshes.
    static void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    void Key(QKeyCombination key) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) {
            // The offscreen platform gives the activation to no window once a dialog closes.
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            focus = QApplication::focusWidget();
        }
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key.key(), key.keyboardModifiers());
        Settle();
    }

    // The action of a menu of the menu bar, as the user picks it there.
    QAction* MenuAction(const char* menu, int id) const {
        auto* popup = window->findChild<QMenu*>(QString::fromLatin1(menu));
        if (popup == nullptr) return nullptr;
        emit popup->aboutToShow();
        for (QAction* a : popup->actions()) {
            if (!a->isSeparator() && a->data().toInt() == id) return a;
        }
        return nullptr;
    }
    void Pick(const char* menu, int id) {
        QAction* action = MenuAction(menu, id);
        ASSERT_NE(action, nullptr) << menu << " " << id;
        ASSERT_TRUE(action->isEnabled()) << menu << " " << id;
        action->trigger();
        Settle();
    }

    // The name of the selected event of the shown calendar view, "" for none.
    std::string SelectedName() const {
        CBaseView* view = window->CurrentCalendarView();
        if (!view->HasSelectedEvent()) return std::string();
        return Stored(view->GetSelectedEventId()).GetName();
    }

    // The events the events file holds now, by name, in the file's order.
    static std::vector<std::string> NamesInFile() {
        CEventList fromFile;
        fromFile.LoadFile();
        std::vector<std::string> names;
        for (int s = 0; s < 2; ++s) {
            const auto sublist = static_cast<CEventList::Sublist>(s);
            const size_t n = s == 0 ? fromFile.OneTime().GetCount() : fromFile.Recurring().GetCount();
            for (size_t i = 0; i < n; ++i) names.push_back(fromFile.GetAt(sublist, int(i)).GetName());
        }
        return names;
    }

    COleDateTime lastCalendarDate;
    QPointer<CMainWnd> window;
    uint32_t type = 0;
    std::vector<CQvEvent> edited;
    std::vector<bool> editedAsNew;
    std::function<void(CQvEvent&)> edit;
};
