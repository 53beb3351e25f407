#pragma once

namespace veldar {

class CBrXmlElement;
class CEpubDocInfo;
struct CEpubTable;

/// Appends `table` to `parent` as an HTML table in a div: fixed column widths and row heights,
/// merged cells as column and row spans, edges, fills, alignment and the cells' runs.
/// Throws EpubBrokenPage when a run refers to an attribute `book` does not have.
void writeEpubTable(CBrXmlElement& parent, const CEpubTable& table, const CEpubDocInfo& book);

} // namespace veldar
