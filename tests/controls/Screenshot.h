#pragma once
// Saves a picture of a widget into the build folder for a person to look at.

#include <QDir>
#include <QString>
#include <QWidget>

inline void SaveScreenshot(QWidget* widget, const QString& name) {
    const QString dir = QStringLiteral(ORLENTA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
