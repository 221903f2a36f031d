/*
 * Holds the event type record to its defaults, its icon range, its stored byte layout and its
 * handling of short or odd input. Sample builds a filled value, Stored turns a value into bytes,
 * and Loaded turns bytes back into a value. The tests compare at one of these stages: getters,
 * bytes or IsEqual. To feed in input the setters would refuse or cut, a test edits the string
 * between Stored and Loaded.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EventType.h"
#include "ModelTestSupport.h"

namespace {

// The small font numbers from output precision to pitch all differ (3, 2, 4, 34), as do escapement
// and orientation (1 and 2), so two of them swapped in the record would break RecordBytes.
CEventType Sample() {
    CEventType t;
    t.SetId(5);
    t.SetName("Meeting");
    // Day 45422 is 2024-05-10 and .75 is 18:00. The fraction is exact in binary, so the stored
    // date can be compared byte for byte.
    t.SetStart(COleDateTime(45422.75));
    t.SetUseStart(1);
    t.SetRemindBefore(900);
    t.SetDuration(3600);
    t.SetTextColor(0x000000FF);
    // The four bytes all differ, so a changed byte order would show as well.
    t.SetBackColor(0x00FFEEDD);
    t.SetSound("gong.wav");
    t.SetIcon(12);
    LOGFONT lf;
    lf.lfHeight = -13;
    lf.lfWidth = 0;
    lf.lfEscapement = 1;
    lf.lfOrientation = 2;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 1;
    lf.lfCharSet = 238;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 4;
    lf.lfPitchAndFamily = 34;
    lf.lfFaceName = "Arial";
    t.SetFont(lf);
    return t;
}

// Takes a non-const reference because the one Serialize method serves both directions: a
// default-made archive collects bytes, and one made over a buffer reads them.
std::string Stored(CEventType& t) {
    CArchive ar;
    t.Serialize(ar);
    return ar.TakeBuffer();
}

CEventType Loaded(const std::string& bytes) {
    CEventType t;
    CArchive in(bytes.data(), bytes.size());
    t.Serialize(in);
    // A load that stops early could still give plausible fields; the leftover bytes give it away.
    EXPECT_EQ(in.Remaining(), 0u);
    return t;
}

}  // namespace

TEST(EventType, Defaults) {
    // Must stand before the event type is made, as the default start is the clock's time at
    // construction.
    FixedClock clock(At(2024, 5, 10, 10, 59, 30));
    CEventType t;
    EXPECT_EQ(t.GetName(), "Undefined");
    EXPECT_EQ(t.GetId(), 0u);
    EXPECT_EQ(t.GetIcon(), 0);
    EXPECT_EQ(t.GetTextColor(), 0u);
    EXPECT_EQ(t.GetBackColor(), 0xC0C0C0u);
    EXPECT_EQ(t.GetUseStart(), 0);
    EXPECT_EQ(t.GetDuration(), 0);
    EXPECT_EQ(t.GetRemindBefore(), 0);
    EXPECT_EQ(t.GetSound(), "");
    EXPECT_EQ(t.GetStart(), At(2024, 5, 10, 10, 59, 30));
    LOGFONT lf;
    t.GetFont(lf);
    EXPECT_EQ(lf.lfFaceName, "MS Sans Serif");
    EXPECT_EQ(lf.lfHeight, 6);
    EXPECT_EQ(lf.lfWidth, 6);
    EXPECT_EQ(lf.lfWeight, 20);
    EXPECT_EQ(lf.lfItalic + lf.lfUnderline + lf.lfStrikeOut + lf.lfCharSet + lf.lfEscapement + lf.lfOrientation, 0);
}

TEST(EventType, SetIconKeepsRange) {
    CEventType t;
    t.SetIcon(15);
    EXPECT_EQ(t.GetIcon(), 15);
    t.SetIcon(16);
    EXPECT_EQ(t.GetIcon(), 15);
    // Tells ignoring from clamping: a setter that clamped would give 0 here, while the refused -1
    // leaves the earlier 15 in place.
    t.SetIcon(-1);
    EXPECT_EQ(t.GetIcon(), 15);
    t.SetIcon(0);
    EXPECT_EQ(t.GetIcon(), 0);
}

TEST(EventType, RecordBytes) {
    CEventType t = Sample();
    // Spelled out by hand, so a field that moves or changes width fails here even when writing and
    // reading still agree with each other, which the round trip cannot notice.
    const std::string expected = Bytes()
                                     .Int(1)
                                     .Int(1)  // use start
                                     .Int(0x00FFEEDD)  // background
                                     .Int(0x000000FF)  // text
                                     .Byte(238)  // character set
                                     .Byte(2)  // clip precision
                                     .Int(1)  // escapement
                                     .Str("Arial")
                                     .Int(-13)  // height
                                     .Byte(1)  // italic
                                     .Int(2)  // orientation
                                     .Byte(3)  // output precision
                                     .Byte(34)  // pitch and family
                                     .Byte(4)  // quality
                                     .Byte(1)  // strike-out
                                     .Byte(1)  // underline
                                     .Int(700)  // weight
                                     .Int(0)  // width
                                     .Int(3600)  // duration
                                     .Int(900)  // remind before
                                     .Str("gong.wav")
                                     .Str("Meeting")
                                     .Date(0, 45422.75)
                                     .Int(5)  // id
                                     .Int(12)  // icon
                                     .str();
    EXPECT_EQ(Stored(t), expected);
}

TEST(EventType, RoundTripKeepsEveryField) {
    CEventType t = Sample();
    CEventType back = Loaded(Stored(t));
    EXPECT_TRUE(back.IsEqual(t));
    // IsEqual leaves the id out, so the id needs a check of its own.
    EXPECT_EQ(back.GetId(), 5u);
    LOGFONT lf;
    back.GetFont(lf);
    EXPECT_EQ(lf.lfStrikeOut, 1);

    // Sample sets italic, underline and strike-out alike. On a default font strike-out is the only
    // one set, so its value cannot have come from a neighbouring flag.
    CEventType plain;
    LOGFONT f;
    plain.GetFont(f);
    f.lfStrikeOut = 1;
    plain.SetFont(f);
    CEventType plainBack = Loaded(Stored(plain));
    plainBack.GetFont(f);
    EXPECT_EQ(f.lfStrikeOut, 1);
}

TEST(EventType, CutShortRecordThrows) {
    CEventType t = Sample();
    const std::string full = Stored(t);
    // Covers each proper prefix, from no bytes at all to one byte short. The target is made anew
    // each time, so nothing a failed load left behind reaches the next.
    for (size_t n = 0; n < full.size(); ++n) {
        CEventType back;
        CArchive in(full.data(), n);
        EXPECT_THROW(back.Serialize(in), CArchiveException) << n;
    }
}

TEST(EventType, StoredIconOutsideRangeLoadsAsFirstIcon) {
    CEventType t = Sample();
    std::string bytes = Stored(t);
    // The icon is the record's last field, four bytes wide. Unlike SetIcon, which keeps the old
    // value, loading turns 99 into 0.
    bytes.replace(bytes.size() - 4, 4, Bytes().Int(99).str());
    EXPECT_EQ(Loaded(bytes).GetIcon(), 0);
}

TEST(EventType, FaceNameIsCutTo31Bytes) {
    const std::string longName(40, 'f');
    LOGFONT lf;
    lf.lfFaceName = longName;
    CEventType t;
    t.SetFont(lf);
    t.GetFont(lf);
    EXPECT_EQ(lf.lfFaceName, std::string(31, 'f'));

    // A stored name longer than 31 is cut on load; a cut never splits a character.
    CEventType s = Sample();
    std::string bytes = Stored(s);
    const std::string arial = Bytes().Str("Arial").str();
    // Byte 31 is the first half of the two-byte character, so a plain cut at 31 would leave half
    // of it; the name ends after 30 bytes instead.
    const std::string accented = std::string(30, 'a') + "\xC3\xA9" + "zz";  // 34 bytes
    // Swaps the whole stored form of the string, not just its letters, so the record stays
    // readable at the new length.
    bytes.replace(bytes.find(arial), arial.size(), Bytes().Str(accented).str());
    Loaded(bytes).GetFont(lf);
    EXPECT_EQ(lf.lfFaceName, std::string(30, 'a'));
}

TEST(EventType, IsEqualIgnoresOnlyTheId) {
    const CEventType base = Sample();
    CEventType otherId = base;
    otherId.SetId(77);
    EXPECT_TRUE(base.IsEqual(otherId));

    using Change = std::function<void(CEventType&)>;
    // GetFont fills a copy, so an edit counts only once SetFont hands it back.
    auto font = [](void (*edit)(LOGFONT&)) {
        return Change([edit](CEventType& t) {
            LOGFONT lf;
            t.GetFont(lf);
            edit(lf);
            t.SetFont(lf);
        });
    };
    // Each entry alters one field. Three differ in letter case alone, so the comparison must mind
    // case, and "start status" keeps the day count and changes only the status.
    const std::pair<const char*, Change> changes[] = {
        {"name case", [](CEventType& t) { t.SetName("meeting"); }},
        {"use start", [](CEventType& t) { t.SetUseStart(0); }},
        {"text colour", [](CEventType& t) { t.SetTextColor(1); }},
        {"back colour", [](CEventType& t) { t.SetBackColor(1); }},
        {"duration", [](CEventType& t) { t.SetDuration(1); }},
        {"remind before", [](CEventType& t) { t.SetRemindBefore(1); }},
        {"sound", [](CEventType& t) { t.SetSound("Gong.wav"); }},
        {"start status", [](CEventType& t) { t.SetStart(COleDateTime(45422.75, COleDateTime::null)); }},
        {"start value", [](CEventType& t) { t.SetStart(COleDateTime(45422.5)); }},
        {"icon", [](CEventType& t) { t.SetIcon(3); }},
        {"face name case", font([](LOGFONT& lf) { lf.lfFaceName = "arial"; })},
        {"height", font([](LOGFONT& lf) { lf.lfHeight = 13; })},
        {"quality", font([](LOGFONT& lf) { lf.lfQuality = 0; })},
        {"pitch", font([](LOGFONT& lf) { lf.lfPitchAndFamily = 0; })},
    };
    for (const auto& c : changes) {
        CEventType t = base;
        c.second(t);
        EXPECT_FALSE(base.IsEqual(t)) << c.first;
    }
}
