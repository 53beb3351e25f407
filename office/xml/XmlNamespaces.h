#pragma once

#include <string_view>

namespace veldar {

/// Kinds that choose the namespace of a plain "xmlns" attribute.
enum XmlDefaultNamespace : int
{
    NsContentTypes = 0,
    NsExtendedProperties = 3,
    NsCustomProperties = 5,
    NsSpreadsheetMain = 102,
    NsPackageRelationships = -1, ///< any other kind
};

/// The namespace of an "xmlns:prefix" attribute ("xmlns:w", "xmlns:r" …), or for a plain
/// "xmlns" the one chosen by `kind`. Empty for a prefix this writer does not know.
std::string_view namespaceUri(std::string_view attributeName, int kind = NsPackageRelationships);

/// The graphic-data URI and namespace of DrawingML pictures.
inline constexpr std::string_view kPictureNamespace =
    "http://schemas.openxmlformats.org/drawingml/2006/picture";

} // namespace veldar
