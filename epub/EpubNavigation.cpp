/*
 * Builds the two EPUB 2 documents that describe the book from the plan of pages that were staged:
 * the NCX navigation map and the OPF package document with its metadata, manifest and spine. Both
 * name the book with epubIdentifier, and both derive each content page's id and file name from
 * pageLabel of its number, the same label the saver gave the staged file, so every reference
 * points at a part the package holds.
 */
#include "epub/EpubNavigation.h"

#include "epub/CEpubDocInfo.h"
#include "epub/EpubBookPlan.h"
#include "epub/EpubFormat.h"
#include "office/package/XmlPart.h"

namespace veldar {

namespace {

constexpr const char* kNcxDoctype = "<!DOCTYPE ncx\nPUBLIC \"-//NISO//DTD ncx 2005-1//EN\" "
                                    "\"http://www.daisy.org/z3986/2005/ncx-2005-1.dtd\">";
// Shared by the package element's unique-identifier attribute and the dc:identifier element's id;
// the two must match.
constexpr const char* kUniqueIdentifier = "EPB-UUID";

void addMeta(CBrXmlElement& head, const char* name, const std::string& content)
{
    head.AddLeaf("meta")->Att("name", name)->Att("content", content);
}

// The title the book shows: the PDF's own, else the file's name; a book must have one.
std::string titleOf(const CEpubDocInfo& book)
{
    if (!book.title.empty()) return book.title;
    // With no PDF title and an empty file name the book is titled "Untitled".
    return book.bookTitle.isEmpty() ? "Untitled" : book.bookTitle.toStdString();
}

void addMetadata(CBrXmlElement& metadata, const CEpubDocInfo& book)
{
    // Empty Dublin Core elements are left out: validators reject an empty element, and an
    // empty date is no date.
    const auto add = [&metadata](const char* name, const std::string& value) {
        if (!value.empty()) metadata.AddChild(name)->SetText(value.c_str());
    };
    add("dc:title", titleOf(book));
    add("dc:creator", book.author);
    add("dc:subject", book.subject);
    add("dc:contributor", book.contributor);
    add("dc:date", book.date);
    // The identifier and language are written every time, even when every other field is empty.
    metadata.AddChild("dc:identifier")
        ->Att("id", kUniqueIdentifier)
        ->SetText(epubIdentifier(book).c_str());
    metadata.AddChild("dc:language")->SetText("en-gb");
}

void addItem(CBrXmlElement& manifest, const std::string& id, const std::string& href,
             const std::string& mediaType)
{
    manifest.AddLeaf("item")->Att("id", id)->Att("href", href)->Att("media-type", mediaType);
}

void addManifest(CBrXmlElement& manifest, const EpubBookPlan& plan)
{
    for (const EpubBookPage& page : plan.pages)
        if (!page.titlePage)
            addItem(manifest, pageLabel(page.number), pageLabel(page.number) + ".html",
                    "application/xhtml+xml");
    // Image ids count across all pages in plan order: two pictures on page-001 and one on page-002
    // give img-001, img-002 and img-003.
    int images = 0;
    for (const EpubBookPage& page : plan.pages)
        for (const EpubBookImage& image : page.images)
            addItem(manifest, imageLabel(++images), "images/" + image.name, image.mediaType);
    if (plan.hasTitlePage())
        addItem(manifest, "titlepage", "titlepage.html", "application/xhtml+xml");
    addItem(manifest, "style", "css/style.css", "text/css");
    addItem(manifest, "ncx", "fb.ncx", "application/x-dtbncx+xml");
}

void addSpine(CBrXmlElement& spine, const EpubBookPlan& plan)
{
    spine.Att("toc", "ncx");
    const auto itemref = [&spine](const std::string& id) {
        spine.AddLeaf("itemref")->Att("idref", id)->Att("linear", "yes");
    };
    // The title page is last in plan.pages but read first: its itemref goes in ahead of the
    // content pages.
    if (plan.hasTitlePage()) itemref("titlepage");
    for (const EpubBookPage& page : plan.pages)
        if (!page.titlePage) itemref(pageLabel(page.number));
}

} // namespace

std::string epubIdentifier(const CEpubDocInfo& book)
{
    return "urn:uuid:" + book.identifier.toString(QUuid::WithoutBraces).toStdString();
}

bool writeEpubNcx(COOXPackage& package, const EpubBookPlan& plan, const CEpubDocInfo& book)
{
    return writeXmlPart(
        package, "OPS/fb.ncx",
        [&](CBrXmlDocument& doc) {
            doc.SetProlog(kNcxDoctype);
            CBrXmlElement* ncx = doc.CreateRoot("ncx");
            ncx->Att("xmlns", "http://www.daisy.org/z3986/2005/ncx/")->Att("version", "2005-1");
            CBrXmlElement* head = ncx->AddChild("head");
            // One identifier for the book, the same here as in the package document: readers
            // and validators match the two.
            addMeta(*head, "dtb:uid", epubIdentifier(book));
            addMeta(*head, "dtb:depth", "1");
            addMeta(*head, "dtb:totalPageCount", "0");
            addMeta(*head, "dtb:maxPageNumber", "0");
            // The navigation title prefers the source file's name, while dc:title prefers the
            // PDF's own; with a PDF title "Report" and a file "scan7", the NCX shows "scan7" and
            // the package "Report".
            const std::string docTitle =
                book.bookTitle.isEmpty() ? titleOf(book) : book.bookTitle.toStdString();
            ncx->AddChild("docTitle")->AddChild("text")->SetText(docTitle.c_str());
            CBrXmlElement* navMap = ncx->AddChild("navMap");
            // The title page gets no navigation point. playOrder is the page number, which runs 1,
            // 2, 3 without gaps because the saver numbers only pages that were staged.
            for (const EpubBookPage& page : plan.pages) {
                if (page.titlePage) continue;
                const std::string label = pageLabel(page.number);
                CBrXmlElement* point = navMap->AddChild("navPoint");
                point->Att("id", "navpoint-" + std::to_string(page.number))
                    ->Att("playOrder", page.number);
                point->AddChild("navLabel")->AddChild("text")->SetText(label.c_str());
                point->AddLeaf("content")->Att("src", label + ".html");
            }
        },
        false);
}

bool writeEpubOpf(COOXPackage& package, const EpubBookPlan& plan, const CEpubDocInfo& book)
{
    return writeXmlPart(
        package, "OPS/fb.opf",
        [&](CBrXmlDocument& doc) {
            CBrXmlElement* root = doc.CreateRoot("package");
            root->Att("xmlns", "http://www.idpf.org/2007/opf")
                ->Att("unique-identifier", kUniqueIdentifier)
                ->Att("version", "2.0");
            CBrXmlElement* metadata = root->AddChild("metadata");
            metadata->Att("xmlns:opf", "http://www.idpf.org/2007/opf")
                ->Att("xmlns:dc", "http://purl.org/dc/elements/1.1/");
            addMetadata(*metadata, book);
            addManifest(*root->AddChild("manifest"), plan);
            addSpine(*root->AddChild("spine"), plan);
        },
        false);
}

} // namespace veldar
