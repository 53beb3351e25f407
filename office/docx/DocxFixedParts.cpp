/*
 * Writes the fixed parts of a word-processing package: the extended, core and custom document
 * properties, the web settings, the settings and the font table. Each public function gives
 * writeXmlPart the part name and a lambda that builds the root and its children in the order they
 * must appear. Only the page count and the list of text attributes come from the document;
 * everything else is constant. The helpers in the unnamed namespace build the repeated pieces:
 * text and number children, the heading pairs, the math properties and the colour-scheme mapping.
 */
#include "office/docx/DocxFixedParts.h"

#include "office/package/XmlPart.h"
#include "office/xml/XmlNamespaces.h"

#include <array>
#include <utility>

namespace veldar {

namespace {

// Fixed creation time of the document properties.
constexpr const char* kPropertiesTime = "2012-08-21T07:17:39Z";

CBrXmlElement* textChild(CBrXmlElement* parent, const char* name, const char* text)
{
    // Returns the child, not the parent, so callers can add attributes to it, as the core
    // properties do with xsi:type.
    return parent->AddChild(name)->SetText(text);
}

CBrXmlElement* numberChild(CBrXmlElement* parent, const char* name, long long value)
{
    return parent->AddChild(name)->SetText(value);
}

void writeHeadingPairs(CBrXmlElement* root)
{
    // The size attribute must match the number of variants added below: two, a heading name and
    // its count.
    CBrXmlElement* vector = root->AddChild("HeadingPairs")
                                ->AddChild("vt:vector")
                                ->Att("size", "2")
                                ->Att("baseType", "variant");
    textChild(vector->AddChild("vt:variant"), "vt:lpstr", "Title");
    textChild(vector->AddChild("vt:variant"), "vt:i4", "1");
    // Size 1 matches the single title added below.
    CBrXmlElement* titles = root->AddChild("TitlesOfParts")
                                ->AddChild("vt:vector")
                                ->Att("size", "1")
                                ->Att("baseType", "lpstr");
    textChild(titles, "vt:lpstr", "Title text");
}

void writeMathProperties(CBrXmlElement* settings)
{
    // The count in the array type must equal the number of entries. A larger count would leave
    // trailing pairs with null names, which would then reach AddLeaf.
    static constexpr std::array<std::pair<const char*, const char*>, 11> kMath = {{
        {"m:mathFont", "Cambria Math"},
        {"m:brkBin", "before"},
        {"m:brkBinSub", "--"},
        {"m:smallFrac", "off"},
        {"m:dispDef", nullptr},
        {"m:lMargin", "0"},
        {"m:rMargin", "0"},
        {"m:defJc", "centerGroup"},
        {"m:wrapIndent", "1440"},
        {"m:intLim", "subSup"},
        {"m:naryLim", "undOvr"},
    }};
    CBrXmlElement* math = settings->AddChild("m:mathPr");
    for (const auto& [name, value] : kMath) {
        CBrXmlElement* e = math->AddLeaf(name);
        // A null value writes the element with no m:val attribute, as for m:dispDef.
        if (value) e->Att("m:val", value);
    }
}

void writeColorSchemeMapping(CBrXmlElement* settings)
{
    static constexpr std::array<std::pair<const char*, const char*>, 12> kMapping = {{
        {"w:bg1", "light1"},
        {"w:t1", "dark1"},
        {"w:bg2", "light2"},
        {"w:t2", "dark2"},
        {"w:accent1", "accent1"},
        {"w:accent2", "accent2"},
        {"w:accent3", "accent3"},
        {"w:accent4", "accent4"},
        {"w:accent5", "accent5"},
        {"w:accent6", "accent6"},
        {"w:hyperlink", "hyperlink"},
        {"w:followedHyperlink", "followedHyperlink"},
    }};
    CBrXmlElement* mapping = settings->AddLeaf("w:clrSchemeMapping");
    // All twelve mappings become attributes of one empty element.
    for (const auto& [name, value] : kMapping)
        mapping->Att(name, value);
}

} // namespace

bool writeDocxAppProperties(COOXPackage& package, int pageCount)
{
    return writeXmlPart(package, "docProps/app.xml", [pageCount](CBrXmlDocument& doc) {
        CBrXmlElement* root = doc.CreateRoot("Properties")
                                  ->AddNamespace("xmlns", NsExtendedProperties)
                                  ->AddNamespace("xmlns:vt");
        // The page count is the only figure taken from the document; the word, character, line and
        // paragraph counts are fixed values.
        numberChild(root, "Pages", pageCount);
        numberChild(root, "Words", 0);
        numberChild(root, "Characters", 0);
        numberChild(root, "Lines", 1);
        numberChild(root, "Paragraphs", 1);
        numberChild(root, "TotalTime", 0);
        numberChild(root, "MMClips", 0);
        textChild(root, "ScaleCrop", "false");
        writeHeadingPairs(root);
        textChild(root, "Company", "Quorel, Inc.");
        textChild(root, "LinksUpToDate", "false");
        numberChild(root, "CharactersWithSpaces", 0);
        textChild(root, "SharedDoc", "false");
        textChild(root, "HyperlinksChanged", "false");
        textChild(root, "Application", "PDF Converter");
        textChild(root, "AppVersion", "12.0000");
        numberChild(root, "DocSecurity", 0);
    });
}

bool writeDocxCoreProperties(COOXPackage& package)
{
    return writeXmlPart(package, "docProps/core.xml", [](CBrXmlDocument& doc) {
        CBrXmlElement* root = doc.CreateRoot("cp:coreProperties")
                                  ->AddNamespace("xmlns:cp")
                                  ->AddNamespace("xmlns:dc")
                                  ->AddNamespace("xmlns:dcterms")
                                  ->AddNamespace("xmlns:dcmitype")
                                  ->AddNamespace("xmlns:xsi");
        // An empty title element is written rather than left out.
        root->AddLeaf("dc:title");
        textChild(root, "dc:creator", "User");
        numberChild(root, "cp:revision", 2);
        // Created and modified share the same fixed time, and each is typed as a W3C date-time.
        for (const char* name : {"dcterms:created", "dcterms:modified"})
            textChild(root, name, kPropertiesTime)->Att("xsi:type", "dcterms:W3CDTF");
        textChild(root, "cp:version", "1");
    });
}

bool writeDocxCustomProperties(COOXPackage& package)
{
    return writeXmlPart(package, "docProps/custom.xml", [](CBrXmlDocument& doc) {
        // The root only declares namespaces; the part carries no custom properties.
        doc.CreateRoot("Properties", true)
            ->AddNamespace("xmlns", NsCustomProperties)
            ->AddNamespace("xmlns:vt");
    });
}

bool writeDocxWebSettings(COOXPackage& package)
{
    return writeXmlPart(package, "word/webSettings.xml", [](CBrXmlDocument& doc) {
        doc.CreateRoot("w:webSettings")
            ->AddNamespace("xmlns:r")
            ->AddNamespace("xmlns:w")
            ->AddLeaf("w:optimizeForBrowser");
    });
}

// Children follow the order of the settings schema, which Word checks.
bool writeDocxSettings(COOXPackage& package)
{
    return writeXmlPart(package, "word/settings.xml", [](CBrXmlDocument& doc) {
        CBrXmlElement* root = doc.CreateRoot("w:settings");
        for (const char* ns :
             {"xmlns:o", "xmlns:r", "xmlns:m", "xmlns:v", "xmlns:w10", "xmlns:w", "xmlns:sl"})
            root->AddNamespace(ns);
        root->AddLeaf("w:zoom")->Att("w:percent", "100");
        root->AddLeaf("w:bordersDoNotSurroundHeader");
        root->AddLeaf("w:bordersDoNotSurroundFooter");
        root->AddLeaf("w:defaultTabStop")->Att("w:val", 24);
        root->AddLeaf("w:noPunctuationKerning");
        root->AddLeaf("w:characterSpacingControl")->Att("w:val", "doNotCompress");
        root->AddChild("w:compat")->AddLeaf("w:useFELayout");
        writeMathProperties(root);
        root->AddLeaf("w:themeFontLang")->Att("w:val", "en-US")->Att("w:eastAsia", "ko-KR");
        writeColorSchemeMapping(root);
        root->AddLeaf("w:doNotIncludeSubdocsInStats");
        root->AddLeaf("w:decimalSymbol")->Att("w:val", ".");
        root->AddLeaf("w:listSeparator")->Att("w:val", ",");
    });
}

bool writeDocxFontTable(COOXPackage& package, const std::vector<CTextAttrInfo>& textAttrs)
{
    return writeXmlPart(package, "word/fontTable.xml", [&textAttrs](CBrXmlDocument& doc) {
        CBrXmlElement* root =
            doc.CreateRoot("w:fonts")->AddNamespace("xmlns:r")->AddNamespace("xmlns:w");
        // One font entry is written per text attribute, in their order, not one per distinct name.
        // Every entry gets the same classification and signature values.
        for (const CTextAttrInfo& attr : textAttrs) {
            CBrXmlElement* font = root->AddChild("w:font")->Att("w:name", attr.fontName);
            font->AddLeaf("w:panose1")->Att("w:val", "020F0502020204030204");
            font->AddLeaf("w:charset")->Att("w:val", "00");
            font->AddLeaf("w:family")->Att("w:val", "mordern");
            font->AddLeaf("w:pitch")->Att("w:val", "variable");
            font->AddLeaf("w:sig")
                ->Att("w:usb0", "A00002EF")
                ->Att("w:usb1", "4000207B")
                ->Att("w:usb2", "00000000")
                ->Att("w:usb3", "00000000")
                ->Att("w:csb0", "0000009F")
                ->Att("w:csb1", "00000000");
        }
    });
}

} // namespace veldar
