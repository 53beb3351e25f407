#pragma once

#include "epub/CEpubPageInfo.h"
#include "epub/CEpubTextAttrInfo.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <string>
#include <vector>

namespace veldar {

class COOXMonitor;

/// The book being built: its metadata, its page records and the de-duplicated run and
/// paragraph tables the pages refer to; SaveBook writes it as an EPUB 2 package.
///
/// Owns its pages and the pictures they show. Not thread-safe: the conversion thread alone
/// builds and saves it.
class CEpubDocInfo
{
public:
    /// `pageCount` empty page records, plus a title-page record last when `withTitlePage`.
    CEpubDocInfo(int pageCount, bool withTitlePage);
    ~CEpubDocInfo();
    CEpubDocInfo(const CEpubDocInfo&) = delete;
    CEpubDocInfo& operator=(const CEpubDocInfo&) = delete;

    /// Index of `attr` in the run table, adding it when new.
    int AddTextAttr(const CEpubTextAttrInfo& attr);
    /// Index of a paragraph of `height` points, adding it when new.
    int AddParagraph(double height);
    /// The record of page `number` (1-based, the title page last), or null.
    CEpubPageInfo* page(int number);
    /// Appends a frame of `kind` to `page` and numbers it.
    CEpubFrameInfo& AddFrame(CEpubPageInfo& page, int kind);
    /// A new number for a picture of the book, from 1.
    int NewImageId() { return ++imageSerial_; }

    /// Writes the book to `outputPath` through a work file beside it; the output file is
    /// replaced only by a complete book. 1 on success, 0 on failure (or when `monitor` asks
    /// to stop).
    int SaveBook(const QString& outputPath, COOXMonitor* monitor);

    bool hasTitlePage = false;
    CEpubPageInfo* currentPage = nullptr;
    std::string title, author, subject, contributor; ///< UTF-8
    std::string date;                                ///< YYYY-MM-DD, or empty
    QString bookTitle;                               ///< the source file's base name
    QUuid identifier;                                ///< the book's one identifier
    std::vector<std::unique_ptr<CEpubPageInfo>> pages;
    std::vector<double> paragraphHeights; ///< points
    std::vector<CEpubTextAttrInfo> textAttrs;

private:
    int frameSerial_ = 0;
    int imageSerial_ = 0;
};

} // namespace veldar
