/*
 * Names the site's files and builds the frame set and page-list trees with HtmlElement. Page
 * numbers are zero-padded to five digits.
 */
#include "targets/HtmlSite.h"

namespace veldar {

QString HtmlSite::pageFileName(int page)
{
    // For example, page 7 gives "page00007.html"; numbers above 99999 simply grow longer.
    return QString::asprintf("page%05d.html", page);
}

QString HtmlSite::backgroundFolder()
{
    return QStringLiteral("bgimg");
}

QString HtmlSite::backgroundFileName(int page)
{
    // A relative path, e.g. page 12 gives "bgimg/bg00012.jpg". It serves both as the file's place
    // under the site and as the body's background attribute.
    return backgroundFolder() + QString::asprintf("/bg%05d.jpg", page);
}

void HtmlSite::addHead(HtmlElement& html)
{
    html.child("head")
        .child("meta")
        .attribute("http-equiv", "content-type")
        .attribute("content", "text/html;charset=UTF-8");
}

HtmlElement HtmlSite::indexTree(int firstPage)
{
    HtmlElement html("html");
    addHead(html);
    HtmlElement& frames =
        html.child("frameset").attribute("cols", "150, *").attribute("border", "0");
    frames.child("frame")
        .attribute("name", "menu")
        .attribute("src", "paging.html")
        .attribute("noresize", "noresize");
    frames.child("frame")
        .attribute("name", "content")
        .attribute("src", pageFileName(firstPage).toStdString())
        .attribute("noresize", "noresize");
    return html;
}

HtmlElement HtmlSite::pagingTree(const std::vector<int>& pages)
{
    HtmlElement html("html");
    addHead(html);
    HtmlElement& body = html.child("body");
    for (int page : pages)
        body.child("p")
            .child("a")
            .attribute("href", pageFileName(page).toStdString())
            .attribute("target", "content")
            .text("Page " + std::to_string(page));
    return html;
}

} // namespace veldar
