#pragma once

#include <string>

namespace veldar {

struct CBrDMLListLevelTextStyle;
class CBrXmlDocument;
class CBrXmlElement;
class COOXPackage;

/// Slide size, EMU.
struct PptxSlideSize
{
    long long width = 0;
    long long height = 0;
};

// The parts of a presentation whose content does not depend on the slides' content. Each
// adds its part to the package; false when it cannot be written.

/// "docProps/app.xml" for `slides` slides.
bool writePptxAppProperties(COOXPackage& package, int slides);
/// "docProps/core.xml".
bool writePptxCoreProperties(COOXPackage& package);
/// "ppt/presentation.xml": the master, `slides` slides of `size`, the default text style.
bool writePptxPresentation(COOXPackage& package, int slides, PptxSlideSize size);
/// "ppt/_rels/presentation.xml.rels": rId1 the master, rId2 … the slides, then the properties,
/// the theme and the table styles.
bool writePptxPresentationRelationships(COOXPackage& package, int slides);
/// "ppt/presProps.xml".
bool writePptxPresentationProperties(COOXPackage& package);
/// "ppt/viewProps.xml".
bool writePptxViewProperties(COOXPackage& package);
/// "ppt/tableStyles.xml".
bool writePptxTableStyles(COOXPackage& package);

/// Creates the root `name` of a PresentationML part with the DrawingML, relationship and
/// PresentationML namespaces.
CBrXmlElement* createPresentationRoot(CBrXmlDocument& doc, const char* name);

/// How much further each list level is indented, EMU (half an inch).
inline constexpr long long kPptxLevelIndent = 457200;

/// A list level of the presentation's text styles: left-aligned, half-inch tab stops, text
/// of `size` hundredths of a point in the theme's text colour and minor fonts.
CBrDMLListLevelTextStyle pptxLevelStyle(int level, int size);

/// The part name of slide `n` (from 1).
std::string pptxSlidePart(int n);

/// The table style that the slides' tables name and "ppt/tableStyles.xml" makes the default.
inline constexpr const char* kPptxTableStyle = "{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}";

} // namespace veldar
