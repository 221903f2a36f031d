#pragma once
// The string table and date formatting for the Qt side: every text a window shows is read here.

#include <QString>

#include "OleDateTime.h"
#include "Strings.h"

namespace UiStrings {

// The text of a string id in the program's language; empty for an unknown id.
QString Load(StringId id);
// The text with "%1" and "%2" replaced.
QString Format(StringId id, const QString& arg1, const QString& arg2 = QString());
// value.Format(pattern) (strftime codes, names in the C library's current locale, which
// QCoreApplication sets from the environment) as a QString. Empty for an invalid value.
QString FormatDateTime(const COleDateTime& value, const QString& pattern);
QString FormatDateTime(const COleDateTime& value, const char* pattern);

}  // namespace UiStrings
