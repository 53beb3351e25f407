#include "office/docx/CDocxDocument.h"

#include "common/ScratchFolder.h"
#include "office/package/COOXMonitor.h"
#include "office/dml/OfficeTheme.h"
#include "office/docx/DocxBodyWriter.h"
#include "office/docx/DocxFixedParts.h"
#include "office/docx/DocxStyles.h"
#include "office/package/CContentTypes.h"
#include "office/package/COOXPackage.h"
#include "office/package/MediaFiles.h"
#include "office/package/OfficeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace veldar {

namespace {

constexpr const char* kMainPart = "word/document.xml";
constexpr const char* kThemePart = "word/theme/theme1.xml";

bool writePackageRelationships(COOXPackage& package)
{
    CXmlRelItemArray rels("_rels/.rels");
    rels.Add(RelCoreProperties, "docProps/core.xml");
    rels.Add(RelExtendedProperties, "docProps/app.xml");
    rels.Add(RelOfficeDocument, kMainPart);
    return rels.Write(package);
}

bool hasKind(const std::vector<COOXImage*>& images, int kind)
{
    for (const COOXImage* image : images)
        if (image->kind == kind) return true;
    return false;
}

} // namespace

CDocxDocument::CDocxDocument(int pageCount) : COOXDocument(pageCount) {}

CDocxDocument::~CDocxDocument()
{
    removeStagedMedia();
}

bool CDocxDocument::cancelled() const
{
    return monitor_ && monitor_->cancelled();
}

void CDocxDocument::pageWritten(int done) const
{
    if (monitor_) monitor_->pagesWritten(done, static_cast<int>(pages.size()));
}

int CDocxDocument::Save(const QString& path)
{
    tempFolder_ = ScratchFolder::path();
    // The staging folder is shared scratch space that another owner may have cleared.
    QDir().mkpath(tempFolder_);
    rels_ = CXmlRelItemArray("word/_rels/document.xml.rels");
    images_.clear();
    removeStagedMedia();

    COOXPackage package(tempFolder_);
    int result = SaveNoPackage;
    if (writeParts(package)) result = SaveOfficePackage(package, path);
    removeStagedMedia();
    return result;
}

// The parts in the order of the package's entries.
bool CDocxDocument::writeParts(COOXPackage& package)
{
    rels_.Add(RelWebSettings, "webSettings.xml");
    rels_.Add(RelFontTable, "fontTable.xml");
    rels_.Add(RelSettings, "settings.xml");
    rels_.Add(RelStyles, "styles.xml");
    return writePackageRelationships(package) &&
           writeDocxAppProperties(package, static_cast<int>(pages.size())) &&
           writeDocxCoreProperties(package) && writeDocxCustomProperties(package) &&
           writeDocxWebSettings(package) && writeDocxFontTable(package, textAttrs) &&
           DocxBodyWriter(*this).write(package, kMainPart) && writeDocxSettings(package) &&
           writeDocxStyles(package, paraAtts, textAttrs) && writeMediaAndTheme(package) &&
           rels_.Write(package) && writeContentTypes(package);
}

bool CDocxDocument::RegisterImage(COOXImage& image)
{
    const QString path = newMediaFilePath(tempFolder_, image.kind);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    mediaFiles_.push_back(path);
    if (file.write(image.bytes) != image.bytes.size()) return false;
    file.close();
    images_.push_back(&image);
    image.number = static_cast<int>(images_.size());
    image.ownerPart = kMainPart;
    image.relId = rels_.Add(RelImage, "media/" + QFileInfo(path).fileName().toStdString());
    return true;
}

bool CDocxDocument::writeMediaAndTheme(COOXPackage& package)
{
    if (images_.empty()) return true;
    for (const QString& path : mediaFiles_)
        package.AddFilePart("word/media/" + QFileInfo(path).fileName().toStdString(), path);
    rels_.Add(RelTheme, "theme/theme1.xml");
    return WriteOfficeTheme(package, kThemePart);
}

bool CDocxDocument::writeContentTypes(COOXPackage& package) const
{
    static constexpr std::pair<int, const char*> kImageTypes[] = {
        {ImageJpeg, "image/jpeg"}, {ImagePng, "image/png"},   {ImageGif, "image/gif"},
        {ImageWmf, "image/x-wmf"}, {ImageEmf, "image/x-emf"}, {ImageTiff, "image/tiff"},
        {ImagePict, "image/pict"},
    };
    const std::string office = "application/vnd.openxmlformats-officedocument.";
    const std::string word = office + "wordprocessingml.";
    CContentTypes types;
    for (const auto& [kind, type] : kImageTypes)
        if (hasKind(images_, kind)) types.AddDefault(mediaExtension(kind).toStdString(), type);
    types.AddDefault("rels", "application/vnd.openxmlformats-package.relationships+xml");
    types.AddDefault("xml", "application/xml");
    types.AddOverride("docProps/app.xml", office + "extended-properties+xml");
    types.AddOverride("docProps/core.xml",
                      "application/vnd.openxmlformats-package.core-properties+xml");
    types.AddOverride("word/styles.xml", word + "styles+xml");
    types.AddOverride("word/settings.xml", word + "settings+xml");
    types.AddOverride("word/webSettings.xml", word + "webSettings+xml");
    types.AddOverride(kMainPart, word + "document.main+xml");
    types.AddOverride("word/fontTable.xml", word + "fontTable+xml");
    if (!images_.empty()) types.AddOverride(kThemePart, office + "theme+xml");
    return types.Write(package);
}

void CDocxDocument::removeStagedMedia()
{
    for (const QString& path : mediaFiles_)
        QFile::remove(path);
    mediaFiles_.clear();
}

} // namespace veldar
