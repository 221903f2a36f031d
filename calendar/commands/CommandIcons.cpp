#include "CommandIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "CommandIds.h"
#include "TypeIcons.h"

namespace {

// Drawn on a 16-unit grid and scaled, so every size comes from the same lines.
constexpr qreal kGrid = 16.0;

const QColor kInk(0x37, 0x37, 0x37);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kHeader(0xC8, 0x3C, 0x32);  // the red top of a wall calendar page
const QColor kCell(0xB4, 0xBE, 0xCC);
const QColor kEvent(0x2A, 0x62, 0xC8);   // the blue of an entry
const QColor kGreen(0x2E, 0x9E, 0x3E);
const QColor kRed(0xD0, 0x2A, 0x2A);

QPen Pen(const QColor& c, qreal w) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A calendar page: paper, a red header with two rings, the body below row 5.5.
void DrawPage(QPainter& p, const QRectF& r = QRectF(1.5, 2.5, 13, 12)) {
    p.setPen(Pen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRoundedRect(r, 1.2, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(kHeader);
    p.drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, 2.5));
    p.setPen(Pen(kInk, 1.2));
    p.drawLine(QPointF(r.left() + 3.5, r.top() - 1.5), QPointF(r.left() + 3.5, r.top() + 1.5));
    p.drawLine(QPointF(r.right() - 3.5, r.top() - 1.5), QPointF(r.right() - 3.5, r.top() + 1.5));
}

// Cells of the page's body: columns x rows, with gaps of 1.
void DrawCells(QPainter& p, int columns, int rows, int eventColumn, int eventRow) {
    const QRectF body(3, 7, 10, 6.5);
    const qreal w = (body.width() - (columns - 1)) / columns;
    const qreal h = (body.height() - (rows - 1)) / rows;
    p.setPen(Qt::NoPen);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            p.setBrush(c == eventColumn && r == eventRow ? kEvent : kCell);
            p.drawRect(QRectF(body.left() + c * (w + 1), body.top() + r * (h + 1), w, h));
        }
    }
}

void DrawDaily(QPainter& p) {
    DrawPage(p);
    p.setPen(Pen(kCell, 1));
    for (qreal y : {7.5, 10.0, 12.5}) p.drawLine(QPointF(3, y), QPointF(13, y));
    p.setPen(Qt::NoPen);
    p.setBrush(kEvent);
    p.drawRect(QRectF(5.5, 8.5, 7.5, 3));
}

void DrawWeekday(QPainter& p) {
    DrawPage(p);
    DrawCells(p, 5, 1, 2, 0);
}

void DrawWeekly(QPainter& p) {
    DrawPage(p);
    DrawCells(p, 2, 3, 1, 0);
}

void DrawMonthly(QPainter& p) {
    DrawPage(p);
    DrawCells(p, 4, 3, 2, 1);
}

void DrawAll(QPainter& p) {
    p.setPen(Pen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.2, 1.2);
    for (int i = 0; i < 4; ++i) {
        const qreal y = 4.5 + i * 2.5;
        p.setPen(Qt::NoPen);
        p.setBrush(i == 1 ? kEvent : kHeader);
        p.drawEllipse(QPointF(4.5, y), 1.0, 1.0);
        p.setPen(Pen(i == 1 ? kEvent : kInk, 1));
        p.drawLine(QPointF(7, y), QPointF(12.5, y));
    }
}

void DrawLens(QPainter& p, QPointF centre, qreal r) {
    p.setPen(Pen(kInk, 1.6));
    p.setBrush(QColor(0xD8, 0xE8, 0xF8));
    p.drawEllipse(centre, r, r);
    p.setPen(Pen(kInk, 2.4));
    const qreal d = r * 0.72;
    p.drawLine(centre + QPointF(d, d), centre + QPointF(d + r * 0.9, d + r * 0.9));
}

void DrawFind(QPainter& p) { DrawLens(p, QPointF(6.5, 6.5), 4.2); }

void DrawNew(QPainter& p) {
    DrawPage(p, QRectF(1.5, 2.5, 11, 11));
    DrawCells(p, 3, 2, -1, -1);
    p.setPen(Pen(kPaper, 4.2));
    p.drawLine(QPointF(12, 9.5), QPointF(12, 14.5));
    p.drawLine(QPointF(9.5, 12), QPointF(14.5, 12));
    p.setPen(Pen(kGreen, 2.2));
    p.drawLine(QPointF(12, 9.5), QPointF(12, 14.5));
    p.drawLine(QPointF(9.5, 12), QPointF(14.5, 12));
}

