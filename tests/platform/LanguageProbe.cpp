// Prints, one "key=value" line each, what the program's language makes of a few texts and dates
// under the environment it is started in: the language tests start it with the variables a
// German or an English desktop sets.

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <clocale>
#include <iostream>

#include "OleDateTime.h"
#include "RePattern.h"
#include "Translations.h"
#include "UiStrings.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // As the program starts: names of the user's locale, plain numbers.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    const bool translated = Translations::Install();

    const COleDateTime at(2002, 3, 21, 15, 31, 23);
    CMonthlyRePattern monthly;
    monthly.SetMode(0);
    monthly.SetInterval(2);
    monthly.SetOrdinal(3);
    monthly.SetWeekday(5);
    auto line = [](const char* key, const QString& value) { std::cout << key << '=' << value.toStdString() << '\n'; };
    line("translated", translated ? QStringLiteral("yes") : QStringLiteral("no"));
    line("menu", UiStrings::Load(IDS_ITEM_ABOUT));
    line("box", UiStrings::Load(IDS_EXIT_QUESTION));
    line("time", UiStrings::FormatDateTime(at, UiStrings::Load(IDS_OCCURRENCE_FORMAT)));
    line("date", QLocale().toString(QDate(2002, 3, 21), QLocale::ShortFormat));
    line("recurrence", QString::fromStdString(monthly.GetDescription()));
    CYearlyRePattern yearly;
    yearly.SetMonth(12);
    yearly.SetDayOfMonth(28);
    line("yearly", QString::fromStdString(yearly.GetDescription()));
    line("qt", QCoreApplication::translate("QPlatformTheme", "Cancel"));
    return 0;
}
