/*
 * Builds the styles part from the cell-style tables. Every list is written in table order with its
 * count, because entries are found by position. A cell's s attribute picks a cellXfs entry, whose
 * fontId, fillId and borderId pick entries of the lists before it, and whose numFmtId uses the ids
 * that addNumberFormats assigns. Model codes are turned into SpreadsheetML names by small lookups
 * that fall back to a default for unknown codes. writeXlsxStyles adds the sections in the order
 * the styleSheet element requires.
 */
#include "office/xlsx/XlsxStyles.h"

#include "layoutmodel/CCellStyleTables.h"
#include "office/package/XmlPart.h"
#include "office/xlsx/XlsxFontElements.h"
#include "office/xlsx/XlsxValues.h"
#include "office/xml/XmlNamespaces.h"

#include <array>

namespace veldar {

namespace {

// Readers count indent levels of about 6.5 points each; the model keeps points.
constexpr double kIndentLevelsPerPoint = 0.15294117647058825;

// Indexed by the model's pattern code, e.g. 1 gives "solid"; negative or too large codes give
// "none".
const char* patternName(int pattern)
{
    static constexpr std::array<const char*, 19> kNames = {
        "none",           "solid",           "mediumGray",    "darkGray",  "lightGray",
        "darkHorizontal", "darkVertical",    "darkDown",      "darkUp",    "darkGrid",
        "darkTrellis",    "lightHorizontal", "lightVertical", "lightDown", "lightUp",
        "lightGrid",      "lightTrellis",    "gray125",       "gray0625"};
    return pattern >= 0 && pattern < static_cast<int>(kNames.size()) ? kNames[pattern] : "none";
}

// Code 0 and codes out of range give null, which addEdge writes as an edge with no line; e.g. 2
// gives "medium".
const char* borderStyleName(int style)
{
    static constexpr std::array<const char*, 13> kNames = {
        nullptr,           "thin", "medium",       "dashed",  "dotted",        "thick",
        "double",          "hair", "mediumDashed", "dashDot", "mediumDashDot", "dashDotDot",
        "mediumDashDotDot"};
    return style > 0 && style < static_cast<int>(kNames.size()) ? kNames[style] : nullptr;
}

// General writes no horizontal attribute, leaving the reader's default; any code not listed
// becomes "left".
const char* horizontalName(int code)
{
    switch (code) {
    case HAlignGeneral:
        return nullptr;
    case HAlignCenter:
        return "center";
    case HAlignRight:
        return "right";
    case HAlignFill:
        return "fill";
    case HAlignCenterContinuous:
        return "centerContinuous";
    default:
        return "left";
    }
}

const char* verticalName(int code)
{
    // Every code other than top and bottom becomes "center", so the attribute is always written.
    return code == VAlignTop ? "top" : code == VAlignBottom ? "bottom" : "center";
}

void addNumberFormats(CBrXmlElement* root, const std::vector<std::string>& codes)
{
    if (codes.empty()) return;
    CBrXmlElement* formats =
        root->AddChild("numFmts")->Att("count", static_cast<long long>(codes.size()));
    // Custom format ids are kFirstCustomNumberFormat plus the position: the third code gets that
    // id + 2.
    for (size_t i = 0; i < codes.size(); ++i)
        formats->AddLeaf("numFmt")
            ->Att("numFmtId", CCellStyleTables::kFirstCustomNumberFormat + static_cast<int>(i))
            ->Att("formatCode", codes[i]);
}

void addFonts(CBrXmlElement* root, const std::vector<CFontInfo>& fonts)
{
    // Fonts without a name take the first named font's name, so every written font has one.
    const QString fallbackName = firstFontName(fonts);
    CBrXmlElement* list =
        root->AddChild("fonts")->Att("count", static_cast<long long>(fonts.size()));
    for (const CFontInfo& font : fonts)
        addFontElements(list->AddChild("font"), font, FontElements::Font, fallbackName);
}

void addFills(CBrXmlElement* root, const std::vector<CFillInfo>& fills)
{
    CBrXmlElement* list =
        root->AddChild("fills")->Att("count", static_cast<long long>(fills.size()));
    for (const CFillInfo& fill : fills) {
        CBrXmlElement* pattern = list->AddChild("fill")
                                     ->AddChild("patternFill")
                                     ->Att("patternType", patternName(fill.pattern));
        // A colour is written only for solid fills with a non-zero colour; other patterns get
        // none.
        if (fill.pattern == PatternSolid && fill.color != 0)
            pattern->AddLeaf("fgColor")->Att("rgb", xlsxArgb(static_cast<uint32_t>(fill.color)));
    }
}

void addEdge(CBrXmlElement* border, const char* name, int32_t style, int32_t color)
{
    const char* styleName = borderStyleName(style);
    // An edge without a line is still written, as an empty element such as <left/>.
    if (!styleName) {
        border->AddLeaf(name);
        return;
    }
    border->AddChild(name)
        ->Att("style", styleName)
        ->AddLeaf("color")
        ->Att("rgb", xlsxArgb(static_cast<uint32_t>(color)));
}

void addBorders(CBrXmlElement* root, const std::vector<CBorderInfo>& borders)
{
    CBrXmlElement* list =
        root->AddChild("borders")->Att("count", static_cast<long long>(borders.size()));
    for (const CBorderInfo& b : borders) {
        CBrXmlElement* border = list->AddChild("border");
        addEdge(border, "left", b.leftStyle, b.leftColor);
        addEdge(border, "right", b.rightStyle, b.rightColor);
        addEdge(border, "top", b.topStyle, b.topColor);
        addEdge(border, "bottom", b.bottomStyle, b.bottomColor);
        // Every border gets an empty diagonal after its four edges.
        border->AddLeaf("diagonal");
    }
}

void addAlignment(CBrXmlElement* xf, const CCellStyle& style)
{
    CBrXmlElement* alignment = xf->AddLeaf("alignment");
    if (const char* horizontal = horizontalName(style.hAlign))
        alignment->Att("horizontal", horizontal);
    alignment->Att("vertical", verticalName(style.vAlign));
    // Centered cells get neither indent nor wrapText.
    if (style.hAlign != HAlignCenter) {
        // Points become levels and are truncated: 20 points × 0.15294… ≈ 3.06 gives indent 3.
        alignment->Att("indent", static_cast<int>(style.indent * kIndentLevelsPerPoint));
        if (style.wrapText) alignment->Att("wrapText", "1");
    }
}

void addCellFormats(CBrXmlElement* root, const std::vector<CCellStyle>& styles)
{
    // A single master format; every cell format below points to it with xfId 0.
    root->AddChild("cellStyleXfs")
        ->Att("count", "1")
        ->AddChild("xf")
        ->Att("numFmtId", "0")
        ->Att("fontId", "0")
        ->Att("fillId", "0")
        ->Att("borderId", "0")
        ->AddLeaf("alignment")
        ->Att("vertical", "center");
    CBrXmlElement* list =
        root->AddChild("cellXfs")->Att("count", static_cast<long long>(styles.size()));
    for (const CCellStyle& style : styles) {
        CBrXmlElement* xf = list->AddChild("xf");
        // Format 0 is left to the reader's default, and applyNumberFormat below is written only
        // when an id is.
        if (style.numFmtId != 0) xf->Att("numFmtId", style.numFmtId);
        xf->Att("fontId", style.fontIdx)
            ->Att("fillId", style.fillIdx)
            ->Att("borderId", style.borderIdx)
            ->Att("xfId", "0");
        if (style.numFmtId != 0) xf->Att("applyNumberFormat", "1");
        if (style.applyFill) xf->Att("applyFill", "1");
        if (style.applyBorder) xf->Att("applyBorder", "1");
        // Always set, because every format carries an alignment element.
        xf->Att("applyAlignment", "1");
        addAlignment(xf, style);
    }
}

} // namespace

bool writeXlsxStyles(COOXPackage& package, const CCellStyleTables& tables)
{
    return writeXmlPart(package, "xl/styles.xml", [&tables](CBrXmlDocument& doc) {
        CBrXmlElement* root =
            doc.CreateRoot("styleSheet")->AddNamespace("xmlns", NsSpreadsheetMain);
        addNumberFormats(root, tables.numberFormats);
        addFonts(root, tables.fonts);
        addFills(root, tables.fills);
        addBorders(root, tables.borders);
        addCellFormats(root, tables.cellStyles);
    });
}

} // namespace veldar
