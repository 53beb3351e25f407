#pragma once

#include "epub/CEpubTextAttrInfo.h"

#include <string>

namespace veldar {

class CEpubDocInfo;

/// Raised while a page's tree is built when the record refers to something the book does not
/// have; the page is then left out of the book.
struct EpubBrokenPage
{
};

/// The run attribute `index` of `book`. Throws EpubBrokenPage when there is none.
const CEpubTextAttrInfo& epubTextAttr(const CEpubDocInfo& book, int index);

/// The style of a run's span without its vertical alignment: underline, italic, bold, size
/// and colour, then, for a positive `gapPoints`, the gap before the run as a left padding in
/// the span's own em.
std::string runStyle(const CEpubTextAttrInfo& attr, double gapPoints = 0);

} // namespace veldar
