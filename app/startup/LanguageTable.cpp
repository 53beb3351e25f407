/*
 * Holds the fixed rows and native names for each language, indexed 0 to 12, and answers lookups
 * with an English fallback for any index outside the table. Every row lookup goes through table(),
 * whose first call also seeds std::rand for the process.
 */
#include "app/startup/LanguageTable.h"

#include <cstdlib>
#include <ctime>

namespace veldar {

namespace {

#define VELDAR_SITE "https://www.ostra-laboratory.com/"
// Expands to the three page addresses of one language's folder on the site, filling homePage,
// supportPage and contactPage in that order.
#define VELDAR_PAGES(lang)                                                                         \
    VELDAR_SITE lang "/", VELDAR_SITE lang "/support.html", VELDAR_SITE lang "/contact.html"

// Row order is the stored index; only the "cn" row marks its translation as shipped.
const LanguageTable::Row kRows[LanguageTable::kCount] = {
    {"en", "veldar_en.qm", false, VELDAR_PAGES("en")},
    {"ko", "veldar_ko.qm", false, VELDAR_PAGES("ko")},
    {"jp", "veldar_ja.qm", false, VELDAR_PAGES("ja")},
    {"cn", "veldar_cn.qm", true, VELDAR_PAGES("cn")},
    {"hk", "veldar_zh.qm", false, VELDAR_PAGES("zh")},
    {"de", "veldar_de.qm", false, VELDAR_PAGES("de")},
    {"fr", "veldar_fr.qm", false, VELDAR_PAGES("fr")},
    {"es", "veldar_es.qm", false, VELDAR_PAGES("es")},
    {"pt", "veldar_pt.qm", false, VELDAR_PAGES("pt")},
    {"it", "veldar_it.qm", false, VELDAR_PAGES("it")},
    {"nl", "veldar_nl.qm", false, VELDAR_PAGES("nl")},
    {"ru", "veldar_ru.qm", false, VELDAR_PAGES("ru")},
    {"pl", "veldar_pl.qm", false, VELDAR_PAGES("pl")},
};

#undef VELDAR_PAGES
#undef VELDAR_SITE

const char* const kNames[LanguageTable::kCount] = {
    "English",  "한국의",    "日本語",   "简体中文",   "繁體中文", "Deutsch", "français",
    "Española", "Português", "Italiana", "Nederlands", "русский",  "Polsku",
};

// A static local's initialiser runs once, and thread-safely since C++11, so seeding happens on the
// first lookup only.
const LanguageTable::Row* table()
{
    // Building the table seeds the standard random generator, once per process.
    static const LanguageTable::Row* rows = [] {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        return kRows;
    }();
    return rows;
}

} // namespace

const LanguageTable::Row* LanguageTable::row(int index)
{
    if (index < 0 || index >= kCount) return nullptr;
    return &table()[index];
}

bool LanguageTable::translationAvailable(int index)
{
    const Row* r = row(index);
    return r && r->translationAvailable;
}

QString LanguageTable::translationResource(int index)
{
    // A translation not marked as shipped falls back to English: index 5 gives ":/veldar_en.qm",
    // while index 3 gives ":/veldar_cn.qm".
    const char* file = translationAvailable(index) ? row(index)->translationFile
                                                   : table()[kEnglish].translationFile;
    return QStringLiteral(":/") + QLatin1String(file);
}

QString LanguageTable::code(int index)
{
    const Row* r = row(index);
    // Out of range, such as index 13 or -1, row() is null and the English row answers "en".
    return QLatin1String(r ? r->code : table()[kEnglish].code);
}

QString LanguageTable::homePage(int index)
{
    const Row* r = row(index);
    return QLatin1String(r ? r->homePage : table()[kEnglish].homePage);
}

QString LanguageTable::supportPage(int index)
{
    const Row* r = row(index);
    return QLatin1String(r ? r->supportPage : table()[kEnglish].supportPage);
}

QString LanguageTable::name(int index)
{
    if (index < 0 || index >= kCount) return QStringLiteral("UNKONWN");
    return QString::fromUtf8(kNames[index]);
}

} // namespace veldar
