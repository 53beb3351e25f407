#include "updater/UpdaterResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be called outside any namespace.
static void initUpdaterResources()
{
    Q_INIT_RESOURCE(updater);
    Q_INIT_RESOURCE(updater_translations);
}

namespace veldar {

void ensureUpdaterResources()
{
    static const bool loaded = [] {
        initUpdaterResources();
        return true;
    }();
    (void)loaded;
}

} // namespace veldar
