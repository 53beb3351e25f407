#pragma once

#include "common/PageRecords.h"

#include <string>

namespace veldar {

/// A link area of a page that leads out of the document (a URI, not a place in it).
struct PageLink
{
    PixelRect rect;  ///< pixels at the page's extraction resolution
    std::string uri; ///< as the PDF states it: any scheme, unchecked
};

} // namespace veldar
