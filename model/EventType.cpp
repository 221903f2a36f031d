/*
 * Keeps the values of an event type within their limits, compares types and moves them to and from
 * an archive. The face name is held to 31 bytes and the icon to 0..15, both when set and when
 * loaded, so a damaged or overlong stored value does not get past them. Serialize serves both
 * directions, and its two branches must name the fields in the same order.
 */
#include "EventType.h"

#include "Clock.h"

namespace {

// Cut to the face-name limit without splitting a UTF-8 sequence, so a cut name still reads
// back as the same text.
std::string CutFaceName(const std::string& name) {
    if (name.size() <= kMaxFaceName) return name;
    // name[n] is the first byte to be dropped. While it is a UTF-8 continuation byte, the cut
    // would fall inside a character, so it moves back. If a two-byte character fills bytes 30 and
    // 31, n goes from 31 to 30 and the whole character goes.
    size_t n = kMaxFaceName;
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
    return name.substr(0, n);
}

}  // namespace

bool LOGFONT::operator==(const LOGFONT& o) const {
    return lfHeight == o.lfHeight && lfWidth == o.lfWidth && lfEscapement == o.lfEscapement &&
           lfOrientation == o.lfOrientation && lfWeight == o.lfWeight && lfItalic == o.lfItalic &&
           lfUnderline == o.lfUnderline && lfStrikeOut == o.lfStrikeOut && lfCharSet == o.lfCharSet &&
           lfOutPrecision == o.lfOutPrecision && lfClipPrecision == o.lfClipPrecision && lfQuality == o.lfQuality &&
           lfPitchAndFamily == o.lfPitchAndFamily && lfFaceName == o.lfFaceName;
}

LOGFONT CEventType::DefaultFont() {
    // Windows hands back the creation values of a logical font unchanged.
    LOGFONT lf;
    lf.lfHeight = 6;
    lf.lfWidth = 6;
    lf.lfWeight = 20;
    lf.lfFaceName = "MS Sans Serif";
    return lf;
}

CEventType::CEventType() : m_start(Clock::Now()), m_font(DefaultFont()) {}

void CEventType::SetFont(const LOGFONT& font) {
    m_font = font;
    m_font.lfFaceName = CutFaceName(font.lfFaceName);
}

void CEventType::SetIcon(int32_t n) {
    // A number out of range leaves the present icon, whereas loading falls back to 0.
    if (n >= 0 && n <= 15) m_icon = n;
}

// The start counts even when m_useStart is 0, so two new types made at different times can differ
// by it alone.
bool CEventType::IsEqual(const CEventType& o) const {
    return m_useStart == o.m_useStart && m_textColor == o.m_textColor && m_backColor == o.m_backColor &&
           m_font == o.m_font && m_duration == o.m_duration && m_remindBefore == o.m_remindBefore &&
           m_sound == o.m_sound && m_name == o.m_name && m_start == o.m_start && m_icon == o.m_icon;
}

void CEventType::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Loading reads this number and ignores it, but must still consume it or the fields after
        // it would shift.
        ar.WriteInt(1);
        ar.WriteInt(m_useStart);
        ar.WriteDword(m_backColor);
        ar.WriteDword(m_textColor);
        // The font's members go out in an order of their own, not that of the struct. Adding,
        // dropping or swapping one here without the same step below makes the later fields read
        // wrongly.
        ar.WriteByte(m_font.lfCharSet);
        ar.WriteByte(m_font.lfClipPrecision);
        ar.WriteInt(m_font.lfEscapement);
        ar.WriteString(m_font.lfFaceName);
        ar.WriteInt(m_font.lfHeight);
        ar.WriteByte(m_font.lfItalic);
        ar.WriteInt(m_font.lfOrientation);
        ar.WriteByte(m_font.lfOutPrecision);
        ar.WriteByte(m_font.lfPitchAndFamily);
        ar.WriteByte(m_font.lfQuality);
        ar.WriteByte(m_font.lfStrikeOut);
        ar.WriteByte(m_font.lfUnderline);
        ar.WriteInt(m_font.lfWeight);
        ar.WriteInt(m_font.lfWidth);
        ar.WriteInt(m_duration);
        ar.WriteInt(m_remindBefore);
        ar.WriteString(m_sound);
        ar.WriteString(m_name);
        ar.WriteDateTime(m_start);
        ar.WriteDword(m_id);
        ar.WriteInt(m_icon);
        return;
    }
    ar.ReadInt();
    m_useStart = ar.ReadInt();
    m_backColor = ar.ReadDword();
    m_textColor = ar.ReadDword();
    m_font.lfCharSet = ar.ReadByte();
    m_font.lfClipPrecision = ar.ReadByte();
    m_font.lfEscapement = ar.ReadInt();
    // Cut again on loading, since this path does not go through SetFont.
    m_font.lfFaceName = CutFaceName(ar.ReadString());
    m_font.lfHeight = ar.ReadInt();
    m_font.lfItalic = ar.ReadByte();
    m_font.lfOrientation = ar.ReadInt();
    m_font.lfOutPrecision = ar.ReadByte();
    m_font.lfPitchAndFamily = ar.ReadByte();
    m_font.lfQuality = ar.ReadByte();
    m_font.lfStrikeOut = ar.ReadByte();
    m_font.lfUnderline = ar.ReadByte();
    m_font.lfWeight = ar.ReadInt();
    m_font.lfWidth = ar.ReadInt();
    m_duration = ar.ReadInt();
    m_remindBefore = ar.ReadInt();
    m_sound = ar.ReadString();
    m_name = ar.ReadString();
    m_start = ar.ReadDateTime();
    m_id = ar.ReadDword();
    // The icon number indexes a table of 16; a damaged number falls back to the first icon.
    const int32_t icon = ar.ReadInt();
    m_icon = icon >= 0 && icon <= 15 ? icon : 0;
}
