#include "epub/EpubRunStyle.h"

#include "epub/CEpubDocInfo.h"
#include "epub/EpubFormat.h"

namespace veldar {

const CEpubTextAttrInfo& epubTextAttr(const CEpubDocInfo& book, int index)
{
    if (index < 0 || index >= static_cast<int>(book.textAttrs.size())) throw EpubBrokenPage();
    return book.textAttrs[static_cast<size_t>(index)];
}

std::string runStyle(const CEpubTextAttrInfo& attr, double gapPoints)
{
    std::string style;
    if (attr.underline) style += "text-decoration:underline;";
    if (attr.italic) style += "font-style: italic;";
    if (attr.bold) style += "font-weight: bold;";
    style += "font-size:" + emLength(attr.size) + ";";
    style += "color:#" + hexColor(static_cast<uint32_t>(attr.color)) + ";";
    if (gapPoints > 0) {
        // The span's own em is its font size: a gap of g points is g / size of them.
        const double em = attr.size > 0 ? gapPoints / attr.size : gapPoints * kEmPerPoint;
        style += "padding-left:" + fixed6(em) + "em;";
    }
    return style;
}

} // namespace veldar
