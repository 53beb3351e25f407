#pragma once

#include <map>
#include <string>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

/// What a font's descriptor says of its weight and slant.
struct DescriptorStyle
{
    bool bold = false;
    bool italic = false;
};

/// Reads the font descriptors of a page's fonts (its own resources and those of the forms it
/// draws) and tells, by font name (the BaseFont, as MuPDF names the loaded font), which are
/// bold or italic by their flags, weight, italic angle or stem width. Many fonts say so only
/// there: their names carry no style at all.
///
/// Never throws: a page whose resources cannot be read gives an empty map.
std::map<std::string, DescriptorStyle> readDescriptorStyles(fz_context* ctx, fz_page* page);

} // namespace veldar
