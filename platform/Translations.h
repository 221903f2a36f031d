#pragma once
// The program's language: the desktop's where Orlenta has a translation for it, else English,
// the language of the string table.

#include <QLocale>

namespace Translations {

// Speaks the first of locale's languages that has a translation, unless English comes before it:
// loads that translation (compiled in) and Qt's own for the same language where it is installed
// (the standard buttons and dialogs), and has every text of the string table read in it.
// Returns false, changing nothing, when English stays.
bool Install(const QLocale& locale = QLocale::system());
// Back to English.
void Remove();

}  // namespace Translations
