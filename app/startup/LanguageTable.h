#pragma once

#include <QString>

namespace veldar {

/// The program's thirteen interface languages, by the index that the settings keep in
/// iProgramLanguage and iDocumentLanguage: code, translation file, whether that translation
/// ships, and the language's pages of the support site.
///
/// A fixed table, built on first use and kept for the process; any thread may read it.
class LanguageTable
{
public:
    static constexpr int kCount = 13;
    static constexpr int kEnglish = 0;
    static constexpr int kJapanese = 2;
    static constexpr int kSimplifiedChinese = 3;
    static constexpr int kGerman = 5;

    struct Row
    {
        const char* code;
        const char* translationFile;
        bool translationAvailable;
        const char* homePage;
        const char* supportPage;
        const char* contactPage;
    };

    /// The row of `index`; null outside 0..kCount-1.
    static const Row* row(int index);

    static bool translationAvailable(int index);
    /// The resource path of the translation to load for `index`: its own file when it ships,
    /// otherwise the English one.
    static QString translationResource(int index);
    /// "en", "cn" …; "en" outside the table.
    static QString code(int index);
    /// Pages of the support site; a language outside the table gets the default (English) pages.
    static QString homePage(int index);
    static QString supportPage(int index);
    /// The language's own name ("English", "简体中文" …), "UNKONWN" outside the table.
    static QString name(int index);
};

} // namespace veldar
