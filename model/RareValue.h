#pragma once
// A field that nearly every record leaves at its blank value (a snooze never given, a series
// never accepted): a pointer that stays null while the value is blank, instead of the value
// itself in every record. Blank is told by IsBlank(value), exactly (a -0.0 day count is kept,
// since the files must come back byte for byte).

#include <memory>

template <typename T>
class CRareValue {
public:
    CRareValue() = default;
    CRareValue(const CRareValue& other) : m_value(other.m_value ? std::make_unique<T>(*other.m_value) : nullptr) {}
    CRareValue(CRareValue&&) noexcept = default;
    CRareValue& operator=(const CRareValue& other) {
        if (this != &other) Set(other.Get());
        return *this;
    }
    CRareValue& operator=(CRareValue&&) noexcept = default;

    // The blank value when none is set; valid until the next Set.
    const T& Get() const { return m_value ? *m_value : Blank(); }
    void Set(const T& value) {
        if (IsBlank(value)) {
            m_value.reset();
        } else if (m_value) {
            *m_value = value;
        } else {
            m_value = std::make_unique<T>(value);
        }
    }

private:
    static const T& Blank() {
        static const T blank{};
        return blank;
    }

    std::unique_ptr<T> m_value;
};
