#pragma once

#include <string>
#include <vector>

namespace veldar {

class COOXPackage;

/// Relationship type codes.
enum RelType : int
{
    RelExtendedProperties = 3,
    RelCoreProperties = 4,
    RelCustomProperties = 5,
    RelOfficeDocument = 11,
    RelFontTable = 12,
    RelSettings = 13,
    RelStyles = 14,
    RelWebSettings = 15,
    RelEndnotes = 17,
    RelFootnotes = 18,
    RelNumbering = 19,
    RelFooter = 20,
    RelHeader = 21,
    RelImage = 22,
    RelTheme = 23,
    RelHyperlink = 24,
    RelWorksheet = 25,
    RelSharedStrings = 26,
    // PresentationML parts.
    RelSlideMaster = 40,
    RelSlideLayout = 41,
    RelSlide = 42,
    RelPresProps = 43,
    RelViewProps = 44,
    RelTableStyles = 45,
};

/// The Type URI of a relationship code; empty for an unknown code.
std::string relationshipTypeUri(int code);

/// Writes the package's own relationships ("_rels/.rels") of a Word or PowerPoint package:
/// rId1 core properties, rId2 extended properties, rId3 the main part `mainPart`.
bool writePackageRelationships(COOXPackage& package, const std::string& mainPart);

struct CXmlRelItem
{
    bool external = false;
    int type = 0;
    std::string id; ///< "rId%d"
    std::string target;
};

/// The relationships of one part, numbered "rId1", "rId2" … in the order they are added.
class CXmlRelItemArray
{
public:
    /// `partName` of the relationship part itself ("word/_rels/document.xml.rels").
    explicit CXmlRelItemArray(std::string partName) : partName_(std::move(partName)) {}

    /// Appends a relationship and returns its id.
    const std::string& Add(int type, std::string target, bool external = false);
    /// Appends a relationship under a given id (a part whose ids do not follow its order).
    void AddWithId(std::string id, int type, std::string target);
    /// Writes the relationship part into `package` (in memory). False when it cannot.
    bool Write(COOXPackage& package) const;

    const std::vector<CXmlRelItem>& items() const { return items_; }
    const std::string& partName() const { return partName_; }

private:
    std::string partName_;
    std::vector<CXmlRelItem> items_;
};

} // namespace veldar
