/*
 * Maps between the stored OCR setting and the codes jobs use: an empty setting means the interface
 * language's code, and choosing that code stores empty again. The offered list merges the
 * installed language data with the current choice. Display names resolve each "+"-joined code
 * through the language table, then QLocale, then the bare code.
 */
#include "app/options/OcrLanguageChoice.h"

#include "app/settings/EnvConfig.h"
#include "app/startup/LanguageTable.h"
#include "engine/ConvTypes.h"
#include "targets/OcrLanguages.h"

#include <QCoreApplication>
#include <QLocale>

namespace veldar {

namespace {

// The program languages (by their table index) that have an OCR language of their own.
constexpr int kLanguagesWithOcr[] = {0, 1, 2, 3, 4, 5, 6, 11};

QString nameOf(const QString& code)
{
    // A code that is some program language's own OCR language takes that language's name from the
    // table.
    for (int language : kLanguagesWithOcr)
        if (ocrLanguageForSetting(language) == code.toLatin1()) return LanguageTable::name(language);
    // Tesseract names most languages by their three-letter ISO code, which Qt knows.
    const QLocale locale(code);
    // QLocale::C means Qt did not recognise the code.
    if (locale.language() != QLocale::C) {
        const QString name = locale.nativeLanguageName();
        if (!name.isEmpty()) return name;
    }
    return code;
}

} // namespace

QByteArray OcrLanguageChoice::ofInterface(int programLanguage)
{
    return ocrLanguageForSetting(programLanguage);
}

QByteArray OcrLanguageChoice::current(const EnvConfig& settings)
{
    return settings.sOcrLanguage.isEmpty() ? ofInterface(settings.iProgramLanguage)
                                           : settings.sOcrLanguage.toLatin1();
}

void OcrLanguageChoice::choose(EnvConfig& settings, const QByteArray& code)
{
    settings.sOcrLanguage =
        code == ofInterface(settings.iProgramLanguage) ? QString() : QString::fromLatin1(code);
}

QStringList OcrLanguageChoice::offered(const QByteArray& current)
{
    QStringList codes = InstalledOcrLanguages(QCoreApplication::applicationDirPath());
    // Example: with eng and deu installed and current "deu+fra", the result is eng, deu, fra; the
    // empty piece from an empty current is skipped.
    for (const QByteArray& code : current.split('+'))
        if (!code.isEmpty() && !codes.contains(QString::fromLatin1(code)))
            codes << QString::fromLatin1(code);
    return codes;
}

QString OcrLanguageChoice::displayName(const QString& code)
{
    QStringList names;
    for (const QString& one : code.split(QLatin1Char('+')))
        names << nameOf(one);
    return names.join(QStringLiteral(" + "));
}

} // namespace veldar
