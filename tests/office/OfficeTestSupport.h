#pragma once

#include "common/LayoutRecords.h"
#include "common/PageRecords.h"
#include "common/TableInput.h"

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
/// Expects every XML entry of a package (all but media) to be well-formed.
void expectWellFormedParts(const std::string& zipPath);
/// How often `needle` occurs in `text`.
int countOf(const std::string& text, const std::string& needle);
/// The text of a DrawingML part: its "a:t" elements joined in order (slides split a line into
/// runs at word gaps).
std::string drawingText(const std::string& xml);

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
/// A reference list with one text entry per line, each its own paragraph.
std::vector<GridCell> paragraphRefs(const std::vector<TextLine>& lines);

/// A measured table as the engine hands it over, built cell by cell on a grid of the given
/// column widths and row heights (pixels at 300 dpi).
class TableFixture
{
public:
    TableFixture(std::vector<int32_t> columnWidths, std::vector<int32_t> rowHeights);

    /// A cell at (col, row) spanning `cols` × `rows` with one line of `text` (none when
    /// empty); `ruled` gives it a ruled box with black edges and the fill `fill` (ARGB).
    void addCell(int col, int row, int cols, int rows, const std::u16string& text,
                 bool ruled = true, uint32_t fill = 0xFFFFFFFF);
    TableInput input() const { return {grid, cells, lines, ruledCells}; }

    GridResult grid;
    std::vector<GridCell> cells;
    std::vector<TextLine> lines;
    std::vector<RuledCell> ruledCells;

private:
    std::vector<int32_t> xs_, ys_; ///< grid lines
};

} // namespace veldar::test
