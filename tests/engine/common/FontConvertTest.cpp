/*
 * Pins how a stored LOGFONT weight and colour turn into their Qt counterparts. The weight is
 * checked at three depths: the converted number, the weight carried by the built QFont, and the
 * face that QFontInfo says the font matcher really picked.
 */
#include <gtest/gtest.h>

#include <QFontInfo>

#include "AppSettings.h"
#include "EventType.h"
#include "FontConvert.h"

namespace {

LOGFONT WithWeight(LOGFONT lf, int32_t weight) {
    lf.lfWeight = weight;
    return lf;
}

}  // namespace

TEST(FontConvert, StoredWeightsBelowOneHundredAreRegular) {
    struct Case {
        int32_t stored;
        int qt;
    };
    // The boundary is exact: 99 becomes 400 while 100 stays 100. Negative input counts as below
    // it, and 5000 is cut to 1000, the top of Qt's weight scale.
    const Case cases[] = {
        {0, 400},   {20, 400},  {99, 400},  {-5, 400},    {100, 100},
        {300, 300}, {400, 400}, {700, 700}, {1000, 1000}, {5000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(FontConvert::QtWeight(c.stored), c.qt);
        EXPECT_EQ(FontConvert::ToQFont(WithWeight(CEventType::DefaultFont(), c.stored)).weight(), c.qt);
    }
}

TEST(FontConvert, DefaultFontsOfTypesAndClockDrawInTheRegularFace) {
    // Both defaults store weight 20; they must reach the font matcher as the regular face, not
    // as a light one that draws hairlines. DejaVu Sans has such a light cut.
    LOGFONT dejaVu = CEventType::DefaultFont();
    dejaVu.lfFaceName = "DejaVu Sans";
    for (const LOGFONT& lf : {CEventType::DefaultFont(), CAppSettings::DefaultFont(), dejaVu}) {
        SCOPED_TRACE(lf.lfFaceName);
        ASSERT_EQ(lf.lfWeight, 20);
        const QFontInfo stored(FontConvert::ToQFont(lf));
        const QFontInfo regular(FontConvert::ToQFont(WithWeight(lf, 400)));
        EXPECT_EQ(stored.family().toStdString(), regular.family().toStdString());
        EXPECT_EQ(stored.styleName().toStdString(), regular.styleName().toStdString());
        EXPECT_EQ(stored.weight(), QFont::Normal);
    }
}

TEST(FontConvert, ColoursKeepRedInTheLowByte) {
    EXPECT_EQ(FontConvert::ToQColor(0x00FFFF), QColor(255, 255, 0));
    // 0x804000 splits into blue 0x80, green 0x40 and red 0x00, the reverse of Qt's own 0xRRGGBB
    // order.
    EXPECT_EQ(FontConvert::ToQColor(0x804000), QColor(0, 0x40, 0x80));
    EXPECT_EQ(FontConvert::FromQColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
}
