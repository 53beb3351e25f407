#pragma once

#include "common/PageRecords.h"

#include <atomic>
#include <vector>

namespace veldar {

/// Sets apart the lines of a text flow that do not line up with its rows: a line much
/// smaller than one beside it, or standing noticeably higher or lower. `lines` is sorted by
/// left edge, then top edge, and keeps the lines of the flow (whose heights may be evened out
/// with the line beside them). The others become text blocks appended to `blocks`: picture
/// regions of type 3 without drawing items, each holding its lines moved to the block's
/// top-left, its pixel rectangle their bounding box (its point rectangle from `dpi`). The
/// floating lines of a block are set apart again into blocks of their own.
///
/// Returns false when `cancel` was set. Runs on the conversion thread.
bool SeparateFloatingLines(std::vector<TextLine>& lines, std::vector<PictureRegion>& blocks,
                           float dpi = 300, const std::atomic<unsigned char>* cancel = nullptr);

/// Makes one text block of `lines` (moved to their bounding box's top-left).
PictureRegion MakeTextBlock(std::vector<TextLine> lines, float dpi);

} // namespace veldar
