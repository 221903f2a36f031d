#include "FontConvert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Em size over cell height for the usual sans-serif faces (Arial: 2048 / 2355).
constexpr double kEmPerCell = 0.87;
constexpr int kMinPixelSize = 11;

}  // namespace

namespace FontConvert {

int QtWeight(int32_t storedWeight) {
    // Windows matches a weight to the nearest one the face has, so the old program's 20 drew its
    // faces regular; passed on as it is, fontconfig would pick a hairline Extra Light face.
    if (storedWeight < 100) return QFont::Normal;
    return std::min<int32_t>(storedWeight, 1000);
}

QFont ToQFont(const LOGFONT& lf) {
    QFont font(QString::fromStdString(lf.lfFaceName));
    int pixels = 0;
    if (lf.lfHeight > 0)
        pixels = static_cast<int>(std::lround(lf.lfHeight * kEmPerCell));
    else if (lf.lfHeight < 0)
        pixels = std::abs(lf.lfHeight);
    if (pixels > 0) font.setPixelSize(std::max(pixels, kMinPixelSize));
    font.setWeight(static_cast<QFont::Weight>(QtWeight(lf.lfWeight)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

LOGFONT FromQFont(const QFont& font) {
    LOGFONT lf;
    if (font.pixelSize() > 0) {
        lf.lfHeight = -font.pixelSize();
    } else {
        lf.lfHeight = -static_cast<int32_t>(std::lround(font.pointSizeF() * 96.0 / 72.0));
    }
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    lf.lfFaceName = font.family().toStdString().substr(0, kMaxFaceName);
    return lf;
}

QColor ToQColor(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

uint32_t FromQColor(const QColor& color) {
    return static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8) |
           (static_cast<uint32_t>(color.blue()) << 16);
}

}  // namespace FontConvert
