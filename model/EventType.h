#pragma once
// One kind of event as the user defines it: name, icon, font and colour of its texts, and the
// defaults a new event of the kind receives (the record's, and its preset beside the record).

#include <cstdint>
#include <string>

#include "Archive.h"
#include "OleDateTime.h"
#include "TypePreset.h"

// The Windows logical-font record, member by member.
struct LOGFONT {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    std::string lfFaceName;  // at most 31 bytes

    bool operator==(const LOGFONT& o) const;
    bool operator!=(const LOGFONT& o) const { return !(*this == o); }
};

constexpr size_t kMaxFaceName = 31;

class CEventType {
public:
    CEventType();  // start: the current time

    uint32_t GetId() const { return m_id; }
    void SetId(uint32_t id) { m_id = id; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const COleDateTime& GetStart() const { return m_start; }
    void SetStart(const COleDateTime& start) { m_start = start; }
    int32_t GetUseStart() const { return m_useStart; }
    void SetUseStart(int32_t use) { m_useStart = use; }
    int32_t GetRemindBefore() const { return m_remindBefore; }
    void SetRemindBefore(int32_t seconds) { m_remindBefore = seconds; }
    int32_t GetDuration() const { return m_duration; }
    void SetDuration(int32_t seconds) { m_duration = seconds; }
    void GetFont(LOGFONT& out) const { out = m_font; }
    void SetFont(const LOGFONT& font);  // face name cut to 31 bytes
    uint32_t GetTextColor() const { return m_textColor; }
    void SetTextColor(uint32_t c) { m_textColor = c; }
    uint32_t GetBackColor() const { return m_backColor; }
    void SetBackColor(uint32_t c) { m_backColor = c; }
    const std::string& GetSound() const { return m_sound; }
    void SetSound(const std::string& sound) { m_sound = sound; }
    int32_t GetIcon() const { return m_icon; }
    void SetIcon(int32_t n);  // ignores n outside 0..15
    // Not part of the record: the type file cannot hold it, the side store keeps it.
    const CTypePreset& GetPreset() const { return m_preset; }
    void SetPreset(const CTypePreset& preset) { m_preset = preset; }

    // Every field of the record but the id equal (the preset is not compared).
    bool IsEqual(const CEventType& other) const;

    void Serialize(CArchive& ar);

    // The font Windows reports for height 6, width 6, weight 20, face "MS Sans Serif".
    static LOGFONT DefaultFont();

private:
    int32_t m_icon = 0;
    uint32_t m_id = 0;
    std::string m_name = "Undefined";
    COleDateTime m_start;
    int32_t m_useStart = 0;
    int32_t m_remindBefore = 0;
    int32_t m_duration = 0;
    LOGFONT m_font;
    uint32_t m_textColor = 0;
    uint32_t m_backColor = 0xC0C0C0;
    std::string m_sound;
    CTypePreset m_preset;
};
