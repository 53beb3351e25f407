#include "app/AppResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be called outside any namespace.
static void initVeldarResources()
{
    Q_INIT_RESOURCE(veldar);
    Q_INIT_RESOURCE(veldar_built);
}

namespace veldar {

void AppResources::ensureLoaded()
{
    static const bool loaded = [] {
        initVeldarResources();
        return true;
    }();
    (void)loaded;
}

} // namespace veldar
