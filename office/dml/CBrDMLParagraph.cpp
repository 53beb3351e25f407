/*
 * Converts a layout-model paragraph's attributes (CParaAtt) into DrawingML paragraph properties,
 * then writes paragraphs, list-level styles and text bodies as XML elements. fromParaAtt fills a
 * CBrDMLParagraphPro. Its write emits only the fields that are set, clamping lengths to the
 * schema's limits. CBrDMLParagraph, CBrDMLListLevelTextStyle and CBrDMLTextBody each call that
 * write for their own properties. They then append their runs, level styles or paragraphs in
 * schema order.
 */
#include "office/dml/CBrDMLParagraph.h"

#include "common/Units.h"
#include "layoutmodel/CParaAtt.h"
#include "office/xml/CBrXmlElement.h"

#include <algorithm>
#include <cmath>

namespace veldar {

namespace {

// Conversion factors and schema limits: twips to hundredths of a point goes through points, 20
// twips each.
constexpr int kHundredthsPerPoint = 100;
constexpr double kTwipsPerPoint = 20.0;
constexpr int kMaxSpacingPoints = 158400;  // hundredths of a point, the schema's limit
constexpr long long kMaxMargin = 51206400; // EMU, the schema's limit of margins and indents

// Every alignment not named below, Left included, falls to the default "l".
const char* algnOf(ParaAlignment alignment)
{
    switch (alignment) {
    case ParaAlignment::Right:
        return "r";
    case ParaAlignment::Center:
        return "ctr";
    case ParaAlignment::Justify:
        return "just";
    case ParaAlignment::Distribute:
        return "dist";
    default:
        return "l";
    }
}

// Twips in hundredths of a point, within what the spacing elements accept.
int spacingPoints(double twips)
{
    // Truncated, not rounded: 30 twips is 1.5 points, which gives 150, and 31 twips (155.0) also
    // gives 155. Negative twips clamp to 0.
    const double value = std::trunc(twips / kTwipsPerPoint * kHundredthsPerPoint);
    return static_cast<int>(std::clamp(value, 0.0, double(kMaxSpacingPoints)));
}

// When both a percent and a point value are set, only the percent is written. When neither is set,
// the element is left out altogether.
void writeSpacing(CBrXmlElement* pPr, const char* name, const std::optional<int>& percent,
                  const std::optional<int>& points)
{
    if (percent)
        pPr->AddChild(name)->AddLeaf("a:spcPct")->Att("val", *percent);
    else if (points)
        pPr->AddChild(name)->AddLeaf("a:spcPts")->Att("val", *points);
}

// Unset takes the default branch and writes nothing, so the list level's own bullet stays in
// force.
void writeBullet(CBrXmlElement* pPr, const CBrDMLBullet& bullet)
{
    switch (bullet.kind) {
    case CBrDMLBullet::None:
        pPr->AddLeaf("a:buNone");
        break;
    case CBrDMLBullet::Char:
        pPr->AddLeaf("a:buFont")->Att("typeface", QStringView(bullet.font));
        pPr->AddLeaf("a:buChar")->Att("char", QStringView(bullet.character));
        break;
    case CBrDMLBullet::AutoNum:
        pPr->AddLeaf("a:buAutoNum")
            ->Att("type", bullet.autoNumType)
            ->Att("startAt", bullet.startAt);
        break;
    default:
        break;
    }
}

} // namespace

// Only lineSpacing and, when nonzero, the before and after spacing are filled from att. level,
// bullet and levelDefaults keep their defaults.
CBrDMLParagraphPro CBrDMLParagraphPro::fromParaAtt(const CParaAtt& att)
{
    CBrDMLParagraphPro pro;
    pro.algn = algnOf(att.alignment());
    // A negative first indent is a hanging indent. The margin moves right by its size so the first
    // line starts at leftIndent. For example, leftIndent 360 and firstIndent -360 give marL from
    // 720 twips and indent from -360.
    const int hanging = att.firstIndent < 0 ? -att.firstIndent : 0;
    pro.marL = units::twipsToEmu(att.leftIndent + hanging);
    pro.indent = units::twipsToEmu(att.firstIndent);
    pro.defTabSz = units::twipsToEmu(att.defaultTab);
    // Single spacing becomes a percentage in thousandths; for example, a lineHeight of 235 gives
    // (240 / 6 * 5) * 1000 = 200000. Any other rule is written as exact points.
    if (att.lineRule == CParaAtt::LineSingle)
        pro.lineSpacingPercent = static_cast<int>((att.lineHeight + 5) / 6 * 5) * 1000;
    else
        pro.lineSpacingPoints = spacingPoints(att.lineHeight);
    // A zero spacing is left unset, so no spcBef or spcAft element is written for it.
    if (att.spaceBefore != 0) pro.spaceBeforePoints = spacingPoints(att.spaceBefore);
    if (att.spaceAfter != 0) pro.spaceAfterPoints = spacingPoints(att.spaceAfter);
    return pro;
}

// Attributes and children in the order of the paragraph-properties schema.
CBrXmlElement* CBrDMLParagraphPro::write(CBrXmlElement* parent, std::string_view name) const
{
    CBrXmlElement* pPr = parent->AddChild(name);
    // Out-of-range margins make readers refuse the part; they come only from absurd pages.
    if (marL) pPr->Att("marL", std::clamp(*marL, 0LL, kMaxMargin));
    // Attributes are added in the order the schema lists them, so the output keeps that order.
    if (level >= 0) pPr->Att("lvl", level);
    if (indent) pPr->Att("indent", std::clamp(*indent, -kMaxMargin, kMaxMargin));
    if (algn) pPr->Att("algn", algn);
    if (defTabSz) pPr->Att("defTabSz", *defTabSz);
    if (levelDefaults)
        pPr->Att("rtl", 0)->Att("eaLnBrk", 1)->Att("latinLnBrk", 0)->Att("hangingPunct", 1);
    writeSpacing(pPr, "a:lnSpc", lineSpacingPercent, lineSpacingPoints);
    writeSpacing(pPr, "a:spcBef", spaceBeforePercent, spaceBeforePoints);
    // Space after has no percent field, so only its point form can be written.
    writeSpacing(pPr, "a:spcAft", std::nullopt, spaceAfterPoints);
    writeBullet(pPr, bullet);
    return pPr;
}

void CBrDMLListLevelTextStyle::write(CBrXmlElement* parent) const
{
    // Level 1 gives "a:lvl1pPr". The level's default run properties go inside it as "a:defRPr".
    CBrXmlElement* pPr = pro.write(parent, "a:lvl" + std::to_string(level) + "pPr");
    defaults.write(pPr, "a:defRPr");
}

void CBrDMLParagraph::write(CBrXmlElement* parent) const
{
    CBrXmlElement* p = parent->AddChild("a:p");
    // With hasPro false no "a:pPr" is written, so the paragraph takes its properties from the list
    // styles.
    if (hasPro) pro.write(p);
    for (const CBrDMLTextRun& run : runs)
        run.write(p);
    if (field) field->write(p);
    if (end) end->write(p, "a:endParaRPr");
}

CBrXmlElement* CBrDMLTextBody::write(CBrXmlElement* parent, std::string_view name) const
{
    CBrXmlElement* body = parent->AddChild(name);
    CBrXmlElement* bodyPr = body->AddChild("a:bodyPr");
    if (vert) bodyPr->Att("vert", vert);
    if (wrap) bodyPr->Att("wrap", wrap);
    // One inset value is written to all four sides.
    if (insets)
        for (const char* inset : {"lIns", "tIns", "rIns", "bIns"})
            bodyPr->Att(inset, *insets);
    if (anchor) bodyPr->Att("anchor", anchor);
    if (normAutofit) bodyPr->AddLeaf("a:normAutofit");
    // "a:lstStyle" is written even when levels is empty.
    CBrXmlElement* lstStyle = body->AddChild("a:lstStyle");
    for (const CBrDMLListLevelTextStyle& level : levels)
        level.write(lstStyle);
    // An empty "a:p" is written so the body is never without a paragraph.
    if (paragraphs.empty()) body->AddChild("a:p");
    for (const CBrDMLParagraph& paragraph : paragraphs)
        paragraph.write(body);
    return body;
}

} // namespace veldar
