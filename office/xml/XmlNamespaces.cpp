/*
 * Maps an xmlns attribute name to the namespace URI written as its value. Prefixed names are
 * looked up in a fixed table by exact, case-sensitive comparison. A plain "xmlns" has no table
 * entry and takes its namespace from a kind number instead, so that one attribute name serves
 * several part types. A name found nowhere gives an empty view, which AddNamespace writes as the
 * value.
 */
#include "office/xml/XmlNamespaces.h"

#include <array>
#include <utility>

namespace veldar {

namespace {

using Entry = std::pair<std::string_view, std::string_view>;

// Searched front to back, and the first matching name wins, so a later duplicate would never be
// reached. The picture entry reuses the header constant, so the prefix value and the graphic-data
// URI are one string.
constexpr std::array kPrefixed = {
    Entry{"xmlns:ve", "http://schemas.openxmlformats.org/markup-compatibility/2006"},
    Entry{"xmlns:o", "urn:schemas-microsoft-com:office:office"},
    Entry{"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"},
    Entry{"xmlns:m", "http://schemas.openxmlformats.org/officeDocument/2006/math"},
    Entry{"xmlns:v", "urn:schemas-microsoft-com:vml"},
    Entry{"xmlns:w10", "urn:schemas-microsoft-com:office:word"},
    Entry{"xmlns:wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
    Entry{"xmlns:w", "http://schemas.openxmlformats.org/wordprocessingml/2006/main"},
    Entry{"xmlns:sl", "http://schemas.openxmlformats.org/schemaLibrary/2006/main"},
    Entry{"xmlns:wne", "http://schemas.microsoft.com/office/word/2006/wordml"},
    Entry{"xmlns:vt", "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"},
    Entry{"xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"},
    Entry{"xmlns:dc", "http://purl.org/dc/elements/1.1/"},
    Entry{"xmlns:dcterms", "http://purl.org/dc/terms/"},
    Entry{"xmlns:dcmitype", "http://purl.org/dc/dcmitype/"},
    Entry{"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
    Entry{"xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
    Entry{"xmlns:p", "http://schemas.openxmlformats.org/presentationml/2006/main"},
    Entry{"xmlns:xdr", "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"},
    Entry{"xmlns:c", "http://schemas.openxmlformats.org/drawingml/2006/chart"},
    Entry{"xmlns:pic", kPictureNamespace},
};

// Kinds without a case here, NsPackageRelationships (-1) and any unlisted number alike, fall to
// the package-relationships namespace.
std::string_view defaultNamespace(int kind)
{
    switch (kind) {
    case NsContentTypes:
        return "http://schemas.openxmlformats.org/package/2006/content-types";
    case NsExtendedProperties:
        return "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
    case NsCustomProperties:
        return "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties";
    case NsSpreadsheetMain:
        return "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    default:
        return "http://schemas.openxmlformats.org/package/2006/relationships";
    }
}

} // namespace

std::string_view namespaceUri(std::string_view attributeName, int kind)
{
    // Tested first because the table has no entry for the bare name; for a prefixed name the kind
    // is ignored.
    if (attributeName == "xmlns") return defaultNamespace(kind);
    for (const Entry& entry : kPrefixed)
        if (entry.first == attributeName) return entry.second;
    // An unknown prefix, or a different capitalisation of a known one, ends here.
    return {};
}

} // namespace veldar
