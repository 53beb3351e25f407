/*
 * Writes the presentation parts whose content depends only on the slide count and the slide size:
 * the document properties, presentation.xml with its relationship list, the presentation and view
 * properties, and the table styles. Each writer wraps writeXmlPart or a relationship array and
 * returns false when its part cannot be written. presentation.xml and its relationships must
 * agree: the master is rId1 and slide n is rId(n+1), so both loops follow the same order.
 * pptxLevelStyle is shared with the master's text styles.
 */
#include "office/pptx/PptxFixedParts.h"

#include "office/dml/CBrDMLParagraph.h"
#include "office/package/CXmlRelItemArray.h"
#include "office/package/DocumentProperties.h"
#include "office/package/XmlPart.h"
#include "office/xml/XmlNamespaces.h"

#include <string>
#include <utility>
#include <vector>

namespace veldar {

namespace {

// Fixed modification time of the document properties.
constexpr const char* kPropertiesTime = "2010-06-24T10:54:49Z";
// The master's id in presentation.xml; the master's layout ids start one above it.
constexpr long long kMasterId = 2147483648LL;
// Slide ids count up from here, one per slide in order.
constexpr int kFirstSlideId = 256;
constexpr long long kNotesWidth = 6858000; // EMU
constexpr long long kNotesHeight = 9144000;
// The default text style: each level indents by half an inch more, 18-point text.
constexpr long long kDefaultTabSize = 914400;
constexpr int kDefaultTextSize = 1800; // hundredths of a point
constexpr int kDefaultKerning = 1200;
constexpr int kLevels = 9;

// Writes a default paragraph that carries only the language, then nine list levels, each indented
// kPptxLevelIndent further than the one before.
void writeDefaultTextStyle(CBrXmlElement* presentation)
{
    CBrXmlElement* style = presentation->AddChild("p:defaultTextStyle");
    CBrDMLTextRunPro language;
    language.lang = "ko-KR";
    language.write(style->AddChild("a:defPPr"), "a:defRPr");
    for (int level = 1; level <= kLevels; ++level) {
        CBrDMLListLevelTextStyle lvl = pptxLevelStyle(level, kDefaultTextSize);
        // Level 1 sits at 0, level 3 at 2 × 457,200 = 914,400 EMU, and level 9 at 3,657,600.
        lvl.pro.marL = kPptxLevelIndent * (level - 1);
        lvl.write(style);
    }
}

} // namespace

// Each level defaults to left alignment, kDefaultTabSize tab stops, the tx1 text colour and the
// minor theme fonts for Latin, East Asian and complex script; callers change the alignment,
// margins, bullets or colours afterwards.
CBrDMLListLevelTextStyle pptxLevelStyle(int level, int size)
{
    CBrDMLListLevelTextStyle style;
    style.level = level;
    style.pro.algn = "l";
    style.pro.defTabSz = kDefaultTabSize;
    style.pro.levelDefaults = true;
    style.defaults.size = size;
    style.defaults.kern = kDefaultKerning;
    style.defaults.schemeColor = "tx1";
    style.defaults.latin = "+mn-lt";
    style.defaults.eastAsian = "+mn-ea";
    style.defaults.complexScript = "+mn-cs";
    return style;
}

CBrXmlElement* createPresentationRoot(CBrXmlDocument& doc, const char* name)
{
    // Each AddNamespace returns the element, so the calls chain on the root.
    return doc.CreateRoot(name)->AddNamespace("xmlns:a")->AddNamespace("xmlns:r")->AddNamespace(
        "xmlns:p");
}

std::string pptxSlidePart(int n)
{
    return "ppt/slides/slide" + std::to_string(n) + ".xml";
}

bool writePptxAppProperties(COOXPackage& package, int slides)
{
    return writeXmlPart(package, "docProps/app.xml", [slides](CBrXmlDocument& doc) {
        CBrXmlElement* root = doc.CreateRoot("Properties")
                                  ->AddNamespace("xmlns", NsExtendedProperties)
                                  ->AddNamespace("xmlns:vt");
        root->AddChild("TotalTime")->SetText(0LL);
        root->AddChild("Words")->SetText(0LL);
        root->AddChild("Application")->SetText("PDF Converter");
        root->AddChild("PresentationFormat")->SetText("On-screen Show");
        root->AddChild("Paragraphs")->SetText(0LL);
        root->AddChild("Slides")->SetText(slides);
        // Notes, hidden slides and media clips are always counted as zero.
        for (const char* zero : {"Notes", "HiddenSlides", "MMClips"})
            root->AddChild(zero)->SetText(0LL);
        root->AddChild("ScaleCrop")->SetText("false");
        // Holds the theme first, then one entry per slide, matching the heading pairs' counts of 1
        // and `slides`; for 2 slides the list is Office, Slide 1, Slide 2.
        std::vector<std::string> titles{"Office"};
        for (int n = 1; n <= slides; ++n)
            titles.push_back("Slide " + std::to_string(n));
        AddHeadingPairs(root, {{"Theme", 1}, {"Slide Titles", slides}}, titles);
        root->AddChild("Company")->SetText("Quorel, Inc.");
        root->AddChild("LinksUpToDate")->SetText("false");
        root->AddChild("SharedDoc")->SetText("false");
        root->AddChild("HyperlinksChanged")->SetText("false");
        root->AddChild("AppVersion")->SetText("12.0000");
    });
}

bool writePptxCoreProperties(COOXPackage& package)
{
    return writeXmlPart(package, "docProps/core.xml", [](CBrXmlDocument& doc) {
        CBrXmlElement* root = CreateCorePropertiesRoot(doc);
        root->AddLeaf("dc:title");
        root->AddChild("dc:creator")->SetText("User");
        root->AddChild("cp:lastModifiedBy")->SetText("User");
        root->AddChild("cp:revision")->SetText(1LL);
        root->AddChild("dcterms:modified")
            ->Att("xsi:type", "dcterms:W3CDTF")
            ->SetText(kPropertiesTime);
    });
}

bool writePptxPresentation(COOXPackage& package, int slides, PptxSlideSize size)
{
    return writeXmlPart(package, "ppt/presentation.xml", [slides, size](CBrXmlDocument& doc) {
        CBrXmlElement* root =
            createPresentationRoot(doc, "p:presentation")->Att("saveSubsetFonts", 1);
        root->AddChild("p:sldMasterIdLst")
            ->AddLeaf("p:sldMasterId")
            ->Att("id", kMasterId)
            ->Att("r:id", "rId1");
        CBrXmlElement* list = root->AddChild("p:sldIdLst");
        // For 3 slides the ids are 256, 257 and 258 with rId2, rId3 and rId4, the same positions
        // writePptxPresentationRelationships gives the slides.
        for (int n = 0; n < slides; ++n)
            list->AddLeaf("p:sldId")
                ->Att("id", kFirstSlideId + n)
                ->Att("r:id", "rId" + std::to_string(n + 2));
        // Marked custom because the size comes from the pages rather than a named preset.
        root->AddLeaf("p:sldSz")
            ->Att("cx", size.width)
            ->Att("cy", size.height)
            ->Att("type", "custom");
        // The notes page keeps a fixed portrait size, independent of the slide size.
        root->AddLeaf("p:notesSz")->Att("cx", kNotesWidth)->Att("cy", kNotesHeight);
        writeDefaultTextStyle(root);
    });
}

bool writePptxPresentationRelationships(COOXPackage& package, int slides)
{
    // The order of the Add calls sets the ids: the master first, then the slides, then the
    // remaining parts; the rId references in presentation.xml depend on this order.
    CXmlRelItemArray rels("ppt/_rels/presentation.xml.rels");
    rels.Add(RelSlideMaster, "slideMasters/slideMaster1.xml");
    for (int n = 1; n <= slides; ++n)
        rels.Add(RelSlide, "slides/slide" + std::to_string(n) + ".xml");
    rels.Add(RelPresProps, "presProps.xml");
    rels.Add(RelViewProps, "viewProps.xml");
    rels.Add(RelTheme, "theme/theme1.xml");
    rels.Add(RelTableStyles, "tableStyles.xml");
    return rels.Write(package);
}

bool writePptxPresentationProperties(COOXPackage& package)
{
    return writeXmlPart(package, "ppt/presProps.xml", [](CBrXmlDocument& doc) {
        // The part holds just its root element with the three namespaces.
        createPresentationRoot(doc, "p:presentationPr");
    });
}

bool writePptxViewProperties(COOXPackage& package)
{
    return writeXmlPart(package, "ppt/viewProps.xml", [](CBrXmlDocument& doc) {
        CBrXmlElement* root = createPresentationRoot(doc, "p:viewPr");
        // Normal view settings with outline icons off and fixed restored pane sizes.
        CBrXmlElement* normal = root->AddChild("p:normalViewPr")->Att("showOutlineIcons", 0);
        normal->AddLeaf("p:restoredLeft")->Att("sz", 15620);
        normal->AddLeaf("p:restoredTop")->Att("sz", 94660);
        CBrXmlElement* common =
            root->AddChild("p:slideViewPr")->AddChild("p:cSldViewPr")->AddChild("p:cViewPr");
        common->Att("varScale", 1);
        CBrXmlElement* scale = common->AddChild("p:scale");
        scale->AddLeaf("a:sx")->Att("n", 100)->Att("d", 100);
        scale->AddLeaf("a:sy")->Att("n", 100)->Att("d", 100);
        common->AddLeaf("p:origin")->Att("x", -660)->Att("y", -660);
        // parent() is p:cSldViewPr, so the guide list becomes a sibling of p:cViewPr rather than
        // its child.
        CBrXmlElement* guides = common->parent()->AddChild("p:guideLst");
        guides->AddLeaf("p:guide")->Att("orient", "horz")->Att("pos", 2160);
        guides->AddLeaf("p:guide")->Att("pos", 2880);
        CBrXmlElement* notes = root->AddChild("p:notesTextViewPr")->AddChild("p:cViewPr");
        CBrXmlElement* notesScale = notes->AddChild("p:scale");
        notesScale->AddLeaf("a:sx")->Att("n", 100)->Att("d", 100);
        notesScale->AddLeaf("a:sy")->Att("n", 100)->Att("d", 100);
        notes->AddLeaf("p:origin")->Att("x", 0)->Att("y", 0);
        root->AddLeaf("p:gridSpacing")->Att("cx", 72008)->Att("cy", 72008);
    });
}

bool writePptxTableStyles(COOXPackage& package)
{
    return writeXmlPart(package, "ppt/tableStyles.xml", [](CBrXmlDocument& doc) {
        // The root names kPptxTableStyle as the default, the same style the slides' tables refer
        // to.
        doc.CreateRoot("a:tblStyleLst", true)->AddNamespace("xmlns:a")->Att("def", kPptxTableStyle);
    });
}

} // namespace veldar
