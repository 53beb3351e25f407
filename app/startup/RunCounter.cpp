/*
 * Counts starts in a per-user registry value, creating the key when needed and starting the count
 * at 0.
 */
#include "app/startup/RunCounter.h"

#include "platform/Registry.h"

namespace veldar {

void RunCounter::update(veldar::Registry& registry)
{
    const QString valueName = QStringLiteral("RunCount");
    const std::unique_ptr<veldar::RegistryKey> key = registry.createKey(
        veldar::RegistryRoot::CurrentUser, QStringLiteral("SOFTWARE\\Ostra Laboratory\\Veldar"));
    if (!key) return;
    const std::optional<uint32_t> count = key->readDword(valueName);
    // A missing value restarts the count at 0, and a stored 5 becomes 6. The write's result is
    // ignored.
    key->writeDword(valueName, count ? *count + 1 : 0);
}

} // namespace veldar
