/*
 * Writes a fixed DrawingML theme, held as one compile-time string, into a package part. The string
 * is the whole part: the XML declaration, then a theme with one colour scheme, one font scheme and
 * one format scheme. Each list of the format scheme has three entries: the fill, line, effect and
 * background fill styles alike. Their colours use the placeholder phClr, which a reader replaces
 * with the colour of whatever uses the style. The font scheme names only Latin faces; its East
 * Asian and complex-script faces are empty. Nothing is built or parsed at run time:
 * WriteOfficeTheme adds the part and writes the bytes in a single call.
 */
#include "office/dml/OfficeTheme.h"

#include "office/package/COOXPackage.h"

#include <string_view>

namespace veldar {

namespace {

// The theme is fixed content; keeping it as one text is easier to read and check than the
// hundred calls that would build it element by element.
constexpr std::string_view kOfficeTheme =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    "\r\n"
    R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Office">)"
    R"(<a:themeElements>)"
    R"(<a:clrScheme name="Office">)"
    R"(<a:dk1><a:sysClr val="windowText" lastClr="000000" /></a:dk1>)"
    R"(<a:lt1><a:sysClr val="window" lastClr="FFFFFF" /></a:lt1>)"
    R"(<a:dk2><a:srgbClr val="1F497D" /></a:dk2>)"
    R"(<a:lt2><a:srgbClr val="EEECE1" /></a:lt2>)"
    R"(<a:accent1><a:srgbClr val="4F81BD" /></a:accent1>)"
    R"(<a:accent2><a:srgbClr val="C0504D" /></a:accent2>)"
    R"(<a:accent3><a:srgbClr val="9BBB59" /></a:accent3>)"
    R"(<a:accent4><a:srgbClr val="8064A2" /></a:accent4>)"
    R"(<a:accent5><a:srgbClr val="4BACC6" /></a:accent5>)"
    R"(<a:accent6><a:srgbClr val="F79646" /></a:accent6>)"
    R"(<a:hlink><a:srgbClr val="0000FF" /></a:hlink>)"
    R"(<a:folHlink><a:srgbClr val="800080" /></a:folHlink>)"
    R"(</a:clrScheme>)"
    R"(<a:fontScheme name="Office">)"
    R"(<a:majorFont><a:latin typeface="Cambria" /><a:ea typeface="" /><a:cs typeface="" />)"
    R"(</a:majorFont>)"
    R"(<a:minorFont><a:latin typeface="Calibri" /><a:ea typeface="" /><a:cs typeface="" />)"
    R"(</a:minorFont>)"
    R"(</a:fontScheme>)"
    R"(<a:fmtScheme name="Office">)"
    R"(<a:fillStyleLst>)"
    R"(<a:solidFill><a:schemeClr val="phClr" /></a:solidFill>)"
    R"(<a:gradFill rotWithShape="1"><a:gsLst>)"
    R"(<a:gs pos="0"><a:schemeClr val="phClr"><a:tint val="50000" /></a:schemeClr></a:gs>)"
    R"(<a:gs pos="100000"><a:schemeClr val="phClr"><a:shade val="90000" /></a:schemeClr></a:gs>)"
    R"(</a:gsLst><a:lin ang="5400000" scaled="1" /></a:gradFill>)"
    R"(<a:gradFill rotWithShape="1"><a:gsLst>)"
    R"(<a:gs pos="0"><a:schemeClr val="phClr"><a:tint val="80000" /></a:schemeClr></a:gs>)"
    R"(<a:gs pos="100000"><a:schemeClr val="phClr"><a:shade val="60000" /></a:schemeClr></a:gs>)"
    R"(</a:gsLst><a:lin ang="5400000" scaled="0" /></a:gradFill>)"
    R"(</a:fillStyleLst>)"
    R"(<a:lnStyleLst>)"
    R"(<a:ln w="9525" cap="flat" cmpd="sng" algn="ctr"><a:solidFill>)"
    R"(<a:schemeClr val="phClr"><a:shade val="95000" /></a:schemeClr></a:solidFill>)"
    R"(<a:prstDash val="solid" /></a:ln>)"
    R"(<a:ln w="25400" cap="flat" cmpd="sng" algn="ctr"><a:solidFill>)"
    R"(<a:schemeClr val="phClr" /></a:solidFill><a:prstDash val="solid" /></a:ln>)"
    R"(<a:ln w="38100" cap="flat" cmpd="sng" algn="ctr"><a:solidFill>)"
    R"(<a:schemeClr val="phClr" /></a:solidFill><a:prstDash val="solid" /></a:ln>)"
    R"(</a:lnStyleLst>)"
    R"(<a:effectStyleLst>)"
    R"(<a:effectStyle><a:effectLst /></a:effectStyle>)"
    R"(<a:effectStyle><a:effectLst><a:outerShdw blurRad="40000" dist="23000" dir="5400000")"
    R"( rotWithShape="0"><a:srgbClr val="000000"><a:alpha val="35000" /></a:srgbClr>)"
    R"(</a:outerShdw></a:effectLst></a:effectStyle>)"
    R"(<a:effectStyle><a:effectLst><a:outerShdw blurRad="40000" dist="23000" dir="5400000")"
    R"( rotWithShape="0"><a:srgbClr val="000000"><a:alpha val="35000" /></a:srgbClr>)"
    R"(</a:outerShdw></a:effectLst></a:effectStyle>)"
    R"(</a:effectStyleLst>)"
    R"(<a:bgFillStyleLst>)"
    R"(<a:solidFill><a:schemeClr val="phClr" /></a:solidFill>)"
    R"(<a:solidFill><a:schemeClr val="phClr"><a:tint val="95000" /></a:schemeClr></a:solidFill>)"
    R"(<a:solidFill><a:schemeClr val="phClr"><a:shade val="90000" /></a:schemeClr></a:solidFill>)"
    R"(</a:bgFillStyleLst>)"
    R"(</a:fmtScheme>)"
    R"(</a:themeElements>)"
    R"(<a:objectDefaults /><a:extraClrSchemeLst />)"
    R"(</a:theme>)";

} // namespace

// Returns true only when the part was added and the full length of the theme was reported as
// written.
bool WriteOfficeTheme(COOXPackage& package, const std::string& partName)
{
    // A null stream means the part could not be added, and nothing is written.
    QIODevice* stream = package.AddPart(partName, true);
    if (!stream) return false;
    // The length is converted once to qint64, the type that QIODevice::write takes and returns, so
    // the comparison below is between like types.
    const auto size = static_cast<qint64>(kOfficeTheme.size());
    // A short write and an error result of -1 both differ from the size, and both give false.
    return stream->write(kOfficeTheme.data(), size) == size;
}

} // namespace veldar
