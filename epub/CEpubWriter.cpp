/*
 * Builds an EPUB book in memory as the engine converts pages. BeginDocument creates the book and
 * its cover page, and BeginPage selects and resets a page record. AddImage, AddTable, AddTextFlow
 * and AddTextBlock then fill that page's frames, and SaveBook writes and releases the book. Text
 * placement shares a vertical cursor: walkReferences groups grid entries into lines, AddRun widens
 * the current line's top and bottom, and EndLine turns the distance from the cursor into a spacer
 * paragraph plus the line's own height. Every Add* call works on the page chosen by the last
 * BeginPage.
 */
#include "epub/CEpubWriter.h"

#include "common/Guarded.h"
#include "common/Units.h"
#include "epub/BookIdentifier.h"
#include "epub/CEpubDocInfo.h"
#include "epub/EpubTableBuilder.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace veldar {

namespace {

// Lines and gaps lower than this (points) are not worth a paragraph of their own.
constexpr float kMinLineHeight = 0.1f;
// Quality given to QImage::save for the cover's JPEG, on its 0–100 scale.
constexpr int kCoverQuality = 90;

float pointsOf(int pixels, float resolution)
{
    return static_cast<float>(units::pixelsToPoints(pixels, resolution));
}

} // namespace

CEpubWriter::CEpubWriter() = default;
CEpubWriter::~CEpubWriter() = default;

bool CEpubWriter::BeginDocument(int pageCount, bool withCover, const QString& coverPath)
{
    // A new document drops any earlier book and source file.
    book_.reset();
    sourceFile_.clear();
    return guarded(false, [&] {
        book_ = std::make_unique<CEpubDocInfo>(pageCount, withCover);
        CEpubTextAttrInfo defaults;
        defaults.fontName = "Arial";
        defaults.size = 9.5f;
        // The first attribute added to the fresh table, so it gets index 0, the index that table
        // cell runs default to.
        book_->AddTextAttr(defaults);
        // A cover that cannot be read or encoded fails the whole start and leaves no book.
        if (withCover && !addCover(coverPath, pageCount)) {
            book_.reset();
            return false;
        }
        return true;
    });
}

bool CEpubWriter::addCover(const QString& coverPath, int pageCount)
{
    QImageReader reader(coverPath, QFileInfo(coverPath).suffix().toLatin1());
    const QImage image = reader.read();
    if (image.isNull()) {
        qWarning("EPUB: the cover picture %s cannot be read: %s", qUtf8Printable(coverPath),
                 qUtf8Printable(reader.errorString()));
        return false;
    }
    // JPEG has no transparency: what is transparent shows white, as on a page.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, image);
    EncodedPicture cover;
    QBuffer buffer(&cover.bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !opaque.save(&buffer, "JPEG", kCoverQuality)) {
        qWarning("EPUB: the cover picture cannot be encoded");
        return false;
    }
    cover.format = "jpg";
    cover.name = QLatin1String(kCoverName);
    cover.width = image.width();
    cover.height = image.height();
    cover.dpi = static_cast<int>(kTextDpi);
    // The cover fills the title-page record, the last one (pageCount + 1). With width and height 0
    // that page measures 0 points, and the image's rectangle is the picture's own pixel size at
    // kTextDpi.
    BeginPage(pageCount + 1, kTextDpi, 0, 0);
    return AddImage({0, 0, image.width(), image.height()}, kTextDpi, cover, 1);
}

void CEpubWriter::SetMetadata(std::string_view key, std::string_view utf8Value)
{
    if (!book_) return;
    // A value of blanks says nothing: the title falls back to the file's name, the rest is
    // left out, instead of elements that readers show empty.
    const auto first = utf8Value.find_first_not_of(" \t\r\n");
    const auto last = utf8Value.find_last_not_of(" \t\r\n");
    // Trims blanks at both ends: "  My book \n" becomes "My book", and a value of only blanks
    // becomes empty. Keys other than the five below are ignored.
    std::string value = first == std::string_view::npos
                            ? std::string()
                            : std::string(utf8Value.substr(first, last - first + 1));
    if (key == "Title")
        book_->title = std::move(value);
    else if (key == "Author")
        book_->author = std::move(value);
    else if (key == "Subject")
        book_->subject = std::move(value);
    else if (key == "Contributor")
        book_->contributor = std::move(value);
    else if (key == "CreationDate")
        book_->date = std::move(value);
}

void CEpubWriter::SetBookTitle(const QString& title)
{
    if (book_) book_->bookTitle = title;
}

void CEpubWriter::SetSourceFile(const QString& path)
{
    // Stored even while there is no book; SaveBook uses it to derive the identifier.
    sourceFile_ = path;
}

