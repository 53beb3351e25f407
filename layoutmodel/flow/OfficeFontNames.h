#pragma once

#include <QString>

#include <optional>
#include <string>

namespace veldar {

/// The family an Office document names for a PDF font family. PDFs made on free systems use
/// clones of the standard fonts under their own names (NimbusRomNo9L for Times, NimbusSanL for
/// Helvetica, the TeX fonts CMR10, LMRoman10 ...), which Office readers do not know: they would
/// set the text in some default font of a different width, and the exactly placed lines would
/// run into each other. Those families are written as the standard family with the same
/// metrics or, for the TeX fonts, the nearest standard family. Office families whose PDF names
/// lost their spaces ("TrebuchetMS") get them back; every other name stays as it is.
QString officeFontFamily(const std::string& family);

/// The width of a space in `family` (a share of the font size) for the families Office
/// documents name most, as readers set them (the metric-compatible free families have the
/// same); nothing for other families.
std::optional<float> officeSpaceWidth(const QString& family);

} // namespace veldar
