#pragma once

#include "targets/HtmlElement.h"

#include <QString>

#include <vector>

namespace veldar {

/// The files of an HTML site around its pages: the frame set "index.html" that shows the page
/// list "paging.html" on the left and the pages on the right, and the names of the pages and
/// their background pictures.
class HtmlSite
{
public:
    static QString pageFileName(int page);       ///< "page%05d.html"
    static QString backgroundFileName(int page); ///< "bgimg/bg%05d.jpg"
    static QString backgroundFolder();           ///< "bgimg"

    /// Adds `head` with the content type meta element to `html`.
    static void addHead(HtmlElement& html);
    /// The frame set, its content frame opening at `firstPage`.
    static HtmlElement indexTree(int firstPage);
    /// One "Page N" link per page written, in the order they were written.
    static HtmlElement pagingTree(const std::vector<int>& pages);
};

} // namespace veldar
