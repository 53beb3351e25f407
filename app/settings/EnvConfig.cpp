/*
 * Saves and loads EnvConfig through QSettings using one table that pairs each key name with a
 * pointer to the member it fills, so load() and save() walk the same keys in the same order. A
 * std::variant of member pointers lets one generic lambda handle every member type. Both refuse to
 * touch the store until the application has its organisation and application names. load() also
 * detects Office afterwards, and that result is never written.
 */
#include "app/settings/EnvConfig.h"

#include "platform/Registry.h"

#include <QCoreApplication>
#include <QSettings>

#include <variant>

namespace veldar {

namespace {

using Member = std::variant<unsigned int EnvConfig::*, bool EnvConfig::*, int EnvConfig::*,
                            float EnvConfig::*, QString EnvConfig::*>;

// One stored setting: its key string and the member it maps to. The variant's alternative fixes
// the type that load() converts the stored value to.
struct Key
{
    const char* name;
    Member member;
};

// Turns the member's name into a string, so each key is spelled exactly like its member; renaming
// a member renames its key in the store.
#define VELDAR_KEY(m)                                                                              \
    Key                                                                                            \
    {                                                                                              \
#m, &EnvConfig::m                                                                          \
    }

const Key kKeys[] = {
    VELDAR_KEY(iSelectedFormat),          VELDAR_KEY(bApplyOCRInPDF),
    VELDAR_KEY(bApplyWatermark),          VELDAR_KEY(bDstFolderType),
    VELDAR_KEY(sDstFolderPath),           VELDAR_KEY(sLastOpenedFolder),
    VELDAR_KEY(iProgramLanguage),         VELDAR_KEY(sWatermarkText),
    VELDAR_KEY(iWatermarkAngle),          VELDAR_KEY(fWatermarkOpacity),
    VELDAR_KEY(bEachPageIntoExcelSheet),  VELDAR_KEY(bCombineAllPagesIntoExcelSheet),
    VELDAR_KEY(bRetainWithoutFormatting), VELDAR_KEY(bRetainWithFormating),
    VELDAR_KEY(bRetainOnlyTableContent),  VELDAR_KEY(bEachPageAnImage),
    VELDAR_KEY(bExtractAllImages),        VELDAR_KEY(iImageFormatType),
    VELDAR_KEY(bIgnoreHyperLinks),        VELDAR_KEY(bIgnoreImages),
    VELDAR_KEY(bTextImage2EPUB),          VELDAR_KEY(bNoBookCover),
    VELDAR_KEY(sBookCoverFilePath),       VELDAR_KEY(iDocumentLanguage),
    VELDAR_KEY(iMemoryLimitMB),           VELDAR_KEY(sOcrLanguage),
    VELDAR_KEY(bOcrForce),                VELDAR_KEY(bOcrAccurate),
};

#undef VELDAR_KEY

// The default-constructed QSettings used by load() and save() takes its location from these two
// names.
bool storeNamed()
{
    return !QCoreApplication::organizationName().isEmpty() &&
           !QCoreApplication::applicationName().isEmpty();
}

veldar::OfficeFlags detectOffice()
{
    const std::unique_ptr<veldar::Registry> registry = veldar::Registry::createForPlatform();
    return veldar::OfficePresence(*registry, veldar::OfficePresence::systemSearchPath()).detect();
}

} // namespace

QStringList EnvConfig::keyNames()
{
    QStringList names;
    for (const Key& key : kKeys)
        names << QLatin1String(key.name);
    return names;
}

bool EnvConfig::load()
{
    if (!storeNamed()) return false;
    const QSettings store;
    for (const Key& key : kKeys) {
        std::visit(
            [&](auto member) {
                auto& value = this->*member;
                using T = std::decay_t<decltype(value)>;
                // The member's current value is the fallback, so a missing key keeps the default:
                // with no iMemoryLimitMB stored, 2048 stays.
                value = store.value(QLatin1String(key.name), QVariant::fromValue(value))
                            .template value<T>();
            },
            key.member);
    }
    office = detectOffice();
    return true;
}

bool EnvConfig::save() const
{
    if (!storeNamed()) return false;
    QSettings store;
    for (const Key& key : kKeys)
        std::visit(
            [&](auto member) {
                store.setValue(QLatin1String(key.name), QVariant::fromValue(this->*member));
            },
            key.member);
    // sync() flushes the writes, so status() reports whether they reached the store.
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace veldar
