/*
 * Saves the layout document as a word-processing package by staging it and then writing each part
 * in turn. Save resets the main part's relationships and passes writeParts to SaveStagedPackage.
 * writeParts registers the fixed relationships and writes the parts in package order. While the
 * main part is written, the body writer adds picture relationships through RegisterImage. The
 * relationships and content types are written last, after every step that adds to them.
 */
#include "office/docx/CDocxDocument.h"

#include "common/ScratchFolder.h"
#include "layoutmodel/COOXMonitor.h"
#include "office/dml/OfficeTheme.h"
#include "office/docx/DocxBodyWriter.h"
#include "office/docx/DocxFixedParts.h"
#include "office/docx/DocxStyles.h"
#include "office/package/CContentTypes.h"
#include "office/package/COOXPackage.h"
#include "office/package/MediaStore.h"
#include "office/package/OfficeSave.h"

namespace veldar {

namespace {

constexpr const char* kMainPart = "word/document.xml";
constexpr const char* kThemePart = "word/theme/theme1.xml";

} // namespace

CDocxDocument::CDocxDocument(int pageCount) : COOXDocument(pageCount) {}

CDocxDocument::~CDocxDocument() = default;

int CDocxDocument::Save(const QString& path)
{
    // Reset so that a second Save starts with no relationships instead of adding to those of the
    // first.
    rels_ = CXmlRelItemArray("word/_rels/document.xml.rels");
    return SaveStagedPackage(path, media_,
                             [this](COOXPackage& package) { return writeParts(package); });
}

// The parts in the order of the package's entries.
bool CDocxDocument::writeParts(COOXPackage& package)
{
    rels_.Add(RelWebSettings, "webSettings.xml");
    rels_.Add(RelFontTable, "fontTable.xml");
    rels_.Add(RelSettings, "settings.xml");
    rels_.Add(RelStyles, "styles.xml");
    // The && chain stops at the first part that fails, and the lambda returns that false.
    // rels_.Write must follow both the body writer and writeMediaAndTheme, since both add
    // relationships.
    return writePackageRelationships(package, kMainPart) &&
           writeDocxAppProperties(package, static_cast<int>(pages.size())) &&
           writeDocxCoreProperties(package) && writeDocxCustomProperties(package) &&
           writeDocxWebSettings(package) && writeDocxFontTable(package, textAttrs) &&
           DocxBodyWriter(*this).write(package, kMainPart) && writeDocxSettings(package) &&
           writeDocxStyles(package, paraAtts, textAttrs) && writeMediaAndTheme(package) &&
           rels_.Write(package) && writeContentTypes(package);
}

bool CDocxDocument::RegisterImage(COOXImage& image)
{
    return media_->stageFor(image, rels_, kMainPart, "media/");
}

bool CDocxDocument::writeMediaAndTheme(COOXPackage& package)
{
    // The theme is written only when the document has pictures. writeContentTypes checks the same
    // condition, so the theme override and the theme part always go together.
    if (media_->empty()) return true;
    media_->addParts(package, "word/media/");
    rels_.Add(RelTheme, "theme/theme1.xml");
    return WriteOfficeTheme(package, kThemePart);
}

bool CDocxDocument::writeContentTypes(COOXPackage& package) const
{
    const std::string office = kOfficeContentType;
    // For example, "word/styles.xml" gets kOfficeContentType + "wordprocessingml.styles+xml".
    const std::string word = office + "wordprocessingml.";
    CContentTypes types = media_->contentTypes();
    types.AddOverride("word/styles.xml", word + "styles+xml");
    types.AddOverride("word/settings.xml", word + "settings+xml");
    types.AddOverride("word/webSettings.xml", word + "webSettings+xml");
    types.AddOverride(kMainPart, word + "document.main+xml");
    types.AddOverride("word/fontTable.xml", word + "fontTable+xml");
    if (!media_->empty()) types.AddOverride(kThemePart, office + "theme+xml");
    return types.Write(package);
}

} // namespace veldar
