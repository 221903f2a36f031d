#pragma once
// The program's language in the GUI tests: a German desktop for one test, and the texts of a
// window that do not fit the room it gives them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QWidget>
#include <clocale>
#include <string>

#include "Translations.h"

// The program speaks German while this lives, with the German names of days and months, and
// English again after.
class CGermanDesktop {
public:
    CGermanDesktop() : m_time(std::setlocale(LC_TIME, nullptr)) {
        EXPECT_NE(std::setlocale(LC_TIME, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is not installed";
        EXPECT_TRUE(Translations::Install(QLocale(QLocale::German, QLocale::Germany)));
    }
    ~CGermanDesktop() {
        Translations::Remove();
        std::setlocale(LC_TIME, m_time.c_str());
    }
    CGermanDesktop(const CGermanDesktop&) = delete;
    CGermanDesktop& operator=(const CGermanDesktop&) = delete;

private:
    std::string m_time;
};

// The texts of window's shown labels, buttons and group boxes that are wider than their widget
// leaves them, each with the room it has and the room it needs.
inline QStringList TextsCutShort(const QWidget* window) {
    QStringList cut;
    auto check = [&cut](const QString& text, int room, int need) {
        if (need > room) cut << QStringLiteral("%1 (%2 < %3)").arg(text).arg(room).arg(need);
    };
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0) continue;
        const QFontMetrics fm = w->fontMetrics();
        auto width = [&fm](const QString& text) {
            return fm.boundingRect(QRect(), Qt::TextShowMnemonic, text).width();
        };
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText) continue;
            check(label->text(), label->contentsRect().width(), width(label->text()));
        } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            // The box or circle and the words beside it, as the style lays them out.
            const auto* box = static_cast<const QAbstractButton*>(w);
            if (!box->text().isEmpty()) check(box->text(), box->width(), box->sizeHint().width());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (button->text().isEmpty()) continue;
            // The words, the icon and the frame around them, without the least width that styles
            // give short push buttons.
            const QStyle* style = button->style();
            const int frame = qobject_cast<const QPushButton*>(w)
                                  ? style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                                        2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button)
                                  : 4;
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            check(button->text(), button->width(), width(button->text()) + frame + icon);
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            if (!group->title().isEmpty()) check(group->title(), group->width(), width(group->title()) + 16);
        }
    }
    return cut;
}
