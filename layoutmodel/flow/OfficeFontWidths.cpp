/*
 * Measures text as readers set it by adding up per-character advances from a table of faces, with
 * each character mapped to a table slot through a list of covered code ranges.
 */
#include "layoutmodel/flow/OfficeFontWidths.h"

#include "layoutmodel/flow/OfficeFontWidthTable.h"

namespace veldar {

namespace {

constexpr float kUnitsPerEm = 2048;

// The table index of `c`, or -1.
int indexOf(char16_t c)
{
    int base = 0;
    // Slots run on across the ranges in order, which must ascend for the early -1 to hold: with
    // ranges 10–12 and 20–21, 11 gives slot 1 and 20 gives slot 3.
    for (const auto& [first, last] : fontwidths::kRanges) {
        if (c < first) return -1;
        if (c <= last) return base + (c - first);
        base += last - first + 1;
    }
    return -1;
}

} // namespace

std::optional<float> officeTextWidth(const QString& family, bool bold, bool italic,
                                     std::u16string_view text)
{
    for (const fontwidths::Face& face : fontwidths::kFaces) {
        if (face.bold != bold || face.italic != italic || family != QLatin1String(face.family))
            continue;
        int units = 0;
        for (const char16_t c : text) {
            const int i = indexOf(c);
            // One uncovered character, outside every range or with a zero advance, makes the whole
            // width unknown.
            if (i < 0 || face.advances[static_cast<size_t>(i)] == 0) return std::nullopt;
            units += face.advances[static_cast<size_t>(i)];
        }
        return static_cast<float>(units) / kUnitsPerEm;
    }
    return std::nullopt;
}

} // namespace veldar
