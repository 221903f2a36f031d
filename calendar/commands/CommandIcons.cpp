/*
 * Finds the picture of a command in one table that pairs its id with a drawing of ours and a theme
 * icon name. Resource, Render and HasPicture look at that table alone, while Icon also asks the
 * desktop theme and serves three commands that have no row in it. Nothing is cached, so each call
 * to Icon asks the theme afresh.
 */
#include "CommandIcons.h"

#include "CommandIds.h"
#include "SvgIcon.h"
#include "TypeIcons.h"

namespace {

struct Picture {
    int command;
    const char* file;  // under res/icons/command
    const char* themeName;  // the freedesktop or common theme name, null for ours only
};

// The rows of the five view commands need a theme name, because ThemeHasAllViewIcons looks each of
// them up.
const Picture kPictures[] = {
    {MainCmd::kNew, "new", "appointment-new"},
    {MainCmd::kDelete, "delete", "edit-delete"},
    {MainCmd::kModify, "modify", "document-properties"},
    {MainCmd::kDaily, "daily", "view-calendar-day"},
    {MainCmd::kWeekday, "weekday", "view-calendar-workweek"},
    {MainCmd::kWeekly, "weekly", "view-calendar-week"},
    {MainCmd::kMonthly, "monthly", "view-calendar-month"},
    {MainCmd::kAllEvents, "all-events", "view-calendar-list"},
    {MainCmd::kFind, "find", "edit-find"},
    {MainCmd::kPrint, "print", "document-print"},
    {MainCmd::kPrintPreview, "print-preview", "document-print-preview"},
    {MainCmd::kGotoToday, "goto-today", nullptr},
};

// The sizes of a toolbar and a menu; the pictures render at any other as well.
const QList<QSize> kSizes = {{16, 16}, {24, 24}, {32, 32}, {48, 48}};

const Picture* Find(int command) {
    for (const Picture& p : kPictures) {
        if (p.command == command) return &p;
    }
    return nullptr;
}

bool IsViewCommand(int command) {
    return command == MainCmd::kDaily || command == MainCmd::kWeekday || command == MainCmd::kWeekly ||
           command == MainCmd::kMonthly || command == MainCmd::kAllEvents;
}

bool ThemeHasAllViewIcons() {
    for (const Picture& p : kPictures) {
        if (IsViewCommand(p.command) && !QIcon::hasThemeIcon(QString::fromLatin1(p.themeName))) return false;
    }
    return true;
}

}  // namespace

namespace CommandIcons {

QString Resource(int commandId) {
    const Picture* picture = Find(commandId);
    if (picture == nullptr) return QString();
    return QStringLiteral(":/icons/command/%1.svg").arg(QLatin1String(picture->file));
}

QImage Render(int commandId, int size) { return SvgIcon::Render(Resource(commandId), size); }

bool HasPicture(int commandId) { return Find(commandId) != nullptr; }

QIcon Icon(int commandId) {
    // These three have no row in kPictures, so without their cases they would get a null icon;
    // HasPicture is false for them although Icon returns one.
    switch (commandId) {
        // The clock menu's pictures for the commands the two menus share.
        case MainCmd::kOptions:
            return ThemedMenuIcon("preferences-system", kMenuOption);
        case MainCmd::kHelp:
            return ThemedMenuIcon("help-contents", kMenuHelp);
        case MainCmd::kAbout:
            return ThemedMenuIcon("help-about", kMenuAbout);
        default:
            break;
    }
    const Picture* picture = Find(commandId);
    if (picture == nullptr) return QIcon();
    // With a theme that has a day icon but no work-week icon, the five view commands use our
    // drawings, while Find still takes edit-find. A null name, as for kGotoToday, goes straight to
    // our drawing.
    const bool useTheme = picture->themeName != nullptr &&
                          (IsViewCommand(commandId) ? ThemeHasAllViewIcons()
                                                    : QIcon::hasThemeIcon(QString::fromLatin1(picture->themeName)));
    return useTheme ? QIcon::fromTheme(QString::fromLatin1(picture->themeName))
                    : SvgIcon::Load(Resource(commandId), kSizes);
}

}  // namespace CommandIcons
