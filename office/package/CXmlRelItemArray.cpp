/*
 * Maps relationship type codes to the standard Type URIs and writes one part's relationships as an
 * XML part. Add builds each id from the number of items already held, so the first Add on an empty
 * array gives rId1. The Type URI is looked up for each item at write time. An unknown code yields
 * an empty Type attribute.
 */
#include "office/package/CXmlRelItemArray.h"

#include "office/package/XmlPart.h"

namespace veldar {

namespace {

// Covers the codes under the officeDocument relationships namespace. Codes such as RelWorksheet
// and the PresentationML codes reach the default and return null.
const char* relationshipName(int code)
{
    switch (code) {
    case RelExtendedProperties:
        return "extended-properties";
    case RelCustomProperties:
        return "custom-properties";
    case RelOfficeDocument:
        return "officeDocument";
    case RelFontTable:
        return "fontTable";
    case RelSettings:
        return "settings";
    case RelStyles:
        return "styles";
    case RelWebSettings:
        return "webSettings";
    case RelEndnotes:
        return "endnotes";
    case RelFootnotes:
        return "footnotes";
    case RelNumbering:
        return "numbering";
    case RelFooter:
        return "footer";
    case RelHeader:
        return "header";
    case RelImage:
        return "image";
    case RelTheme:
        return "theme";
    case RelHyperlink:
        return "hyperlink";
    default:
        return nullptr;
    }
}

} // namespace

std::string relationshipTypeUri(int code)
{
    // Core properties live under the package relationships namespace, not the officeDocument one,
    // so they are handled before the table.
    if (code == RelCoreProperties)
        return "http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
               "core-properties";
    const char* name = relationshipName(code);
    if (!name) return {};
    return std::string("http://schemas.openxmlformats.org/officeDocument/2006/relationships/") +
           name;
}

const std::string& CXmlRelItemArray::Add(int type, std::string target, bool external)
{
    CXmlRelItem item;
    item.external = external;
    item.type = type;
    // The id comes from the count before the push: with two items already held, the new one is
    // "rId3".
    item.id = "rId" + std::to_string(items_.size() + 1);
    item.target = std::move(target);
    items_.push_back(std::move(item));
    // Returns a reference into items_, which a later Add can invalidate when the vector grows.
    // Copy the id if it must outlive the next Add.
    return items_.back().id;
}

bool CXmlRelItemArray::Write(COOXPackage& package) const
{
    return writeXmlPart(package, partName_, [this](CBrXmlDocument& doc) {
        CBrXmlElement* root = doc.CreateRoot("Relationships")->AddNamespace("xmlns");
        for (const CXmlRelItem& item : items_) {
            CBrXmlElement* rel = root->AddLeaf("Relationship")
                                     ->Att("Id", item.id)
                                     ->Att("Type", relationshipTypeUri(item.type))
                                     ->Att("Target", item.target);
            // TargetMode is written only for external targets; all other targets are written as
            // relative paths.
            if (item.external) rel->Att("TargetMode", "External");
        }
    });
}

} // namespace veldar
