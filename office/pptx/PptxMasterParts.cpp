/*
 * Writes the slide master and its eleven layouts. Each layout has a named layout type, and its
 * placeholders come from a table, with date, footer and slide-number placeholders appended. The
 * master places its title, body and three footer placeholders on a 4:3 design slide and scales
 * them to the real slide size, then adds a colour map, the list of layout ids, and the title, body
 * and other text styles. Layout k is part slideLayoutk.xml, relationship rIdk of the master and id
 * kFirstLayoutId + k − 1; the relationships of each layout point back at the master.
 */
#include "office/pptx/PptxMasterParts.h"

#include "office/dml/CBrDMLShape.h"
#include "office/package/CXmlRelItemArray.h"
#include "office/package/XmlPart.h"
#include "office/xml/CBrXmlElement.h"

#include <array>
#include <vector>

namespace veldar {

namespace {

// Layout k gets this id plus k − 1.
constexpr long long kFirstLayoutId = 2147483649LL; // after the master's id
// The master is drawn for the 4:3 screen; its placeholders are scaled to the real slide.
constexpr long long kDesignWidth = 9144000;  // EMU
constexpr long long kDesignHeight = 6858000; // EMU
constexpr int kTitleSize = 4400;             // hundredths of a point
constexpr int kOtherSize = 1800;
constexpr int kFooterSize = 1200;
constexpr int kBodySpaceBefore = 20000; // thousandths of a percent
constexpr const char* kEastAsianFace = "SimSun";
constexpr const char* kLanguage = "ko-KR";

// A layout's display name and its PresentationML layout type.
struct LayoutKind
{
    const char* name;
    const char* type;
};

// The position in this array, counted from 1, is the layout's number, used for its part name and
// ids; entry 7 is "Blank", the layout that CPptxDocument::kSlideLayout names.
constexpr std::array<LayoutKind, kPptxLayoutCount> kLayouts = {{
    {"Title Slide", "title"},
    {"Title and Content", "obj"},
    {"Section Header", "secHead"},
    {"Two Content", "twoObj"},
    {"Comparison", "twoTxTwoObj"},
    {"Title Only", "titleOnly"},
    {"Blank", "blank"},
    {"Content with Caption", "objTx"},
    {"Picture with Caption", "picTx"},
    {"Title and Vertical Text", "vertTx"},
    {"Vertical Title and Text", "vertTitleAndTx"},
}};

// Which prompt text a placeholder shows, as chosen in promptParagraphs.
enum class Prompt
{
    Title,
    Text,    ///< one paragraph
    Outline, ///< the five levels
    Date,
    Footer,
    SlideNumber,
};

// One placeholder of a master or layout: its base name, its placeholder properties and its prompt
// text.
struct PlaceholderSpec
{
    const char* name; ///< numbered by its place in the tree
    CBrDMLPlaceholder ph;
    Prompt prompt;
};

using Spec = PlaceholderSpec;

const Spec kTitle{"Title", {"title"}, Prompt::Title};
// The content placeholders have no type, only an index.
const Spec kContent{"Content Placeholder", {nullptr, 1}, Prompt::Outline};
const Spec kText{"Text Placeholder", {"body", 1}, Prompt::Text};

// The placeholders of each layout before its date, footer and slide number.
const std::vector<Spec>& layoutPlaceholders(int kind)
{
    // One list per layout, in kLayouts order; Blank has none, so its layout carries only the
    // footers.
    static const std::array<std::vector<Spec>, kPptxLayoutCount> all = {{
        {{"Title", {"ctrTitle"}, Prompt::Title}, {"Subtitle", {"subTitle", 1}, Prompt::Text}},
        {kTitle, kContent},
        {kTitle, kText},
        {kTitle,
         {"Content Placeholder", {nullptr, 1, "half"}, Prompt::Outline},
         {"Content Placeholder", {nullptr, 2, "half"}, Prompt::Outline}},
        {kTitle,
         kText,
         {"Content Placeholder", {nullptr, 2, "half"}, Prompt::Outline},
         {"Text Placeholder", {"body", 3, "quarter"}, Prompt::Text},
         {"Content Placeholder", {nullptr, 4, "quarter"}, Prompt::Outline}},
        {kTitle},
        {},
        {kTitle, kContent, {"Text Placeholder", {"body", 2, "half"}, Prompt::Text}},
        {kTitle,
         {"Picture Placeholder", {"pic", 1}, Prompt::Text},
         {"Text Placeholder", {"body", 2, "half"}, Prompt::Text}},
        {kTitle, {"Vertical Text Placeholder", {"body", 1, nullptr, "vert"}, Prompt::Outline}},
        {{"Vertical Title", {"title", -1, nullptr, "vert"}, Prompt::Title},
         {"Vertical Text Placeholder", {"body", 1, nullptr, "vert"}, Prompt::Outline}},
    }};
    // kind runs from 1 to kPptxLayoutCount.
    return all[kind - 1];
}

CBrDMLTextRunPro language()
{
    CBrDMLTextRunPro pro;
    pro.lang = kLanguage;
    return pro;
}

CBrDMLParagraph promptParagraph(const char16_t* text, int level = -1)
{
    CBrDMLParagraph p;
    // Only indented lines get paragraph properties: levels 1 to 4 mark the second to fifth outline
    // lines, while the first line keeps -1 and has no properties.
    p.hasPro = level > 0;
    p.pro.level = level;
    p.runs.push_back({language(), text});
    return p;
}

// Builds a paragraph holding a single field with its id, field type and shown text, with the
// language set on the field and on the end of the paragraph.
CBrDMLParagraph fieldParagraph(const char* id, const char* type, const char16_t* text)
{
    CBrDMLParagraph p;
    p.hasPro = false;
    p.field = CBrDMLField{id, type, language(), text};
    p.end = language();
    return p;
}

std::vector<CBrDMLParagraph> promptParagraphs(Prompt prompt)
{
    switch (prompt) {
    case Prompt::Title:
        return {promptParagraph(u"Click to edit Master title style")};
    case Prompt::Text:
        return {promptParagraph(u"Click to edit Master text styles")};
    case Prompt::Outline:
        return {promptParagraph(u"Click to edit Master text styles"),
                promptParagraph(u"Second level", 1), promptParagraph(u"Third level", 2),
                promptParagraph(u"Fourth level", 3), promptParagraph(u"Fifth level", 4)};
    case Prompt::Date:
        return {fieldParagraph("{B7A4E5A1-6F7C-4C6E-9E11-2A5E0D8C1F01}", "datetimeFigureOut",
                               u"2007-07-13")};
    case Prompt::SlideNumber:
        return {
            fieldParagraph("{B7A4E5A1-6F7C-4C6E-9E11-2A5E0D8C1F02}", "slidenum", u"\u2039#\u203A")};
    // Footer, and any prompt not listed above, gets one empty paragraph that carries only the
    // end-of-paragraph language.
    default: {
        CBrDMLParagraph empty;
        empty.hasPro = false;
        empty.end = language();
        return {empty};
    }
    }
}

CBrDMLShape placeholderShape(const Spec& spec, int position)
{
    CBrDMLShape shape;
    // Shape ids start at 2 and name numbers at 1: a Title spec at position 0 becomes id 2, named
    // "Title 1".
    shape.id = position + 2;
    shape.name = std::string(spec.name) + " " + std::to_string(position + 1);
    shape.placeholder = spec.ph;
    CBrDMLTextBody body;
    body.paragraphs = promptParagraphs(spec.prompt);
    shape.body = std::move(body);
    return shape;
}

// Date, footer and slide number close every master and layout, numbered after the others.
std::vector<Spec> withFooters(std::vector<Spec> specs, int firstIdx)
{
    // The three footer indices follow firstIdx: the master passes 2, giving 2, 3 and 4; every
    // layout passes 10, giving 10, 11 and 12.
    specs.push_back({"Date Placeholder", {"dt", firstIdx, "half"}, Prompt::Date});
    specs.push_back({"Footer Placeholder", {"ftr", firstIdx + 1, "quarter"}, Prompt::Footer});
    specs.push_back(
        {"Slide Number Placeholder", {"sldNum", firstIdx + 2, "quarter"}, Prompt::SlideNumber});
    return specs;
}

CBrXmlElement* shapeTree(CBrXmlElement* cSld)
{
    CBrXmlElement* tree = cSld->AddChild("p:spTree");
    writeShapeTreeGroup(tree);
    return tree;
}

// ---- the master's text styles

void writeTitleStyle(CBrXmlElement* txStyles)
{
    // The title level is centred, with no space before and no bullet, and uses black and
    // kEastAsianFace in place of the theme colour and minor fonts.
    CBrDMLListLevelTextStyle style = pptxLevelStyle(1, kTitleSize);
    style.pro.algn = "ctr";
    style.pro.spaceBeforePercent = 0;
    style.pro.bullet.kind = CBrDMLBullet::None;
    style.defaults.schemeColor.clear();
    style.defaults.color = 0x000000;
    style.defaults.latin = style.defaults.eastAsian = kEastAsianFace;
    style.defaults.complexScript = "+mj-cs";
    style.write(txStyles->AddChild("p:titleStyle"));
}

void writeBodyStyle(CBrXmlElement* txStyles)
{
    struct Level
    {
        long long marL, indent;
        int size;
        const char16_t* bullet;
    };
    // Five levels of margin, hanging indent, size and bullet: level 1 text starts 342,900 EMU in,
    // with its bullet hanging back to 0, at 32 points; each deeper level moves right and gets
    // smaller.
    static constexpr Level kBody[] = {
        {342900, -342900, 3200, u"\u2022"},  {742950, -285750, 2800, u"\u2013"},
        {1143000, -228600, 2400, u"\u2022"}, {1600200, -228600, 2000, u"\u2013"},
        {2057400, -228600, 2000, u"\u00BB"},
    };
    CBrXmlElement* body = txStyles->AddChild("p:bodyStyle");
    int level = 0;
    for (const Level& l : kBody) {
        // ++level numbers the levels 1 to 5 in table order.
        CBrDMLListLevelTextStyle style = pptxLevelStyle(++level, l.size);
        style.pro.marL = l.marL;
        style.pro.indent = l.indent;
        style.pro.spaceBeforePercent = kBodySpaceBefore;
        style.pro.bullet.kind = CBrDMLBullet::Char;
        style.pro.bullet.font = kEastAsianFace;
        style.pro.bullet.character = QString::fromUtf16(l.bullet);
        style.write(body);
    }
}

void writeOtherStyle(CBrXmlElement* txStyles)
{
    CBrXmlElement* other = txStyles->AddChild("p:otherStyle");
    // The other style repeats the default text style: a default paragraph with only the language,
    // then nine levels at 18 points, half an inch apart.
    language().write(other->AddChild("a:defPPr"), "a:defRPr");
    for (int level = 1; level <= 9; ++level) {
        CBrDMLListLevelTextStyle style = pptxLevelStyle(level, kOtherSize);
        style.pro.marL = kPptxLevelIndent * (level - 1);
        style.write(other);
    }
}

// ---- the master's placeholders

struct MasterPlaceholder
{
    Spec spec;
    CBrDMLTransform design; ///< on the 4:3 design slide
    const char* anchor;
    const char* algn; ///< footers: their alignment
};

CBrDMLTransform scaled(const CBrDMLTransform& t, PptxSlideSize size)
{
    // Multiplying before dividing keeps EMU precision; on a slide 12,192,000 EMU wide, x scales by
    // 4/3, so 457,200 becomes 609,600.
    const auto x = [&](long long v) { return v * size.width / kDesignWidth; };
    const auto y = [&](long long v) { return v * size.height / kDesignHeight; };
    return {x(t.x), y(t.y), x(t.cx), y(t.cy)};
}

CBrDMLShape masterShape(const MasterPlaceholder& m, int position, PptxSlideSize size)
{
    CBrDMLShape shape = placeholderShape(m.spec, position);
    shape.transform = scaled(m.design, size);
    shape.geometry = "rect";
    CBrDMLTextBody& body = *shape.body;
    body.vert = "horz";
    body.anchor = m.anchor;
    // Footer placeholders get a level-1 style at 12 points whose paragraph properties are reset to
    // only the alignment; the other placeholders get normal autofit instead.
    if (m.algn) {
        CBrDMLListLevelTextStyle footer = pptxLevelStyle(1, kFooterSize);
        footer.pro = {};
        footer.pro.algn = m.algn;
        body.levels.push_back(footer);
    } else {
        body.normAutofit = true;
    }
    return shape;
}

void writeMasterTree(CBrXmlElement* cSld, PptxSlideSize size)
{
    // specs holds title, text, date, footer and slide number at indices 0 to 4; the body
    // placeholder below is built separately so that it shows the five-level outline prompt.
    const std::vector<Spec> specs = withFooters({kTitle, kText}, 2);
    // The title runs across the top with the body below it, and the three footers sit in one strip
    // along the bottom, aligned left, centre and right.
    const MasterPlaceholder placeholders[] = {
        {specs[0], {457200, 274638, 8229600, 1143000}, "ctr", nullptr},
        {{"Text Placeholder", {"body", 1}, Prompt::Outline},
         {457200, 1600200, 8229600, 4525963},
         nullptr,
         nullptr},
        {specs[2], {457200, 6356350, 2133600, 365125}, "ctr", "l"},
        {specs[3], {3124200, 6356350, 2895600, 365125}, "ctr", "ctr"},
        {specs[4], {6553200, 6356350, 2133600, 365125}, "ctr", "r"},
    };
    CBrXmlElement* tree = shapeTree(cSld);
    int position = 0;
    // position gives each shape its id and its number in tree order.
    for (const MasterPlaceholder& m : placeholders)
        masterShape(m, position++, size).write(tree);
}

// Maps the background and text colours to the theme's light and dark colours, and keeps the accent
// and hyperlink colours unchanged.
void writeColorMap(CBrXmlElement* master)
{
    CBrXmlElement* map = master->AddLeaf("p:clrMap");
    map->Att("bg1", "lt1")->Att("tx1", "dk1")->Att("bg2", "lt2")->Att("tx2", "dk2");
    for (const char* accent : {"accent1", "accent2", "accent3", "accent4", "accent5", "accent6"})
        map->Att(accent, accent);
    map->Att("hlink", "hlink")->Att("folHlink", "folHlink");
}

bool writeLayout(COOXPackage& package, int kind)
{
    const LayoutKind& layout = kLayouts[kind - 1];
    const bool written = writeXmlPart(package, pptxLayoutPart(kind), [&](CBrXmlDocument& doc) {
        CBrXmlElement* root = createPresentationRoot(doc, "p:sldLayout")
                                  ->Att("type", layout.type)
                                  ->Att("preserve", 1);
        CBrXmlElement* cSld = root->AddChild("p:cSld")->Att("name", layout.name);
        CBrXmlElement* tree = shapeTree(cSld);
        const std::vector<Spec>& own = layoutPlaceholders(kind);
        int position = 0;
        // Layout placeholders get no transform or text body style of their own; they keep only
        // their placeholder properties and prompt.
        for (const Spec& spec : withFooters(own, 10))
            placeholderShape(spec, position++).write(tree);
        // The layout keeps the master's colour mapping unchanged.
        root->AddChild("p:clrMapOvr")->AddLeaf("a:masterClrMapping");
    });
    if (!written) return false;
    // The relationships of each layout name only the master.
    CXmlRelItemArray rels("ppt/slideLayouts/_rels/slideLayout" + std::to_string(kind) +
                          ".xml.rels");
    rels.Add(RelSlideMaster, "../slideMasters/slideMaster1.xml");
    return rels.Write(package);
}

} // namespace

std::string pptxMasterPart()
{
    return "ppt/slideMasters/slideMaster1.xml";
}

std::string pptxLayoutPart(int kind)
{
    return "ppt/slideLayouts/slideLayout" + std::to_string(kind) + ".xml";
}

bool writePptxSlideMaster(COOXPackage& package, PptxSlideSize size)
{
    const bool written = writeXmlPart(package, pptxMasterPart(), [size](CBrXmlDocument& doc) {
        CBrXmlElement* root = createPresentationRoot(doc, "p:sldMaster");
        CBrXmlElement* cSld = root->AddChild("p:cSld");
        // The master background refers to the theme with the bg1 scheme colour.
        cSld->AddChild("p:bg")
            ->AddChild("p:bgRef")
            ->Att("idx", 1001)
            ->AddLeaf("a:schemeClr")
            ->Att("val", "bg1");
        writeMasterTree(cSld, size);
        writeColorMap(root);
        CBrXmlElement* ids = root->AddChild("p:sldLayoutIdLst");
        // Layout k gets id kFirstLayoutId + k − 1 and rIdk, which relies on the layouts being
        // added to the relationships first and in order, as they are below.
        for (int k = 1; k <= kPptxLayoutCount; ++k)
            ids->AddLeaf("p:sldLayoutId")
                ->Att("id", kFirstLayoutId + k - 1)
                ->Att("r:id", "rId" + std::to_string(k));
        CBrXmlElement* txStyles = root->AddChild("p:txStyles");
        writeTitleStyle(txStyles);
        writeBodyStyle(txStyles);
        writeOtherStyle(txStyles);
    });
    if (!written) return false;
    CXmlRelItemArray rels("ppt/slideMasters/_rels/slideMaster1.xml.rels");
    for (int k = 1; k <= kPptxLayoutCount; ++k)
        rels.Add(RelSlideLayout, "../slideLayouts/slideLayout" + std::to_string(k) + ".xml");
    // The theme follows the layouts, so it takes the id after the last layout.
    rels.Add(RelTheme, "../theme/theme1.xml");
    return rels.Write(package);
}

bool writePptxSlideLayouts(COOXPackage& package)
{
    // Stops at the first layout that fails.
    for (int kind = 1; kind <= kPptxLayoutCount; ++kind)
        if (!writeLayout(package, kind)) return false;
    return true;
}

} // namespace veldar
