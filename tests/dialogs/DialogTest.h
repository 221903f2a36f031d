#pragma once
// What the dialog tests share: a fresh calendar per test (the engine tests' fixture), ways to act
// on a modal dialog or popup once it opens, and user-like input helpers.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "DialogIds.h"
#include "DialogUtil.h"
#include "controls/Screenshot.h"
#include "engine/EngineFixture.h"

// Runs action on the window of type T that becomes the active popup or modal window, as soon
// as it shows. Call it before the code that opens the window and blocks. A window that never
// comes is a failure, and whatever modal window is open then is closed so the test goes on.
template <typename T>
void WhenShown(std::function<void(T*)> action) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, tries] {
        QWidget* active = QApplication::activePopupWidget();
        if (active == nullptr) active = QApplication::activeModalWidget();
        if (T* window = qobject_cast<T*>(active); window && window->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(window);
            return;
        }
        if (++*tries > 1000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the expected window did not open";
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        }
    });
    timer->start(5);
}

template <typename T = QWidget>
T* Control(const QWidget* parent, const ControlId& id) {
    T* control = qobject_cast<T*>(FindControl(parent, id));
    EXPECT_NE(control, nullptr) << id.name;
    return control;
}

// A click where a user clicks: on the box of a check box or radio button, the middle of others.
inline void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    const bool boxed = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    const QPoint at = boxed ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

inline void Click(const QWidget* parent, const ControlId& id) { Click(Control<QAbstractButton>(parent, id)); }

// Replaces an edit's text as a user does: select all, then type.
inline void TypeInto(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, text);
    }
}

inline void TypeInto(const QWidget* parent, const ControlId& id, const QString& text) {
    TypeInto(Control<QLineEdit>(parent, id), text);
}

// Picks an item of a drop-down list with the arrow keys.
inline void Choose(QComboBox* list, const QString& text) {
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->findText(text), 0) << text.toStdString();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < list->count() && list->currentText() != text; ++i) QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentText(), text);
}

inline void Choose(const QWidget* parent, const ControlId& id, const QString& text) {
    Choose(Control<QComboBox>(parent, id), text);
}

// Moves through a menu with the arrow keys to the item with this text and presses Return.
inline void ChooseMenuItem(QMenu* menu, const QString& text) {
    for (int i = 0; i < 2 * menu->actions().size() + 2; ++i) {
        if (menu->activeAction() && menu->activeAction()->text() == text) break;
        QTest::keyClick(menu, Qt::Key_Down);
    }
    EXPECT_TRUE(menu->activeAction() && menu->activeAction()->text() == text) << text.toStdString();
    QTest::keyClick(menu, Qt::Key_Return);
}

// A string-table text as the boxes record it: "Orlenta: <text>".
inline QString ProductBox(const QString& text) { return QStringLiteral("Orlenta: ") + text; }

// Types a duration into a duration field part by part, as a user selects and overtypes the
// days, the hours and the minutes in turn.
inline void TypeDuration(QAbstractSpinBox* field, int days, int hours, int minutes) {
    ASSERT_NE(field, nullptr);
    field->setFocus();
    auto* edit = field->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    const auto overtype = [edit](int from, int to, int value, int width) {
        edit->setSelection(from, to - from);
        QTest::keyClicks(edit, QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')));
    };
    const QString marker = QStringLiteral(" Day(s) ");
    overtype(0, edit->text().indexOf(marker), days, 1);
    const int hoursAt = edit->text().indexOf(marker) + marker.size();
    overtype(hoursAt, edit->text().indexOf(QLatin1Char(':')), hours, 2);
    const int minutesAt = edit->text().indexOf(QLatin1Char(':')) + 1;
    overtype(minutesAt, edit->text().size(), minutes, 2);
}
