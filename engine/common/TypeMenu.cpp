/*
 * Offers two menus whose entries stand for command numbers. Fill lists the event types in the menu
 * it is given and leaves each number in the action's data. The time menu shows 48 half-hour
 * buttons, waits until it is closed and returns the number, which Apply turns into a time in the
 * field.
 */
#include "TypeMenu.h"

#include <QGridLayout>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

#include "DateTimeEdit.h"
#include "EventTypeList.h"
#include "TypeIcons.h"
#include "UiStrings.h"

namespace TypeMenu {

void Fill(QMenu* menu) {
    menu->clear();
    CEventTypeList& types = GetEventTypeList();
    int position = 0;
    {
        auto cursor = types.GetCursor();
        while (const CEventType* type = cursor.Next()) {
            // Types that would need a number past the last reserved one are left off the menu.
            if (kFirstTypeCommand + position > kLastTypeCommand) break;
            QAction* action = menu->addAction(TypeIconSmall(type->GetIcon()), QString::fromStdString(type->GetName()));
            // The number tells the type's place in the list at this moment, so the menu must be
            // filled again after the list changes.
            action->setData(kFirstTypeCommand + position);
            ++position;
        }
    }
    menu->addSeparator();
    QAction* customize = menu->addAction(UiStrings::Load(IDS_ITEM_CUSTOMIZE));
    customize->setData(kCustomizeCommand);
}

}  // namespace TypeMenu

namespace TimeOfDayMenu {

int Show(QWidget* button) {
    QMenu menu(button);
    menu.setObjectName(QStringLiteral("TimeMenu"));
    auto* grid = new QWidget(&menu);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    int chosen = 0;
    for (int i = 0; i < 48; ++i) {
        auto* item = new QToolButton(grid);
        // For i = 13 the hour is 13 / 2 = 6 and the odd remainder gives 30: "06:30".
        item->setText(
            QStringLiteral("%1:%2").arg(i / 2, 2, 10, QLatin1Char('0')).arg(i % 2 ? 30 : 0, 2, 10, QLatin1Char('0')));
        item->setAutoRaise(true);
        item->setObjectName(item->text());
        // "06:00", "12:00" and "18:00" start new columns: four columns of six hours.
        layout->addWidget(item, i % 12, i / 12);
        QObject::connect(item, &QToolButton::clicked, &menu, [&menu, &chosen, i] {
            chosen = kFirstCommand + i;
            // A click on an embedded widget does not close the menu by itself, and exec() returns
            // only once it is closed.
            menu.close();
        });
    }
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(grid);
    menu.addAction(action);
    menu.exec(button->mapToGlobal(QPoint(0, button->height())));
    return chosen;
}

void Apply(int command, CDateTimeEdit* field) {
    if (command < kFirstCommand || command > kLastCommand || field == nullptr) return;
    const COleDateTime value = field->GetValue();
    COleDateTime day = value.DateOnly();
    if (!day.IsValid()) day = COleDateTime();
    // Replaces the time and keeps the day: kFirstCommand + 13 adds 390 minutes, which is 06:30.
    field->SetValue(day + COleDateTimeSpan(0, 0, (command - kFirstCommand) * 30, 0));
}

bool Run(QWidget* button, CDateTimeEdit* field) {
    const int command = Show(button);
    Apply(command, field);
    return command != 0;
}

}  // namespace TimeOfDayMenu
