#pragma once

#include <vector>

namespace veldar {

class MarkedDisplayList;

/// Marks the text items of a page that do not run left to right along the page (rotated,
/// upside down, and unless `keepVerticalWriting` vertical writing) with MarkRotatedText, so
/// that the text extraction leaves them out, and returns their indices. Documents built of
/// horizontal lines cannot hold such text; it is drawn into the page background instead. An
/// item that runs both ways (a chart's axis labels) keeps its horizontal spans (and kept
/// vertical writing), and the others become a new item at the end of the list. An item that
/// cannot be split (MuPDF out of memory) stays text. Runs on the conversion thread.
std::vector<int> TakeRotatedText(MarkedDisplayList& list, bool keepVerticalWriting);

} // namespace veldar
