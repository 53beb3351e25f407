#pragma once

#include "office/dml/CBrDMLParagraph.h"
#include "office/dml/CBrDMLShape.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veldar {

class CBrXmlElement;

/// One edge of a table cell: a solid line of a colour and width, or none.
struct CBrDMLTableLine
{
    std::optional<uint32_t> color; ///< 0xRRGGBB; unset = no line
    long long width = 0;           ///< EMU
};

struct CBrDMLTableCell
{
    int gridSpan = 1, rowSpan = 1;       ///< on the first cell of a merged range
    bool hMerge = false, vMerge = false; ///< on the cells a merged range covers
    CBrDMLTextBody body;
    long long marL = 0, marR = 0, marT = 0, marB = 0; ///< EMU
    const char* anchor = "t";
    CBrDMLTableLine left, right, top, bottom;
    std::optional<uint32_t> fill; ///< 0xRRGGBB; unset = no fill
};

struct CBrDMLTableRow
{
    long long height = 0; ///< EMU
    std::vector<CBrDMLTableCell> cells;
};

/// A DrawingML table ("a:tbl"): grid columns, rows of cells with merges, edges and fills.
struct CBrDMLTable
{
    std::vector<long long> columns; ///< widths, EMU
    std::vector<CBrDMLTableRow> rows;
    std::string styleId;

    void write(CBrXmlElement* parent) const;
};

/// The payload of a graphic frame: the URI of its content and the content, a table.
struct CBrDMLGraphicData
{
    const CBrDMLTable* table = nullptr;

    /// Appends "a:graphic" holding "a:graphicData" with the content.
    CBrXmlElement* write(CBrXmlElement* parent) const;
};

/// A slide's graphic frame ("p:graphicFrame") holding a table.
struct CBrDMLGraphicFrame
{
    int id = 0;
    std::string name;
    CBrDMLTransform transform;
    CBrDMLGraphicData data;

    CBrXmlElement* write(CBrXmlElement* spTree) const;
};

/// The graphic-data URI of DrawingML tables.
inline constexpr const char* kTableNamespace =
    "http://schemas.openxmlformats.org/drawingml/2006/table";

} // namespace veldar
