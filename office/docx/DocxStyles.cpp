/*
 * Produces the styles part of a Word package. It writes fixed document defaults and four built-in
 * styles with the ids a, a0, a1 and a2. It then writes one paragraph style for each paragraph
 * attribute and one character style for each text attribute, each named by its vector index so
 * that content elsewhere can refer to "Para<i>" and "Character<j>". A chain of helpers builds the
 * paragraph properties: each appends one group of children to the same w:pPr, and they are called
 * in the order the schema requires.
 */
#include "office/docx/DocxStyles.h"

#include "office/package/XmlPart.h"

#include <string>

namespace veldar {

namespace {

CBrXmlElement* valueLeaf(CBrXmlElement* parent, const char* name, const char* value)
{
    return parent->AddLeaf(name)->Att("w:val", value);
}

const char* justification(const CParaAtt& att)
{
    switch (att.alignment()) {
    case ParaAlignment::Right:
        return "right";
    case ParaAlignment::Center:
        return "center";
    case ParaAlignment::Justify:
        return "both";
    case ParaAlignment::Distribute:
        return "distribute";
    default:
        return "left";
    }
}

const char* textAlignment(uint8_t vAlign)
{
    // Codes 0, 2 and 3 map to bottom, center and top; every other code, 1 included, becomes
    // baseLine.
    switch (vAlign) {
    case 0:
        return "bottom";
    case 2:
        return "center";
    case 3:
        return "top";
    default:
        return "baseLine";
    }
}

const char* tabAlignment(uint8_t code)
{
    switch (code) {
    case CParaAtt::AlignRight:
        return "right";
    case CParaAtt::AlignCenter:
        return "center";
    case CParaAtt::AlignJustifyFirst:
        return "decimal";
    default:
        return "left";
    }
}

void writeBorders(CBrXmlElement* pPr, const CParaAttBorder& border)
{
    // Bit i of border.flags selects kEdges[i]: flags 5 (bits 0 and 2) writes only top and bottom.
    // A width of zero or less falls back to 4, counted in the eighths of a point that w:sz uses.
    static constexpr const char* kEdges[4] = {"w:top", "w:left", "w:bottom", "w:right"};
    CBrXmlElement* pBdr = pPr->AddChild("w:pBdr");
    for (int i = 0; i < 4; ++i)
        if (border.flags & (1 << i))
            pBdr->AddLeaf(kEdges[i])
                ->Att("w:val", "single")
                ->Att("w:sz", border.widths[i] > 0 ? border.widths[i] : 4)
                ->Att("w:space", 1)
                ->Att("w:color", "auto");
}

void writeTabs(CBrXmlElement* pPr, const CParaAtt& att)
{
    // A zero first position means no tabs, so no empty w:tabs is written. The stops then end at
    // the first zero position or at kMaxTabs, whichever comes first.
    if (att.tabPos[0] == 0) return;
    CBrXmlElement* tabs = pPr->AddChild("w:tabs");
    for (int i = 0; i < CParaAtt::kMaxTabs && att.tabPos[i] != 0; ++i)
        tabs->AddLeaf("w:tab")
            ->Att("w:val", tabAlignment(att.tabAlign[i]))
            ->Att("w:pos", att.tabPos[i]);
}

void writeSpacing(CBrXmlElement* pPr, const CParaAtt& att)
{
    // Only the exact and at-least rules carry w:line. With any other rule, spacing is written only
    // when there is a nonzero before or after value.
    const bool ruled = att.lineRule == CParaAtt::LineExact || att.lineRule == CParaAtt::LineAtLeast;
    if (!ruled && att.spaceBefore == 0 && att.spaceAfter == 0) return;
    CBrXmlElement* spacing = pPr->AddLeaf("w:spacing");
    if (att.spaceBefore != 0) spacing->Att("w:before", att.spaceBefore);
    if (att.spaceAfter != 0) spacing->Att("w:after", att.spaceAfter);
    // The cast truncates lineHeight toward zero.
    if (ruled)
        spacing->Att("w:line", static_cast<int>(att.lineHeight))
            ->Att("w:lineRule", att.lineRule == CParaAtt::LineExact ? "exact" : "atLeast");
}

void writeIndent(CBrXmlElement* pPr, const CParaAtt& att)
{
    CBrXmlElement* ind = pPr->AddLeaf("w:ind");
    // When all three indents are zero, the element is still written, holding only w:left="0".
    if (att.firstIndent == 0 && att.leftIndent == 0 && att.rightIndent == 0) {
        ind->Att("w:left", att.leftIndent);
        return;
    }
    // A negative first-line indent becomes a hanging indent, and w:left grows by its size.
    // Example: left 720 and first -360 give w:left 1080 and w:hanging 360.
    const bool hanging = att.firstIndent < 0;
    ind->Att("w:left", att.leftIndent + (hanging ? -att.firstIndent : 0));
    if (att.rightIndent != 0) ind->Att("w:right", att.rightIndent);
    if (hanging)
        ind->Att("w:hanging", -att.firstIndent);
    else
        ind->Att("w:firstLine", att.firstIndent);
}

void writeDefaults(CBrXmlElement* root)
{
    CBrXmlElement* defaults = root->AddChild("w:docDefaults");
    // The default run fonts use one family for every slot except East Asian, and the paragraph
    // default stays empty.
    defaults->AddChild("w:rPrDefault")
        ->AddChild("w:rPr")
        ->AddLeaf("w:rFonts")
        ->Att("w:ascii", "Times New Roman")
        ->Att("w:hAnsi", "Times New Roman")
        ->Att("w:eastAsia", "SimSun")
        ->Att("w:cs", "Times New Roman");
    defaults->AddLeaf("w:pPrDefault");
}

CBrXmlElement* addStyle(CBrXmlElement* root, const char* type, const std::string& id,
                        const std::string& name, bool isDefault)
{
    // Exactly one of w:default or w:customStyle is set: built-in styles get the first, generated
    // styles the second.
    CBrXmlElement* style = root->AddChild("w:style")->Att("w:type", type);
    if (isDefault)
        style->Att("w:default", 1);
    else
        style->Att("w:customStyle", 1);
    style->Att("w:styleId", id);
    style->AddLeaf("w:name")->Att("w:val", name);
    return style;
}

void writeBuiltInStyles(CBrXmlElement* root)
{
    // Normal turns off widow control, word wrap and both kinds of auto-spacing, and justifies both
    // edges. Its w:sz of 24 is in half-points.
    CBrXmlElement* normal = addStyle(root, "paragraph", "a", "Normal", true);
    CBrXmlElement* pPr = normal->AddChild("w:pPr");
    valueLeaf(pPr, "w:widowControl", "off");
    valueLeaf(pPr, "w:wordWrap", "off");
    valueLeaf(pPr, "w:autoSpaceDE", "off");
    valueLeaf(pPr, "w:autoSpaceDN", "off");
    valueLeaf(pPr, "w:jc", "both");
    CBrXmlElement* rPr = normal->AddChild("w:rPr");
    rPr->AddLeaf("w:rFonts")->Att("w:ascii", "SimSun")->Att("w:eastAsia", "SimSun");
    rPr->AddLeaf("w:kern")->Att("w:val", 2);
    rPr->AddLeaf("w:sz")->Att("w:val", 24);
    rPr->AddLeaf("w:lang")
        ->Att("w:val", "en-US")
        ->Att("w:eastAsia", "ko-KR")
        ->Att("w:bidi", "ar-SA");

    addStyle(root, "character", "a0", "Default Paragraph Font", true)->AddLeaf("w:rPr");

    // The default table style clears all six borders and every cell margin.
    CBrXmlElement* tblPr =
        addStyle(root, "table", "a1", "Default Table", true)->AddChild("w:tblPr");
    CBrXmlElement* borders = tblPr->AddChild("w:tblBorders");
    for (const char* edge : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
        borders->AddLeaf(edge)
            ->Att("w:val", "none")
            ->Att("w:sz", 0)
            ->Att("w:space", 0)
            ->Att("w:color", "auto");
    CBrXmlElement* margins = tblPr->AddChild("w:tblCellMar");
    for (const char* edge : {"w:top", "w:left", "w:bottom", "w:right"})
        margins->AddLeaf(edge)->Att("w:w", 0)->Att("w:type", "dxa");

    CBrXmlElement* noList = addStyle(root, "numbering", "a2", "No List", true);
    noList->AddLeaf("w:uiPriority")->Att("w:val", 99);
    noList->AddLeaf("w:semiHidden");
    noList->AddLeaf("w:unhideWhenUsed");
}

void writeCharacterStyle(CBrXmlElement* root, int index, const CTextAttrInfo& attr)
{
    // The style id and the display name share the index j, which writeRunStyle uses to refer back
    // to this style.
    CBrXmlElement* style = addStyle(root, "character", "Character" + std::to_string(index),
                                    "CharAttribute" + std::to_string(index), false);
    CBrXmlElement* rPr = style->AddChild("w:rPr");
    rPr->AddLeaf("w:rFonts")
        ->Att("w:ascii", attr.fontName)
        ->Att("w:eastAsia", attr.fontName)
        ->Att("w:hAnsi", attr.fontName);
    // Right-to-left runs take their bold, italic and size from the complex-script properties.
    if (attr.bold) rPr->AddLeaf("w:b");
    if (attr.bold && attr.rtl) rPr->AddLeaf("w:bCs");
    if (attr.italic) rPr->AddLeaf("w:i");
    if (attr.italic && attr.rtl) rPr->AddLeaf("w:iCs");
    if (attr.strike) rPr->AddLeaf("w:strike");
    // A zero colour is left out here, while writeRunStyle writes the run's colour every time.
    if (attr.color != 0) rPr->AddLeaf("w:color")->AttColor("w:val", redFirst(attr.color));
    // Example: a 9.96-point attribute writes w:sz 20 via halfPoints, and exactly 10 points writes
    // no size.
    if (attr.size != kDefaultRunSize) rPr->AddLeaf("w:sz")->Att("w:val", halfPoints(attr.size));
    if (attr.size != kDefaultRunSize && attr.rtl)
        rPr->AddLeaf("w:szCs")->Att("w:val", halfPoints(attr.size));
    // Only single underline is produced, whatever the source underline was.
    if (attr.underline) rPr->AddLeaf("w:u")->Att("w:val", "single");
    if (attr.rtl) rPr->AddLeaf("w:rtl");
}

} // namespace

// Children follow the order of the paragraph-properties schema, which Word checks.
void writeDocxParagraphProperties(CBrXmlElement* style, const CParaAtt& att)
{
    CBrXmlElement* pPr = style->AddChild("w:pPr");
    // Each flag maps to one optional leaf. Widow control and, further down, word wrap are written
    // only to turn them off, when their flag or alignment bit is clear.
    if (att.flags & CParaAtt::FlagKeepNext) pPr->AddLeaf("w:keepNext");
    if (att.flags & CParaAtt::FlagKeepLines) pPr->AddLeaf("w:keepLines");
    if (att.flags & CParaAtt::FlagPageBreakBefore) pPr->AddLeaf("w:pageBreakBefore");
    if (!(att.flags & CParaAtt::FlagWidowControl)) valueLeaf(pPr, "w:widowControl", "false");
    if (att.border.flags) writeBorders(pPr, att.border);
    // -1 means no shading. Otherwise the shading colour and the background both pass through
    // redFirst, becoming the pattern colour and the fill.
    if (att.border.shadingColor != -1)
        pPr->AddLeaf("w:shd")
            ->Att("w:val", "solid")
            ->AttColor("w:color", redFirst(att.border.shadingColor))
            ->AttColor("w:fill", redFirst(att.border.background));
    writeTabs(pPr, att);
    if (!(att.align & CParaAtt::AlignWrap)) valueLeaf(pPr, "w:wordWrap", "false");
    if (att.flags & CParaAtt::FlagRightToLeft) pPr->AddLeaf("w:bidi");
    writeSpacing(pPr, att);
    writeIndent(pPr, att);
    // w:jc is always written, and any alignment that is not mapped becomes left.
    valueLeaf(pPr, "w:jc", justification(att));
    if (att.vAlign != CParaAtt::VAlignAuto)
        valueLeaf(pPr, "w:textAlignment", textAlignment(att.vAlign));
}

bool writeDocxStyles(COOXPackage& package, const std::vector<CParaAtt>& paraAtts,
                     const std::vector<CTextAttrInfo>& textAttrs)
{
    // The lambda fills the document for writeXmlPart, whose result is returned unchanged.
    return writeXmlPart(package, "word/styles.xml", [&](CBrXmlDocument& doc) {
        CBrXmlElement* root =
            doc.CreateRoot("w:styles")->AddNamespace("xmlns:r")->AddNamespace("xmlns:w");
        writeDefaults(root);
        writeBuiltInStyles(root);
        // Para<i> follows the vector position, so a paragraph using attribute i must refer to that
        // same index. Each paragraph style also gets an empty w:rPr.
        for (size_t i = 0; i < paraAtts.size(); ++i) {
            CBrXmlElement* style = addStyle(root, "paragraph", "Para" + std::to_string(i),
                                            "ParaAttribute" + std::to_string(i), false);
            writeDocxParagraphProperties(style, paraAtts[i]);
            style->AddLeaf("w:rPr");
        }
        for (size_t j = 0; j < textAttrs.size(); ++j)
            writeCharacterStyle(root, static_cast<int>(j), textAttrs[j]);
    });
}

} // namespace veldar
