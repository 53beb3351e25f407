/*
 * Writes the package parts of a workbook that do not depend on cell contents: the root
 * relationships, the two document-property parts, the workbook with its sheet list, the workbook's
 * relationships and the content types. Each function builds one part and returns the result of
 * writing it. Callers must give every function the same sheet names and a sheet count equal to
 * their number. The workbook's r:id values, the workbook relationships and the content-type
 * overrides all number sheets 1 to n, so they must agree.
 */
#include "office/xlsx/XlsxFixedParts.h"

#include "office/package/CContentTypes.h"
#include "office/package/CXmlRelItemArray.h"
#include "office/package/DocumentProperties.h"
#include "office/package/XmlPart.h"
#include "office/xml/XmlNamespaces.h"

#include <algorithm>

namespace veldar {

namespace {

// One name serves as the root relationship target, the workbook part's name and its content-type
// override, so the three cannot drift apart.
constexpr const char* kWorkbookPart = "xl/workbook.xml";
// Fixed creation time of the document properties.
constexpr const char* kPropertiesTime = "2010-06-21T07:17:39Z";

// Adds a child holding plain text; used for the many single-value elements of the property parts.
CBrXmlElement* textChild(CBrXmlElement* parent, const char* name, const char* text)
{
    return parent->AddChild(name)->SetText(text);
}

} // namespace

std::string xlsxSheetPart(int number)
{
    return "xl/worksheets/sheet" + std::to_string(number) + ".xml";
}

// The ids run backwards here, as readers of our earlier workbooks have always seen them.
bool writeXlsxPackageRelationships(COOXPackage& package)
{
    // Each id is given explicitly, so the order of these calls does not decide them.
    CXmlRelItemArray rels("_rels/.rels");
    rels.AddWithId("rId3", RelExtendedProperties, "docProps/app.xml");
    rels.AddWithId("rId2", RelCoreProperties, "docProps/core.xml");
    rels.AddWithId("rId1", RelOfficeDocument, kWorkbookPart);
    return rels.Write(package);
}

bool writeXlsxAppProperties(COOXPackage& package, const std::vector<std::string>& sheetNames)
{
    return writeXmlPart(package, "docProps/app.xml", [&sheetNames](CBrXmlDocument& doc) {
        CBrXmlElement* root = doc.CreateRoot("Properties")
                                  ->AddNamespace("xmlns", NsExtendedProperties)
                                  ->AddNamespace("xmlns:vt");
        textChild(root, "Application", "PDF Converter");
        root->AddChild("DocSecurity")->SetText(0LL);
        textChild(root, "ScaleCrop", "false");
        AddHeadingPairs(root, "WorkSheet", sheetNames);
        textChild(root, "Company", "Quorel, Inc.");
        textChild(root, "LinksUpToDate", "false");
        textChild(root, "SharedDoc", "false");
        textChild(root, "HyperlinksChanged", "false");
        textChild(root, "AppVersion", "12.0000");
    });
}

bool writeXlsxCoreProperties(COOXPackage& package)
{
    return writeXmlPart(package, "docProps/core.xml", [](CBrXmlDocument& doc) {
        CBrXmlElement* root = CreateCorePropertiesRoot(doc);
        textChild(root, "dc:creator", "User");
        textChild(root, "cp:lastModifiedBy", "User");
        AddPropertyTimes(root, kPropertiesTime);
    });
}

bool writeXlsxWorkbook(COOXPackage& package, const std::vector<std::string>& sheetNames)
{
    return writeXmlPart(package, kWorkbookPart, [&sheetNames](CBrXmlDocument& doc) {
        CBrXmlElement* root = doc.CreateRoot("workbook")
                                  ->AddNamespace("xmlns", NsSpreadsheetMain)
                                  ->AddNamespace("xmlns:r");
        root->AddLeaf("fileVersion")
            ->Att("appName", "xl")
            ->Att("lastEdited", "4")
            ->Att("lowestEdited", "4")
            ->Att("rupBuild", "4506");
        root->AddLeaf("workbookPr")->Att("defaultThemeVersion", "124226");
        root->AddChild("bookViews")
            ->AddLeaf("workbookView")
            ->Att("xWindow", "360")
            ->Att("yWindow", "30")
            ->Att("windowWidth", "25755")
            ->Att("windowHeight", "11595")
            ->Att("activeTab", "0");
        CBrXmlElement* sheets = root->AddChild("sheets");
        for (size_t i = 0; i < sheetNames.size(); ++i) {
            // Sheets are numbered from 1: the third name (i = 2) gets sheetId 3 and r:id "rId3".
            const auto position = static_cast<int>(i) + 1;
            sheets->AddLeaf("sheet")
                ->Att("name", sheetNames[i])
                ->Att("sheetId", position)
                ->Att("r:id", "rId" + std::to_string(position));
        }
        root->AddChild("definedNames");
        root->AddLeaf("calcPr")->Att("calcId", "125725");
    });
}

bool writeXlsxWorkbookRelationships(COOXPackage& package, int sheetCount)
{
    CXmlRelItemArray rels("xl/_rels/workbook.xml.rels");
    // Worksheets are added first, in sheet order, ahead of styles and shared strings; the workbook
    // refers to its sheets as rId1 to rIdN.
    for (int i = 1; i <= sheetCount; ++i)
        rels.Add(RelWorksheet, "worksheets/sheet" + std::to_string(i) + ".xml");
    rels.Add(RelStyles, "styles.xml");
    rels.Add(RelSharedStrings, "sharedStrings.xml");
    return rels.Write(package);
}

bool writeXlsxContentTypes(COOXPackage& package, int sheetCount, const std::vector<int>& imageKinds)
{
    const std::string office = "application/vnd.openxmlformats-officedocument.";
    const std::string sheet = office + "spreadsheetml.";
    CContentTypes types;
    types.AddDefault("rels", "application/vnd.openxmlformats-package.relationships+xml");
    types.AddDefault("xml", "application/xml");
    // The predicate is true for a kind when at least one stored picture has it; repeats in
    // imageKinds change nothing.
    types.AddImageDefaults([&imageKinds](int kind) {
        return std::find(imageKinds.begin(), imageKinds.end(), kind) != imageKinds.end();
    });
    types.AddOverride("xl/theme/theme1.xml", office + "theme+xml");
    types.AddOverride("xl/styles.xml", sheet + "styles+xml");
    types.AddOverride(kWorkbookPart, sheet + "sheet.main+xml");
    types.AddOverride("xl/sharedStrings.xml", sheet + "sharedStrings+xml");
    types.AddOverride("docProps/app.xml", office + "extended-properties+xml");
    types.AddOverride("docProps/core.xml",
                      "application/vnd.openxmlformats-package.core-properties+xml");
    // There is one override per sheet, named as xlsxSheetPart names them, e.g.
    // "xl/worksheets/sheet1.xml" for i = 1; sheetCount must match the sheet parts actually
    // written.
    for (int i = 1; i <= sheetCount; ++i)
        types.AddOverride(xlsxSheetPart(i), sheet + "worksheet+xml");
    return types.Write(package);
}

} // namespace veldar
