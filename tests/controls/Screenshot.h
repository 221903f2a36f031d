#pragma once
// Saves a picture of a widget into the build folder for a person to look at.

#include <QDir>
#include <QString>
#include <QWidget>

inline QString ScreenshotPath(const QString& name) {
    return QStringLiteral(ORLENTA_SCREENSHOT_DIR) + QLatin1Char('/') + name + QStringLiteral(".png");
}

// True when the picture was written.
inline bool SaveScreenshot(QWidget* widget, const QString& name) {
    QDir().mkpath(QStringLiteral(ORLENTA_SCREENSHOT_DIR));
    return widget->grab().save(ScreenshotPath(name));
}
