/*
 * Pins the byte layout of CArchive and its handling of bad input. Most tests write into one
 * archive, compare its buffer with literal bytes and read it back through a second; the stream
 * carries no type tags, so reads must follow the order of writes. Others feed damaged bytes and
 * expect CArchiveException.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Archive.h"

namespace {

// Takes ints because values such as 0xFF may not fit a signed char, and keeps zero bytes that
// would end a C string.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s += static_cast<char>(c);
    return s;
}

}  // namespace

TEST(Archive, IntegersAreLittleEndian) {
    CArchive ar;
    ar.WriteInt(0x01020304);
    ar.WriteWord(0x0100);
    ar.WriteByte(7);
    ar.WriteInt(-2);
    EXPECT_EQ(ar.Buffer(), Bytes({4, 3, 2, 1, 0, 1, 7, 0xFE, 0xFF, 0xFF, 0xFF}));
    CArchive in(ar.Buffer().data(), ar.Buffer().size());
    EXPECT_EQ(in.ReadInt(), 0x01020304);
    EXPECT_EQ(in.ReadWord(), 0x0100);
    EXPECT_EQ(in.ReadByte(), 7);
    EXPECT_EQ(in.ReadInt(), -2);
    // Nothing left over shows that reads and writes agree on every width.
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(Archive, StringPrefixesByLength) {
    // Lengths up to 254 take one byte. From 255 a 0xFF byte introduces a 16-bit length, and from
    // 0xFFFE a further 0xFFFF introduces a 32-bit one.
    struct Case {
        size_t length;
        std::string prefix;
    } cases[] = {
        {0, Bytes({0})},
        {254, Bytes({254})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
    };
    for (const auto& c : cases) {
        CArchive ar;
        const std::string text(c.length, 'a');
        ar.WriteString(text);
        ASSERT_EQ(ar.Buffer().size(), c.prefix.size() + c.length);
        EXPECT_EQ(ar.Buffer().substr(0, c.prefix.size()), c.prefix) << c.length;
        CArchive in(ar.Buffer().data(), ar.Buffer().size());
        EXPECT_EQ(in.ReadString(), text);
    }
}

TEST(Archive, DateTimeIsStatusThenDayCount) {
    CArchive ar;
    ar.WriteDateTime(COleDateTime(2.25, COleDateTime::null));
    ASSERT_EQ(ar.Buffer().size(), 12u);
    EXPECT_EQ(ar.Buffer().substr(0, 4), Bytes({2, 0, 0, 0}));
    // 2.25 is the double 0x4002000000000000, stored low byte first.
    EXPECT_EQ(ar.Buffer().substr(4), Bytes({0, 0, 0, 0, 0, 0, 2, 0x40}));
    CArchive in(ar.Buffer().data(), ar.Buffer().size());
    EXPECT_EQ(in.ReadDateTime(), COleDateTime(2.25, COleDateTime::null));
}

TEST(Archive, ShortDataRaisesEndOfFile) {
    const std::string three = Bytes({1, 2, 3});
    CArchive in(three.data(), three.size());
    try {
        in.ReadInt();
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::endOfFile);
    }
}

TEST(Archive, ForgedStringLengthFailsWithoutAllocating) {
    // The prefix claims 0x7FFFFFFF bytes, but only one follows.
    const std::string forged = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'});
    CArchive in(forged.data(), forged.size());
    EXPECT_THROW(in.ReadString(), CArchiveException);
}

TEST(Archive, DamagedDateValuesAreBadFormat) {
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (double v : values) {
        CArchive ar;
        // Status 0 is valid, so only the number can cause the failure.
        ar.WriteInt(0);
        ar.WriteDouble(v);
        CArchive in(ar.Buffer().data(), ar.Buffer().size());
        EXPECT_THROW(in.ReadDateTime(), CArchiveException);
    }
    CArchive ar;
    // Statuses run from 0 to 2, so 3 is rejected although the number is fine.
    ar.WriteInt(3);
    ar.WriteDouble(1.0);
    CArchive in(ar.Buffer().data(), ar.Buffer().size());
    EXPECT_THROW(in.ReadSpan(), CArchiveException);
}

TEST(Archive, Windows1252TextBecomesUtf8) {
    CArchive ar;
    ar.WriteString(Bytes({'G', 0xFC, 'n', 't', 'e', 'r', ' ', 0x80}));  // "Günter €" in cp1252
    ar.WriteString("G\xC3\xBCnter");  // already UTF-8
    CArchive in(ar.Buffer().data(), ar.Buffer().size());
    // 0xFC before "n" is not valid UTF-8, so this string is converted; the next is valid and must
    // not be encoded twice.
    EXPECT_EQ(in.ReadString(), "G\xC3\xBCnter \xE2\x82\xAC");
    EXPECT_EQ(in.ReadString(), "G\xC3\xBCnter");
}
