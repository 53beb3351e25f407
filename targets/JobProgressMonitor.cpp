/*
 * Relays cancel checks and page-write counts to whatever job control the context holds at the time
 * of each call.
 */
#include "targets/JobProgressMonitor.h"

#include "engine/JobContext.h"
#include "engine/JobControl.h"

namespace veldar {

bool JobProgressMonitor::cancelled() const
{
    return context_.control().cancelled();
}

void JobProgressMonitor::pagesWritten(int done, int total)
{
    // Nothing is reported when total is zero, which avoids a division by zero; 3 of 4 pages gives
    // 0.75.
    if (total > 0) context_.control().progressInPage(float(done) / float(total));
}

} // namespace veldar
