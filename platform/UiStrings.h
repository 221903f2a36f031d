#pragma once
// The string table and date formatting for the Qt side.

#include <QString>

#include "OleDateTime.h"

namespace UiStrings {

// The text of a string id; empty for an unknown id.
QString Load(unsigned id);
// The text with "%1" and "%2" replaced.
QString Format(unsigned id, const QString& arg1, const QString& arg2 = QString());
// value.Format(pattern) (strftime codes, names in the C library's current locale, which
// QCoreApplication sets from the environment) as a QString. Empty for an invalid value.
QString FormatDateTime(const COleDateTime& value, const QString& pattern);
QString FormatDateTime(const COleDateTime& value, const char* pattern);

}  // namespace UiStrings
