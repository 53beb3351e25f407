#pragma once

#include "common/PageRecords.h"

#include <vector>

namespace veldar {

/// Gives each filled and outlined shape (picture region of type 3) the page's text lines
/// that lie wholly inside it, so that the shape and its text travel together as a text box:
/// the lines move from `pageLines` into the region, relative to its top-left. A shape that
/// receives no line is a plain drawing (type 4). Runs on the conversion thread.
void PrepareShapeRegions(std::vector<TextLine>& pageLines, std::vector<PictureRegion>& pictures);

} // namespace veldar
