#include "app/startup/UiTranslation.h"

#include <cstring>

#include "app/startup/LanguageTable.h"

#include "app/AppResources.h"

#include <QCoreApplication>

namespace veldar {

UiTranslation::~UiTranslation()
{
    if (installed_) QCoreApplication::removeTranslator(&translator_);
}

bool UiTranslation::load(int language)
{
    AppResources::ensureLoaded();
    // Take the old one out first: installing the same translator again would not make Qt
    // send the change event that retranslates the windows.
    if (installed_) QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
    resource_ = LanguageTable::translationResource(language);
    if (!translator_.load(resource_)) return false;
    installed_ = QCoreApplication::installTranslator(&translator_);
    return installed_;
}

QString UiTranslation::ContextTranslator::translate(const char* context, const char* sourceText,
                                                    const char* disambiguation, int n) const
{
    static constexpr char kPrefix[] = "veldar::";
    constexpr size_t kPrefixLength = sizeof(kPrefix) - 1;
    if (context && std::strncmp(context, kPrefix, kPrefixLength) == 0) context += kPrefixLength;
    return QTranslator::translate(context, sourceText, disambiguation, n);
}

} // namespace veldar
