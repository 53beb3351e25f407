/*
 * Serialises one page as XHTML. write picks the title page, whose body is only the cover picture
 * at full width, or a content page, which links the shared style sheet and writes its frames in
 * order: image frames as absolutely placed pictures, block frames inside a positioned div, other
 * frames as a flow of tables and fixed-height paragraphs. Each picture's name comes from the
 * ImagePlacer callback, which decides whether and under which name it enters the book. A line
 * whose paragraph index is out of range throws EpubBrokenPage, which write turns into false.
 */
#include "epub/EpubPageWriter.h"

#include "epub/CEpubDocInfo.h"
#include "epub/EpubFormat.h"
#include "epub/EpubRunStyle.h"
#include "epub/EpubTableWriter.h"
#include "office/xml/CBrXmlDocument.h"

namespace veldar {

namespace {

constexpr const char* kXhtmlNamespace = "http://www.w3.org/1999/xhtml";
constexpr const char* kImageAlt = "quorel";

bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\u00A0' || c == u'\u3000';
}

bool startsWithSpace(const std::u16string& text)
{
    return !text.empty() && isSpace(text.front());
}

bool endsWithSpace(const std::u16string& text)
{
    return !text.empty() && isSpace(text.back());
}

// Lengths go out in em at 16 pt each: top 32 and left 8 give "top:2.000000em; left:0.500000em".
std::string positioned(int topPoints, int leftPoints, const char* zIndex)
{
    return "position:absolute; top:" + emLength(topPoints) + "; left:" + emLength(leftPoints) +
           "; padding-top:6px; z-index:" + zIndex + ";";
}

} // namespace

EpubPageWriter::EpubPageWriter(const CEpubDocInfo& book, ImagePlacer placer)
    : book_(book), placer_(std::move(placer))
{
}

bool EpubPageWriter::write(const CEpubPageInfo& page, int number, QIODevice& out)
{
    if (!page.started()) return false;
    CBrXmlDocument doc(&out);
    // Only the title page carries the XML declaration; content pages start with their html
    // element, which readers take as UTF-8 all the same.
    doc.SetDeclaration(page.isTitlePage);
    CBrXmlElement* html = doc.CreateRoot("html");
    html->Att("xmlns", kXhtmlNamespace)->Att("xml:lang", page.isTitlePage ? "en" : "zh-cn");
    // Only EpubBrokenPage is caught; the caller gets false without doc.finish being called.
    try {
        if (page.isTitlePage)
            writeTitlePage(*html, page);
        else
            writeContentPage(*html, page, number);
    } catch (const EpubBrokenPage&) {
        return false;
    }
    return doc.finish();
}

void EpubPageWriter::writeContentPage(CBrXmlElement& html, const CEpubPageInfo& page, int number)
{
    CBrXmlElement* head = html.AddChild("head");
    head->AddLeaf("link")
        ->Att("rel", "stylesheet")
        ->Att("type", "text/css")
        ->Att("href", "css/style.css");
    head->AddChild("title")->SetText(pageLabel(number).c_str());
    head->AddLeaf("meta")
        ->Att("http-equiv", "Content-Type")
        ->Att("content", "text/html; charset=utf-8");
    CBrXmlElement* body = html.AddChild("body");
    body->Att("style", "background-color:#ffffff; ");
    for (const auto& frame : page.frames)
        writeFrame(*body, *frame);
}

void EpubPageWriter::writeTitlePage(CBrXmlElement& html, const CEpubPageInfo& page)
{
    html.AddChild("head")->AddChild("title")->SetText("cover");
    CBrXmlElement* body = html.AddChild("body");
    const CEpubFrameInfo& images = *page.frames[CEpubPageInfo::kImageFrame];
    for (const auto& line : images.lines)
        if (line->isImage()) writeImage(*body, *line, true);
}

void EpubPageWriter::writeFrame(CBrXmlElement& body, const CEpubFrameInfo& frame)
{
    if (frame.kind == EpubFrameImage) {
        for (const auto& line : frame.lines)
            if (line->isImage()) writeImage(body, *line, false);
        return;
    }
    CBrXmlElement* parent = &body;
    // Stacking: text blocks at 20000 sit above pictures at 10000, and pictures marked behindText
    // at -1 go below the flow.
    if (frame.kind == EpubFrameBlock) {
        parent = body.AddChild("div");
        parent->Att("style", positioned(frame.top, frame.left, "20000"));
    }
    for (const auto& line : frame.lines) {
        if (line->table)
            writeEpubTable(*parent, *line->table, book_);
        else if (!line->isImage())
            writeTextLine(*parent, *line);
    }
}

void EpubPageWriter::writeImage(CBrXmlElement& body, const CEpubLineInfo& line, bool titlePage)
{
    const std::string name = placer_(line);
    // An empty name means the placer refused the picture, so nothing stands in its place on the
    // page.
    if (name.empty()) return;
    CBrXmlElement* div = body.AddChild("div");
    CBrXmlElement* img = div->AddLeaf("img");
    img->Att("src", "images/" + name);
    // On the title page the picture takes the full width; on content pages it gets its rectangle's
    // width and height in em.
    if (titlePage) {
        div->Att("style", "");
        img->Att("style", "width:100.00%");
    } else {
        div->Att("style", positioned(line.top, line.left, line.behindText ? "-1" : "10000"));
        const std::string height = emLength(line.bottom - line.top);
        img->Att("style", "width:" + emLength(line.right - line.left) + ";height:" + height +
                              ";min-height:" + height + ";");
    }
    img->Att("alt", kImageAlt);
}

void EpubPageWriter::writeTextLine(CBrXmlElement& parent, const CEpubLineInfo& line)
{
    if (line.paragraph < 0 || line.paragraph >= static_cast<int>(book_.paragraphHeights.size()))
        throw EpubBrokenPage();
    CBrXmlElement* p = parent.AddChild("p");
    p->Att("style", "height:" + emLength(book_.paragraphHeights[line.paragraph]) + ";");
    // attrs and offsets are read at every index of texts, so a line needs both lists at least as
    // long as texts.
    for (size_t i = 0; i < line.texts.size(); ++i) {
        const CEpubTextAttrInfo& attr = epubTextAttr(book_, line.attrs[i]);
        // "foo" then "bar" at offset 12 get a zero-size " " span between them; "foo " then "bar",
        // or an offset of 0, get none.
        if (i > 0 && line.offsets[i] > 0 && !endsWithSpace(line.texts[i - 1]) &&
            !startsWithSpace(line.texts[i]))
            // The gap keeps the runs apart on the page; this space, which takes no room,
            // keeps their words apart for search, copying and reading aloud.
            p->AddChild("span")->Att("style", "font-size:0;")->SetText(" ");
        p->AddChild("span")
            ->Att("style", runStyle(attr, line.offsets[i]) + "vertical-align: top;")
            ->SetText(QStringView(line.texts[i]));
    }
}

} // namespace veldar
