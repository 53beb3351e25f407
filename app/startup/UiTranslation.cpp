#include "UiTranslation.h"

#include "LanguageTable.h"

#include "app/AppResources.h"

#include <QCoreApplication>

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
