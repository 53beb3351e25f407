/*
 * Converts layout-model character attributes into DrawingML run properties and writes runs, line
 * breaks and fields into a paragraph element. fromTextAttr fills a CBrDMLTextRunPro, and its write
 * emits only the properties that are set. CBrDMLTextRun and CBrDMLField each call that write
 * before adding their text. Font sizes pass through drawingMLFontSize, so every size built from
 * the layout model stays inside the allowed range.
 */
#include "office/dml/CBrDMLTextRun.h"

#include "layoutmodel/CTextAttrInfo.h"
#include "office/xml/CBrXmlElement.h"

#include <QStringView>

#include <algorithm>
#include <cmath>

namespace veldar {

namespace {

constexpr int kMinFontSize = 100;    // hundredths of a point
constexpr int kMaxFontSize = 400000; // hundredths of a point

QStringView view(const std::u16string& text)
{
    return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}

void writeTypeface(CBrXmlElement* rPr, const char* name, const QString& face)
{
    if (!face.isEmpty()) rPr->AddLeaf(name)->Att("typeface", QStringView(face));
}

} // namespace

int drawingMLFontSize(float points)
{
    // Points are converted to hundredths, rounded, then clamped: 10.5 gives 1050, 0.2 gives 20 and
    // is raised to 100, and 5000 gives 500000 and is lowered to 400000.
    const long long size = std::llround(static_cast<double>(points) * 100.0);
    return static_cast<int>(std::clamp<long long>(size, kMinFontSize, kMaxFontSize));
}

CBrDMLTextRunPro CBrDMLTextRunPro::fromTextAttr(const CTextAttrInfo& attr)
{
    CBrDMLTextRunPro pro;
    pro.size = drawingMLFontSize(attr.size);
    // Only true is stored; false leaves the option unset, so no "b" or "i" attribute is written,
    // rather than one with 0.
    if (attr.bold) pro.bold = true;
    if (attr.italic) pro.italic = true;
    pro.underline = attr.underline != 0;
    pro.color = redFirst(attr.color);
    pro.latin = pro.eastAsian = pro.complexScript = attr.fontName;
    return pro;
}

// Attributes and children in the order of the run-properties schema.
CBrXmlElement* CBrDMLTextRunPro::write(CBrXmlElement* parent, std::string_view name) const
{
    CBrXmlElement* rPr = parent->AddChild(name);
    if (!lang.empty()) rPr->Att("lang", lang);
    if (size > 0) rPr->Att("sz", size);
    if (bold) rPr->Att("b", *bold ? 1 : 0);
    if (italic) rPr->Att("i", *italic ? 1 : 0);
    if (underline) rPr->Att("u", "sng");
    if (kern >= 0) rPr->Att("kern", kern);
    if (spacing != 0) rPr->Att("spc", spacing);
    // An explicit colour wins over the scheme colour; with neither set, no fill element is
    // written.
    if (color)
        rPr->AddChild("a:solidFill")->AddLeaf("a:srgbClr")->AttColor("val", *color);
    else if (!schemeColor.empty())
        rPr->AddChild("a:solidFill")->AddLeaf("a:schemeClr")->Att("val", schemeColor);
    writeTypeface(rPr, "a:latin", latin);
    writeTypeface(rPr, "a:ea", eastAsian);
    writeTypeface(rPr, "a:cs", complexScript);
    return rPr;
}

void CBrDMLTextRun::write(CBrXmlElement* paragraph) const
{
    size_t start = 0;
    while (true) {
        const size_t end = text.find(u'\n', start);
        CBrXmlElement* run = paragraph->AddChild("a:r");
        pro.write(run);
        // When no line feed is left, end is npos and end - start wraps, so substr takes the rest.
        // For example, "ab\ncd" gives run "ab", a break, then run "cd", and a trailing line feed
        // gives a final empty run.
        run->AddChild("a:t")->SetText(view(text.substr(start, end - start)));
        if (end == std::u16string::npos) return;
        // Each break gets its own copy of the run properties, written inside the "a:br" element.
        pro.write(paragraph->AddChild("a:br"));
        start = end + 1;
    }
}

void CBrDMLField::write(CBrXmlElement* paragraph) const
{
    CBrXmlElement* field = paragraph->AddChild("a:fld")->Att("id", id)->Att("type", type);
    pro.write(field);
    field->AddChild("a:t")->SetText(view(text));
}

} // namespace veldar
