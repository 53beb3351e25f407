#pragma once

#include <string_view>

namespace veldar {

// The parts that are the same in every book.

/// The "mimetype" entry: the media type alone, without a line end.
inline constexpr std::string_view kEpubMimetype = "application/epub+zip";

/// "META-INF/container.xml": where the package document is.
std::string_view epubContainerXml();

/// "OPS/css/style.css": the style sheet every content page links.
std::string_view epubStyleSheet();

} // namespace veldar
