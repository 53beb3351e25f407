/*
 * Turns a built book into an EPUB file in two passes. stagePages writes each started page's XHTML
 * to its own file in the scratch folder through EpubPageWriter, whose image callback placeImage
 * collects that page's pictures into the entry staging_ points at; only pages that succeed enter
 * plan_. addParts then fills a package with the fixed parts, the navigation and package documents
 * built from plan_, and the staged pages with their images, and save hands the package to
 * SaveOfficePackage. Cancellation is checked before each page and again after the parts are added.
 */
#include "epub/EpubBookSaver.h"

#include "common/ScratchFolder.h"
#include "epub/CEpubDocInfo.h"
#include "epub/EpubFixedParts.h"
#include "epub/EpubFormat.h"
#include "epub/EpubNavigation.h"
#include "epub/EpubPageWriter.h"
#include "layoutmodel/COOXMonitor.h"
#include "office/package/COOXPackage.h"
#include "office/package/OfficeSave.h"

#include <QFile>
#include <QFileInfo>

#include <cctype>

namespace veldar {

namespace {

// The media type of a picture from its first bytes; empty for a kind readers need not show
// (EPUB 2 knows JPEG, PNG and GIF).
std::string sniffMediaType(const QByteArray& bytes)
{
    const QByteArray head = bytes.left(8);
    if (head.startsWith("\xFF\xD8\xFF")) return "image/jpeg";
    if (head.startsWith("\x89PNG\r\n\x1A\n")) return "image/png";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) return "image/gif";
    return {};
}

// A package name that every reader resolves as it stands: letters, digits, '.', '-' and '_'.
std::string safeName(const QString& wanted)
{
    // Each byte outside the allowed set becomes '_', so "my photo.png" gives "my_photo.png"; an
    // empty name falls back to "image".
    std::string name = wanted.toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
            c = '_';
    return name.empty() ? "image" : name;
}

bool addTextPart(COOXPackage& package, const std::string& name, std::string_view text,
                 bool stored = false)
{
    QIODevice* stream = package.AddPart(name, true, stored);
    const auto size = static_cast<qint64>(text.size());
    return stream && stream->write(text.data(), size) == size;
}

} // namespace

EpubBookSaver::EpubBookSaver(CEpubDocInfo& book, COOXMonitor* monitor)
    : book_(book), monitor_(monitor), tempFolder_(ScratchFolder::path())
{
}

EpubBookSaver::~EpubBookSaver()
{
    // Staged pages that never reached a package (a failed or cancelled save).
    for (const EpubBookPage& page : plan_.pages)
        QFile::remove(page.stagedFile);
}

bool EpubBookSaver::cancelled() const
{
    return monitor_ && monitor_->cancelled();
}

int EpubBookSaver::save(const QString& outputPath)
{
    // Every earlier failure, and a cancellation noticed after the parts are in, returns 0 before
    // outputPath is used at all.
    if (!stagePages()) return 0;
    COOXPackage package(tempFolder_);
    if (!addParts(package) || cancelled()) return 0;
    return SaveOfficePackage(package, outputPath, kMinBookBytes) == SaveOk ? 1 : 0;
}

bool EpubBookSaver::stagePages()
{
    const int records = static_cast<int>(book_.pages.size());
    // Counts the content pages staged so far; the title page neither uses nor advances it, so
    // labels stay consecutive. With three records where the second fails, the first becomes
    // page-001, the second is tried as page-002 and dropped, and the third is written as page-002.
    int number = 0;
    for (int i = 0; i < records; ++i) {
        if (cancelled()) return false;
        const CEpubPageInfo& page = *book_.pages[static_cast<size_t>(i)];
        if (!page.started()) {
            // A page the engine never began (a selection shorter than the book, a page
            // that failed before its first operation): the book goes on without it.
            qWarning("EPUB: page record %d was never converted and is left out of the book", i + 1);
            continue;
        }
        if (stagePage(i, page.isTitlePage ? 0 : number + 1) && !page.isTitlePage) ++number;
        if (monitor_) monitor_->pagesWritten(i + 1, records);
    }
    if (number == 0) qWarning("EPUB: no page could be written; no book is made");
    // A book holding only a title page counts as empty, since number grows only for content pages.
    return number > 0 && !cancelled();
}

bool EpubBookSaver::stagePage(int index, int number)
{
    const CEpubPageInfo& page = *book_.pages[static_cast<size_t>(index)];
    EpubBookPage entry;
    entry.number = number;
    entry.titlePage = page.isTitlePage;
    entry.stagedFile =
        tempFolder_ +
        QString::fromStdString(page.isTitlePage ? "titlepage.html" : pageLabel(number) + ".html");
    QFile file(entry.stagedFile);
    // placeImage appends to entry through this pointer while writer.write runs; it is cleared
    // before entry is moved into the plan, so it never refers to a moved-from or destroyed page.
    staging_ = &entry;
    EpubPageWriter writer(book_, [this](const CEpubLineInfo& line) { return placeImage(line); });
    const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    writer.write(page, number, file) && file.flush();
    staging_ = nullptr;
    file.close();
    if (!ok) {
        QFile::remove(entry.stagedFile);
        // Names the failed page took are released so later pages can reuse them.
        for (const EpubBookImage& image : entry.images)
            usedNames_.erase(image.name);
        qWarning("EPUB: page record %d could not be written and is left out of the book, "
                 "with its %d image(s)",
                 index + 1, static_cast<int>(entry.images.size()));
        return false;
    }
    plan_.pages.push_back(std::move(entry));
    return true;
}

std::string EpubBookSaver::placeImage(const CEpubLineInfo& line)
{
    const std::string mediaType = sniffMediaType(line.imageBytes);
    if (mediaType.empty()) {
        qWarning("EPUB: the picture %s cannot be read and is left off its page",
                 qUtf8Printable(line.imageName));
        return {};
    }
    // One picture shown twice is one entry.
    for (const EpubBookImage& image : staging_->images)
        if (image.id == line.imageId) return image.name;
    const std::string name = uniqueName(line.imageName);
    staging_->images.push_back({name, line.imageId, line.imageBytes, mediaType});
    return name;
}

std::string EpubBookSaver::uniqueName(const QString& wanted)
{
    const std::string base = safeName(wanted);
    std::string name = base;
    const auto dot = base.rfind('.');
    const std::string stem = dot == std::string::npos ? base : base.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : base.substr(dot);
    // Suffixes start at 2 and go before the extension: with "photo.jpg" taken, the next is
    // "photo-2.jpg", then "photo-3.jpg"; the stem ends at the last dot, so "a.b.png" gives
    // "a.b-2.png".
    for (int n = 2; usedNames_.count(name); ++n)
        name = stem + "-" + std::to_string(n) + ext;
    usedNames_.insert(name);
    return name;
}

bool EpubBookSaver::addParts(COOXPackage& package) const
{
    if (!addTextPart(package, "mimetype", kEpubMimetype, true) ||
        !addTextPart(package, "OPS/css/style.css", epubStyleSheet()) ||
        !addTextPart(package, "META-INF/container.xml", epubContainerXml()) ||
        !writeEpubNcx(package, plan_, book_) || !writeEpubOpf(package, plan_, book_))
        return false;
    for (const EpubBookPage& page : plan_.pages) {
        const QFileInfo staged(page.stagedFile);
        package.AddFilePart("OPS/" + staged.fileName().toStdString(), page.stagedFile);
        for (const EpubBookImage& image : page.images)
            package.AddDataPart("OPS/images/" + image.name, image.bytes);
    }
    return true;
}

} // namespace veldar
