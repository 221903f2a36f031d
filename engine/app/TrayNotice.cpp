/*
 * Turns a lasting condition into a single notice by means of one stored flag, which is written
 * only when it has to change.
 */
#include "TrayNotice.h"

#include "AppSettings.h"

namespace {
const QString kShownKey = QStringLiteral("NoTrayNoticeShown");
}  // namespace

bool NoTrayNoticeDue(bool trayPresent, const QString& iniPath) {
    const bool shown = GetWindowSetting(kShownKey, iniPath) != 0;
    if (trayPresent) {
        if (shown) SetWindowSettings({{kShownKey, 0}}, iniPath);
        return false;
    }
    if (shown) return false;
    SetWindowSettings({{kShownKey, 1}}, iniPath);
    return true;
}
