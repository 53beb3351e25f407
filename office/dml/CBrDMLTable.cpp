/*
 * Serialises a DrawingML table and the slide graphic frame that holds it into an XML element tree.
 * CBrDMLGraphicFrame::write emits the frame's non-visual properties and its transform, then calls
 * CBrDMLGraphicData::write, which opens the graphic data with the table URI and calls
 * CBrDMLTable::write. That writes the table properties, the column grid and each row, passing
 * every cell to writeCell, which writes the four edges through writeLine. Elements are appended in
 * call order, so the order of the calls is the order in the output.
 */
#include "office/dml/CBrDMLTable.h"

#include "office/xml/CBrXmlElement.h"

namespace veldar {

namespace {

void writeLine(CBrXmlElement* tcPr, const char* name, const CBrDMLTableLine& line)
{
    CBrXmlElement* ln = tcPr->AddChild(name);
    // An edge without a colour is still written, with zero width and an explicit no-fill child,
    // rather than left out.
    if (!line.color) {
        ln->Att("w", 0)->AddLeaf("a:noFill");
        return;
    }
    // The width is in EMU; an edge with a colour is always a single, solid line.
    ln->Att("w", line.width)->Att("cmpd", "sng");
    ln->AddChild("a:solidFill")->AddLeaf("a:srgbClr")->AttColor("val", *line.color);
    ln->AddLeaf("a:prstDash")->Att("val", "solid");
}

// Attributes and children in the order of the cell schema.
void writeCell(CBrXmlElement* tr, const CBrDMLTableCell& cell)
{
    CBrXmlElement* tc = tr->AddChild("a:tc");
    // Spans and merge flags are written only when they differ from the defaults of span 1 and not
    // merged.
    if (cell.rowSpan > 1) tc->Att("rowSpan", cell.rowSpan);
    if (cell.gridSpan > 1) tc->Att("gridSpan", cell.gridSpan);
    if (cell.hMerge) tc->Att("hMerge", 1);
    if (cell.vMerge) tc->Att("vMerge", 1);
    // The text body comes before the cell properties.
    cell.body.write(tc, "a:txBody");
    CBrXmlElement* tcPr = tc->AddChild("a:tcPr")
                              ->Att("marL", cell.marL)
                              ->Att("marR", cell.marR)
                              ->Att("marT", cell.marT)
                              ->Att("marB", cell.marB)
                              ->Att("anchor", cell.anchor);
    writeLine(tcPr, "a:lnL", cell.left);
    writeLine(tcPr, "a:lnR", cell.right);
    writeLine(tcPr, "a:lnT", cell.top);
    writeLine(tcPr, "a:lnB", cell.bottom);
    // An explicit "no fill" keeps the table style's banding off cells the page leaves white.
    if (cell.fill)
        tcPr->AddChild("a:solidFill")->AddLeaf("a:srgbClr")->AttColor("val", *cell.fill);
    else
        tcPr->AddLeaf("a:noFill");
}

} // namespace

void CBrDMLTable::write(CBrXmlElement* parent) const
{
    CBrXmlElement* tbl = parent->AddChild("a:tbl");
    // The first-row and row-banding flags are always on; what they show depends on the table style
    // named below.
    CBrXmlElement* tblPr = tbl->AddChild("a:tblPr")->Att("firstRow", 1)->Att("bandRow", 1);
    if (!styleId.empty()) tblPr->AddChild("a:tableStyleId")->SetText(styleId.c_str());
    CBrXmlElement* grid = tbl->AddChild("a:tblGrid");
    // One grid column is written per width, in the vector's order.
    for (long long width : columns)
        grid->AddLeaf("a:gridCol")->Att("w", width);
    for (const CBrDMLTableRow& row : rows) {
        CBrXmlElement* tr = tbl->AddChild("a:tr")->Att("h", row.height);
        for (const CBrDMLTableCell& cell : row.cells)
            writeCell(tr, cell);
    }
}

CBrXmlElement* CBrDMLGraphicData::write(CBrXmlElement* parent) const
{
    CBrXmlElement* graphic = parent->AddChild("a:graphic");
    CBrXmlElement* data = graphic->AddChild("a:graphicData")->Att("uri", kTableNamespace);
    // Without a table, the graphic data element is still written with its URI, but it stays empty.
    if (table) table->write(data);
    return graphic;
}

CBrXmlElement* CBrDMLGraphicFrame::write(CBrXmlElement* spTree) const
{
    CBrXmlElement* frame = spTree->AddChild("p:graphicFrame");
    CBrXmlElement* nv = frame->AddChild("p:nvGraphicFramePr");
    nv->AddLeaf("p:cNvPr")->Att("id", id)->Att("name", name);
    // The lock keeps readers from grouping the frame with other shapes.
    nv->AddChild("p:cNvGraphicFramePr")->AddLeaf("a:graphicFrameLocks")->Att("noGrp", 1);
    nv->AddLeaf("p:nvPr");
    transform.write(frame, "p:xfrm");
    data.write(frame);
    return frame;
}

} // namespace veldar
