/*
 * Forwards recognition progress and cancel checks to whatever job control the context holds at the
 * time of each call.
 */
#include "targets/JobOcrObserver.h"

#include "engine/JobContext.h"
#include "engine/JobControl.h"

namespace veldar {

void JobOcrObserver::progress(float share)
{
    context_.control().progressInPage(share);
}

bool JobOcrObserver::cancelled() const
{
    return context_.control().cancelled();
}

} // namespace veldar