void DrawDelete(QPainter& p) {
    p.setPen(Pen(kRed.darker(130), 3.6));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    p.setPen(Pen(kRed, 2.2));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void DrawModify(QPainter& p) {
    DrawPage(p, QRectF(1.5, 2.5, 11, 11));
    DrawCells(p, 3, 2, 0, 0);
    // A pencil across the lower right corner.
    p.save();
    p.translate(11, 10);
    p.rotate(-45);
    p.setPen(Pen(kInk, 0.8));
    p.setBrush(QColor(0xF2, 0xB6, 0x30));
    p.drawRect(QRectF(-4, -1.3, 7, 2.6));
    p.setBrush(QColor(0xF0, 0xD8, 0xB0));
    QPainterPath tip;
    tip.moveTo(-4, -1.3);
    tip.lineTo(-6.5, 0);
    tip.lineTo(-4, 1.3);
    tip.closeSubpath();
    p.drawPath(tip);
    p.restore();
}

void DrawPrinter(QPainter& p) {
    p.setPen(Pen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(0x90, 0x98, 0xA4));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 5.5), 1, 1);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(Pen(kInk, 0.8));
    p.drawLine(QPointF(6, 12.5), QPointF(10, 12.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(12.3, 8.3), 0.8, 0.8);
}

void DrawPreview(QPainter& p) {
    p.setPen(Pen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 1.5, 10, 13));
    p.setPen(Pen(kCell, 1));
    for (qreal y : {4.5, 7.0, 9.5}) p.drawLine(QPointF(3.5, y), QPointF(9.5, y));
    DrawLens(p, QPointF(9.5, 9.5), 3.2);
}

void DrawGotoToday(QPainter& p) {
    DrawPage(p);
    p.setPen(Qt::NoPen);
    p.setBrush(kEvent);
    p.drawEllipse(QPointF(8, 10.3), 2.6, 2.6);
}

using Painter = void (*)(QPainter&);

struct Picture {
    int command;
    Painter paint;
    const char* themeName;  // the freedesktop or common theme name, null for ours only
};

const Picture kPictures[] = {
    {MainCmd::kNew, DrawNew, "appointment-new"},
    {MainCmd::kDelete, DrawDelete, "edit-delete"},
    {MainCmd::kModify, DrawModify, "document-properties"},
    {MainCmd::kDaily, DrawDaily, "view-calendar-day"},
    {MainCmd::kWeekday, DrawWeekday, "view-calendar-workweek"},
    {MainCmd::kWeekly, DrawWeekly, "view-calendar-week"},
    {MainCmd::kMonthly, DrawMonthly, "view-calendar-month"},
    {MainCmd::kAllEvents, DrawAll, "view-calendar-list"},
    {MainCmd::kFind, DrawFind, "edit-find"},
    {MainCmd::kPrint, DrawPrinter, "document-print"},
    {MainCmd::kPrintPreview, DrawPreview, "document-print-preview"},
    {MainCmd::kGotoToday, DrawGotoToday, nullptr},
};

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

QIcon OwnIcon(int command) {
    QIcon icon;
    for (int size : {16, 24, 32, 48}) icon.addPixmap(QPixmap::fromImage(CommandIcons::Render(command, size)));
    return icon;
}

}  // namespace

namespace CommandIcons {

QImage Render(int commandId, int size) {
    const Picture* picture = Find(commandId);
    if (picture == nullptr || size <= 0) return QImage();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kGrid, size / kGrid);
    picture->paint(p);
    return image;
}

bool HasPicture(int commandId) { return Find(commandId) != nullptr; }

QIcon Icon(int commandId) {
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
    const bool useTheme = picture->themeName != nullptr &&
                          (IsViewCommand(commandId) ? ThemeHasAllViewIcons()
                                                    : QIcon::hasThemeIcon(QString::fromLatin1(picture->themeName)));
    return useTheme ? QIcon::fromTheme(QString::fromLatin1(picture->themeName)) : OwnIcon(commandId);
}

}  // namespace CommandIcons
