/*
 * Builds a QPalette by value from a few shared greys, setting each role for all colour groups
 * first and then dimming the disabled texts, so callers may change their copy freely.
 */
#pragma once
// A dark desktop's palette, disabled and placeholder texts included, for pictures of windows as
// a dark theme shows them.

#include <QColor>
#include <QPalette>

inline QPalette DarkDesktopPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230), faint(130, 130, 130);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(42, 130, 218));
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    p.setColor(QPalette::PlaceholderText, faint);
    // This has to follow the calls above: setColor without a group writes the Disabled group too
    // and would put the bright text colour back.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, faint);
    }
    return p;
}
