/*
 * Relays cancel checks and written-page counts to the ConvShared state it was given.
 */
#include "targets/SharedProgressMonitor.h"

#include "engine/ConvShared.h"

namespace veldar {

bool SharedProgressMonitor::cancelled() const
{
    return shared_.cancelled();
}

void SharedProgressMonitor::pagesWritten(int done, int total)
{
    // Nothing is reported when total is zero, which avoids a division by zero.
    if (total > 0) shared_.progressInPage(float(done) / float(total));
}

} // namespace veldar
