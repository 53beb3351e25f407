/*
 * Collects a workbook's sheets and page pictures and writes them as a SpreadsheetML package. Save
 * creates a package in the scratch folder and has writeParts fill it. writeParts writes the
 * package and workbook parts, styles and shared strings, then each worksheet, then each sheet's
 * picture relationship and media, and finally the content types built from the image kinds. The
 * monitor is asked through cancelled by the string and sheet writers, and report counts the work
 * in two halves.
 */
#include "office/xlsx/CXlsxWorkbook.h"

#include "common/ScratchFolder.h"
#include "layoutmodel/COOXMonitor.h"
#include "office/package/COOXPackage.h"
#include "office/package/CXmlRelItemArray.h"
#include "office/package/MediaFiles.h"
#include "office/package/OfficeSave.h"
#include "office/xlsx/XlsxFixedParts.h"
#include "office/xlsx/XlsxSharedStrings.h"
#include "office/xlsx/XlsxSheetWriter.h"
#include "office/xlsx/XlsxStyles.h"

#include <QDir>

#include <algorithm>

namespace veldar {

namespace {

std::string mediaName(const COOXImage& image, int index)
{
    // Names follow the image's index, e.g. index 0 of kind PNG gives "image1.png".
    return "image" + std::to_string(index + 1) + "." + mediaExtension(image.kind).toStdString();
}

} // namespace

CXlsxWorkbook::CXlsxWorkbook(QString outputPath, int sheetCount)
    : sheets(static_cast<size_t>(std::max(sheetCount, 0))), outputPath_(std::move(outputPath))
{
}

int CXlsxWorkbook::AddImage(std::unique_ptr<COOXImage> image)
{
    // The number is 1-based and set before the push, so it equals the new size.
    image->number = static_cast<int>(images.size()) + 1;
    images.push_back(std::move(image));
    // The returned index is 0-based, one less than the image's number.
    return static_cast<int>(images.size()) - 1;
}

void CXlsxWorkbook::SetCellRange(int sheetIndex, int firstRow, int firstCol, int lastRow,
                                 int lastCol, const CCellFormat& format)
{
    // sheet returns null for an index out of range, so such a call changes nothing.
    if (CSheet* target = sheet(sheetIndex))
        veldar::SetCellRange(*target, *this, firstRow, firstCol, lastRow, lastCol, format);
}

bool CXlsxWorkbook::cancelled() const
{
    // Without a monitor the save is never cancelled.
    return monitor_ && monitor_->cancelled();
}

void CXlsxWorkbook::report(int done, int total) const
{
    if (monitor_) monitor_->pagesWritten(done, total);
}

std::vector<std::string> CXlsxWorkbook::sheetNames() const
{
    std::vector<std::string> names;
    for (const CSheet& s : sheets)
        names.push_back(s.name.toStdString());
    return names;
}

int CXlsxWorkbook::Save()
{
    const QString tempFolder = ScratchFolder::path();
    // The staging folder is shared scratch space that another owner may have cleared.
    QDir().mkpath(tempFolder);
    COOXPackage package(tempFolder);
    // A failed or cancelled part returns before the output file is touched.
    if (!writeParts(package)) return SaveNoPackage;
    return SaveOfficePackage(package, outputPath_);
}

// The parts in the order of the package's entries. The styles and strings are the first half
// of the work, the worksheets the second.
bool CXlsxWorkbook::writeParts(COOXPackage& package)
{
    const std::vector<std::string> names = sheetNames();
    const int count = static_cast<int>(sheets.size());
    std::vector<int> imageKinds;
    for (const auto& image : images)
        imageKinds.push_back(image->kind);
    const bool head =
        writeXlsxPackageRelationships(package) && writeXlsxAppProperties(package, names) &&
        writeXlsxCoreProperties(package) && writeXlsxWorkbook(package, names) &&
        writeXlsxWorkbookRelationships(package, count) && writeXlsxStyles(package, *this) &&
        writeXlsxSharedStrings(package, sharedStrings, fonts, [this] { return cancelled(); });
    if (!head) return false;
    // With 3 sheets, the head reports 3 of 6, and each written sheet adds one, ending at 6 of 6.
    report(count, 2 * count);
    return writeSheets(package) && writeSheetPictures(package) &&
           writeXlsxContentTypes(package, count, imageKinds);
}

bool CXlsxWorkbook::writeSheets(COOXPackage& package)
{
    const int count = static_cast<int>(sheets.size());
    for (int i = 0; i < count; ++i) {
        // Only the first sheet gets true for the second argument.
        XlsxSheetWriter writer(sheets[i], i == 0, [this] { return cancelled(); });
        if (!writer.write(package, xlsxSheetPart(i + 1))) return false;
        report(count + i + 1, 2 * count);
    }
    return true;
}

bool CXlsxWorkbook::writeSheetPictures(COOXPackage& package) const
{
    for (size_t i = 0; i < sheets.size(); ++i) {
        const int index = sheets[i].picture;
        // A sheet without a valid picture index gets no relationships part and no media.
        if (index < 0 || index >= static_cast<int>(images.size())) continue;
        const std::string media = mediaName(*images[index], index);
        const std::string number = std::to_string(i + 1);
        // The relationships part is named after the 1-based sheet number, matching xlsxSheetPart(i
        // + 1).
        CXmlRelItemArray rels("xl/worksheets/_rels/sheet" + number + ".xml.rels");
        rels.Add(RelImage, "../media/" + media);
        if (!rels.Write(package)) return false;
        package.AddDataPart("xl/media/" + media, images[index]->bytes);
    }
    return true;
}

} // namespace veldar