void CEpubWriter::BeginPage(int pageNumber, float resolution, int widthPx, int heightPx)
{
    if (!book_) return;
    CEpubPageInfo* page = book_->page(pageNumber);
    book_->currentPage = page;
    // An unknown page number or a non-positive resolution leaves no current page. Later AddImage,
    // AddTable and AddTextFlow calls then return false, as does AddTextBlock when given text.
    if (!page || resolution <= 0) {
        book_->currentPage = nullptr;
        return;
    }
    page->width = units::pixelsToPointsRounded(widthPx, resolution);
    page->height = units::pixelsToPointsRounded(heightPx, resolution);
    page->sizeCode = 11;
    page->marginLeft = page->marginTop = page->marginRight = page->marginBottom = 0;
    // Beginning a page again discards what it held. The two new frames are the image frame (index
    // 0) and the flow frame (index 1), with new book-wide serials.
    page->frames.clear();
    book_->AddFrame(*page, EpubFrameNew);
    book_->AddFrame(*page, EpubFrameNew);
}

bool CEpubWriter::AddImage(const PixelRect& rect, float resolution, const EncodedPicture& picture,
                           uint8_t behindText)
{
    CEpubPageInfo* page = book_ ? book_->currentPage : nullptr;
    // Rejects pictures without a name, since CEpubLineInfo::isImage tells image lines apart by
    // their name.
    if (!page || resolution <= 0 || picture.name.isEmpty() || picture.empty()) return false;
    return guarded(false, [&] {
        CEpubFrameInfo& frame = *page->frames[CEpubPageInfo::kImageFrame];
        frame.kind = EpubFrameImage;
        auto line = std::make_unique<CEpubLineInfo>();
        line->behindText = behindText;
        line->imageBytes = picture.bytes;
        // Each image line gets its own picture number, counted from 1 across the book.
        line->imageId = book_->NewImageId();
        line->imageName = picture.name;
        line->left = units::pixelsToPointsRounded(rect.left, resolution);
        line->top = units::pixelsToPointsRounded(rect.top, resolution);
        line->right = units::pixelsToPointsRounded(rect.right, resolution);
        line->bottom = units::pixelsToPointsRounded(rect.bottom, resolution);
        frame.lines.push_back(std::move(line));
        return true;
    });
}

bool CEpubWriter::AddTable(const GridResult& grid, const std::vector<GridCell>& cells,
                           const std::vector<TextLine>& lines,
                           const std::vector<RuledCell>& ruledCells, int leftPx, float resolution)
{
    CEpubPageInfo* page = book_ ? book_->currentPage : nullptr;
    if (!page || resolution <= 0) return false;
    return guarded(false, [&] {
        CEpubFrameInfo& flow = *page->frames[CEpubPageInfo::kFlowFrame];
        // Marks the flow frame as one that received a table; a later AddTextFlow on the same page
        // sets its kind back to EpubFrameFlow.
        flow.kind = EpubFrameFlowTable;
        auto holder = std::make_unique<CEpubLineInfo>();
        holder->table = buildEpubTable(*book_, grid, cells, lines, ruledCells, leftPx, resolution);
        flow.lines.push_back(std::move(holder));
        return true;
    });
}

bool CEpubWriter::AddTextFlow(const std::vector<TextLine>& lines, const std::vector<GridCell>& refs,
                              int topPx, int bottomPx, bool noFiller)
{
    CEpubPageInfo* page = book_ ? book_->currentPage : nullptr;
    if (!page) return false;
    return guarded(false, [&] {
        CEpubFrameInfo& flow = *page->frames[CEpubPageInfo::kFlowFrame];
        flow.kind = EpubFrameFlow;
        flow.left = flow.top = 0;
        flow.right = page->width;
        flow.bottom = page->height;
        // The cursor starts at the flow's top, converted from pixels at kTextDpi to points.
        cursor_ = pointsOf(topPx, kTextDpi);
        const bool empty = lines.empty() || refs.empty();
        if (!empty) walkReferences(flow, lines, refs);
        // Empty input always gets one filler paragraph reaching down to bottomPx; with text,
        // noFiller leaves the filler out.
        if (empty || !noFiller) fill(flow, pointsOf(bottomPx, kTextDpi));
        return true;
    });
}

bool CEpubWriter::AddTextBlock(const std::vector<TextLine>& lines,
                               const std::vector<GridCell>& refs, float leftPt, float topPt,
                               float rightPt, float bottomPt)
{
    // Empty input adds no frame and counts as success, even when there is no current page.
    if (lines.empty() || refs.empty()) return true;
    CEpubPageInfo* page = book_ ? book_->currentPage : nullptr;
    if (!page) return false;
    return guarded(false, [&] {
        CEpubFrameInfo& block = book_->AddFrame(*page, EpubFrameBlock);
        block.left = static_cast<int>(leftPt);
        block.top = static_cast<int>(topPt);
        block.right = static_cast<int>(rightPt);
        block.bottom = static_cast<int>(bottomPt);
        // A block lays out its own lines, so the cursor and line state restart at 0 instead of
        // continuing the flow's.
        cursor_ = lineTop_ = lineBottom_ = 0;
        previousRight_ = 0;
        newLine_ = false;
        walkReferences(block, lines, refs);
        return true;
    });
}

