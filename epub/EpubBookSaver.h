#pragma once

#include "epub/EpubBookPlan.h"

#include <QString>

#include <set>
#include <string>

namespace veldar {

class CEpubDocInfo;
class COOXMonitor;
class COOXPackage;
struct CEpubLineInfo;

/// Writes a book as an EPUB package, phase by phase: the pages' XHTML is staged first (a
/// page whose tree cannot be built is left out of the book with its images, and the loss is
/// logged), then the fixed parts, the navigation and package documents that list exactly the
/// pages that made it, the pages with their images, and at last the safe replacement of the
/// output file.
///
/// One saver serves one save on the conversion thread; the monitor (may be null) is asked for
/// cancellation between pages and told the pages written.
class EpubBookSaver
{
public:
    /// A package this small holds no more than its "mimetype" entry: nothing was written.
    static constexpr qint64 kMinBookBytes = 142;

    EpubBookSaver(CEpubDocInfo& book, COOXMonitor* monitor);
    ~EpubBookSaver();
    EpubBookSaver(const EpubBookSaver&) = delete;
    EpubBookSaver& operator=(const EpubBookSaver&) = delete;

    /// 1 when `outputPath` holds the new book, 0 when it was left as it was.
    int save(const QString& outputPath);

private:
    bool stagePages();
    bool stagePage(int index, int number);
    std::string placeImage(const CEpubLineInfo& line);
    std::string uniqueName(const QString& wanted);
    bool addParts(COOXPackage& package) const;
    bool cancelled() const;

    CEpubDocInfo& book_;
    COOXMonitor* monitor_;
    QString tempFolder_;
    EpubBookPlan plan_;
    EpubBookPage* staging_ = nullptr; ///< the page whose images placeImage collects
    std::set<std::string> usedNames_;
};

} // namespace veldar
