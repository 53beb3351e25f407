/*
 * Forwards recognition progress and cancel checks straight to the ConvShared state it was given.
 */
#include "targets/SharedOcrObserver.h"

#include "engine/ConvShared.h"

namespace veldar {

void SharedOcrObserver::progress(float share)
{
    shared_.progressInPage(share);
}

bool SharedOcrObserver::cancelled() const
{
    return shared_.cancelled();
}

} // namespace veldar
