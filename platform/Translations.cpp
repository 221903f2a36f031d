/*
 * Keeps at most one language installed, held by the two translators below. Qt finds them through
 * QCoreApplication, while the string table reaches them through the callback that Install hands to
 * Strings. Remove undoes both, and Install runs it first, so a second Install starts from plain
 * English.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "Strings.h"

namespace {

// The string table's translation context (see res/StringTable.inc).
constexpr char kContext[] = "Orlenta";

std::unique_ptr<QTranslator> g_own;
std::unique_ptr<QTranslator> g_qt;

}  // namespace

namespace Translations {

bool Install(const QLocale& locale) {
    Remove();
    for (const QString& name : locale.uiLanguages()) {
        const QLocale language(name);
        // The table's own texts are English: an English desktop, or English preferred before a
        // language we have, keeps them exactly.
        if (language.language() == QLocale::English || language.language() == QLocale::C) return false;
        auto own = std::make_unique<QTranslator>();
        const QString ours = QStringLiteral(":/i18n");
        // For de-AT this tries orlenta_de_AT before orlenta_de; when nothing loads, the loop goes
        // on to the next preferred language.
        if (!own->load(language, QStringLiteral("orlenta"), QStringLiteral("_"), ours)) continue;
        g_own = std::move(own);
        QCoreApplication::installTranslator(g_own.get());
        // Qt's own texts are optional: without them the string table is still translated and the
        // result is true.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            g_qt = std::move(qt);
            QCoreApplication::installTranslator(g_qt.get());
        }
        Strings::SetTranslator([](const char* english, const char* place) {
            return QCoreApplication::translate(kContext, english, place).toStdString();
        });
        return true;
    }
    return false;
}

void Remove() {
    Strings::SetTranslator(nullptr);
    for (std::unique_ptr<QTranslator>* t : {&g_own, &g_qt}) {
        if (*t) QCoreApplication::removeTranslator(t->get());
        t->reset();
    }
}

}  // namespace Translations
