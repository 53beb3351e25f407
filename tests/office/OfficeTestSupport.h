#pragma once

#include "common/LayoutRecords.h"
#include "common/PageRecords.h"

#include <string>
#include <vector>

namespace veldar::test {

/// Entry names of a ZIP file in their order; empty when it cannot be opened.
std::vector<std::string> zipNames(const std::string& zipPath);
/// One entry's bytes ("" when missing).
std::string zipEntry(const std::string& zipPath, const std::string& name);
/// Compression method of an entry (0 stored, 8 deflated), -1 when missing.
int zipMethod(const std::string& zipPath, const std::string& name);
/// Whether an unpacked entry would be readable by its owner and by everyone else.
bool zipEntryReadableByAll(const std::string& zipPath, const std::string& name);
/// Whether `xml` parses as XML (QXmlStreamReader); `error` says why not.
bool wellFormed(const std::string& xml, std::string* error = nullptr);
/// How often `needle` occurs in `text`.
int countOf(const std::string& text, const std::string& needle);

/// Writes a JPEG of `width` × `height` pixels with a fine pattern (3 components, or 1 with
/// `gray`).
void writeTestJpeg(const std::string& path, int width, int height, bool gray = false);
/// Writes a colour JPEG: `background` with a filled box (colours 0xRRGGBB).
void writeBoxJpeg(const std::string& path, int width, int height, uint32_t background,
                  PixelRect box, uint32_t boxColor);

/// A span of `text` at `rect` (pixels) in a font of `size` points.
TextSpan makeSpan(const std::u16string& text, PixelRect rect, const std::string& font = "Arial",
                  float size = 12.0f);
/// A line of spans, its rectangle their union.
TextLine makeLine(std::vector<TextSpan> spans);
/// A text entry of a reference list: grid row `row`, text line `textIndex`.
GridCell textRef(int row, int textIndex);

} // namespace veldar::test