void CEpubWriter::walkReferences(CEpubFrameInfo& frame, const std::vector<TextLine>& lines,
                                 const std::vector<GridCell>& refs)
{
    bool seenText = false;
    int previousBlock = 0;
    for (const GridCell& ref : refs) {
        // Only one-line text entries are placed; other entries are skipped without breaking the
        // current line.
        if (ref.hasText != GridCellOneLine) continue;
        // Text entries of one grid row make one line of the page.
        if (!seenText || ref.row != previousBlock) {
            newLine_ = true;
            if (seenText) EndLine(frame);
        }
        seenText = true;
        previousBlock = ref.row;
        // An out-of-range index still counts as text for line breaking, but adds no runs.
        if (ref.textIndex < 0 || ref.textIndex >= static_cast<int>(lines.size())) continue;
        // Spans recognised as Wingdings bullets are dropped.
        for (const TextSpan& span : lines[static_cast<size_t>(ref.textIndex)].spans)
            if (!isWingdingsBullet(span)) AddRun(frame, span);
    }
    if (seenText) EndLine(frame);
}

void CEpubWriter::AddRun(CEpubFrameInfo& frame, const TextSpan& run)
{
    const float top = pointsOf(run.rect.top, kTextDpi);
    const float bottom = pointsOf(run.rect.bottom, kTextDpi);
    // The first run of a line starts a new record. It resets the horizontal base to 0 and clamps
    // top and bottom so the line never begins above the cursor.
    if (newLine_ || !frame.currentLine) {
        newLine_ = false;
        previousRight_ = 0;
        lineBottom_ = std::max(cursor_, bottom);
        lineTop_ = std::max(cursor_, top);
        frame.currentLine = std::make_unique<CEpubLineInfo>();
    }
    const int attr = book_->AddTextAttr(epubAttrOf(run));
    lineBottom_ = std::max(lineBottom_, bottom);
    // lineTop_ keeps the highest run top that is not above the cursor.
    lineTop_ = std::min(lineTop_, std::max(top, cursor_));
    // Gap from the previous run's right edge: a run at 430 px after one ending at 400 px gets 30
    // px, converted to points. Overlapping runs get 0.
    const int gapPx = run.rect.left > previousRight_ ? run.rect.left - previousRight_ : 0;
    frame.currentLine->addRun(run.text, attr, pointsOf(gapPx, kTextDpi));
    previousRight_ = run.rect.right;
}

void CEpubWriter::EndLine(CEpubFrameInfo& frame)
{
    // Example: with the cursor at 0 and runs spanning 20 to 32 points, this adds a 20-point spacer
    // (cursor to 20), then a 12-point line paragraph (cursor to 32). Gaps under kMinLineHeight get
    // no spacer.
    if (lineTop_ - cursor_ >= kMinLineHeight) {
        auto spacer = std::make_unique<CEpubLineInfo>();
        spacer->paragraph = book_->AddParagraph(lineTop_ - cursor_);
        frame.lines.push_back(std::move(spacer));
        cursor_ = lineTop_;
    }
    // Only a line not yet given a paragraph is closed. Its height is at least kMinLineHeight, so
    // closing a line always moves the cursor down.
    if (frame.currentLine && frame.currentLine->paragraph < 0) {
        const float height = std::max(lineBottom_ - cursor_, kMinLineHeight);
        frame.currentLine->paragraph = book_->AddParagraph(height);
        cursor_ += height;
        frame.closeCurrentLine();
    }
    frame.currentLine.reset();
}

void CEpubWriter::fill(CEpubFrameInfo& frame, float bottomPt)
{
    // Makes an empty line from the cursor down to bottomPt, with no spacer since lineTop_ equals
    // the cursor. For example, a cursor at 700 and a bottom at 842 give a 142-point empty
    // paragraph.
    lineTop_ = cursor_;
    lineBottom_ = bottomPt;
    frame.currentLine = std::make_unique<CEpubLineInfo>();
    EndLine(frame);
}

int CEpubWriter::SaveBook(const QString& outputPath)
{
    if (!book_) return 0;
    const int result = guarded(0, [&] {
        // The identifier comes first from the source file's content, so converting the same file
        // again gives the same identifier. The title's UTF-8 bytes are used when the file is
        // unknown or unreadable.
        if (book_->identifier.isNull() && !sourceFile_.isEmpty())
            book_->identifier = bookUuidFromFile(sourceFile_);
        if (book_->identifier.isNull())
            book_->identifier = bookUuidFromName(book_->bookTitle.toUtf8());
        return book_->SaveBook(outputPath, monitor_);
    });
    // The book is released whether saving succeeded or not, so a second SaveBook returns 0 until
    // the next BeginDocument.
    book_.reset();
    return result;
}

void CEpubWriter::DiscardBook()
{
    // sourceFile_ is kept until the next BeginDocument clears it.
    book_.reset();
}

} // namespace veldar
