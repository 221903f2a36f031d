/*
 * Converts between QString and std::string, taking table text as UTF-8 and formatted dates in the
 * locale's 8-bit encoding.
 */
#include "UiStrings.h"

namespace UiStrings {

QString Load(StringId id) { return QString::fromStdString(Strings::Load(id)); }

QString Format(StringId id, const QString& arg1, const QString& arg2) {
    return QString::fromStdString(Strings::Format(id, arg1.toStdString(), arg2.toStdString()));
}

QString FormatDateTime(const COleDateTime& value, const char* pattern) {
    // strftime writes the locale's own encoding.
    return QString::fromLocal8Bit(value.Format(pattern));
}

QString FormatDateTime(const COleDateTime& value, const QString& pattern) {
    // The temporary byte array lives until the call returns, so the pointer stays valid.
    return FormatDateTime(value, pattern.toLocal8Bit().constData());
}

}  // namespace UiStrings
