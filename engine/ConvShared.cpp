/*
 * Returns the process's one ConvShared, a function-local static built on first call.
 */
#include "engine/ConvShared.h"

namespace veldar {

ConvShared& convShared()
{
    static ConvShared shared;
    return shared;
}

} // namespace veldar
