#pragma once

#include <vector>

namespace veldar {

class MarkedDisplayList;

/// Marks the text items of a page that do not run left to right along the page (rotated,
/// upside down, vertical writing) with MarkRotatedText, so that the text extraction leaves
/// them out, and returns their indices. Documents built of horizontal lines cannot hold such
/// text; it is drawn into the page background instead. An item with any horizontal span stays
/// text. Cannot fail; runs on the conversion thread.
std::vector<int> TakeRotatedText(MarkedDisplayList& list);

} // namespace veldar
