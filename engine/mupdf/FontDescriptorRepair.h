#pragma once

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

/// Gives the CID fonts of page `pageIndex` (0-based) that lack a font descriptor a plain one
/// named after the font, in the document's memory only. MuPDF refuses such a font outright and
/// shows its text as single bytes of a stand-in font; with a descriptor it reads the text
/// through the font's character collection (a non-embedded Japanese font of old generators).
/// Best effort: a document it cannot walk is left as it is. Not for other threads' documents.
void AddMissingFontDescriptors(fz_context* ctx, fz_document* doc, int pageIndex);

} // namespace veldar
