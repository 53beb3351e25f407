/*
 * Writes PresentationML shapes ("p:sp") and their transforms, plus the group properties that open
 * a slide's shape tree. CBrDMLShape::write emits the non-visual properties, including placeholder
 * details, then the shape properties with transform, geometry, fill and line. A text body comes
 * last when one is set. Optional parts are written only when present, in the shape schema's order.
 * writeShapeTreeGroup must be called on a shape tree before any shapes are appended.
 */
#include "office/dml/CBrDMLShape.h"

#include "office/xml/CBrXmlElement.h"

#include <algorithm>

namespace veldar {

// Extents are never negative: a reader refuses the whole part for one.
void CBrDMLTransform::write(CBrXmlElement* parent, std::string_view name) const
{
    CBrXmlElement* xfrm = parent->AddChild(name);
    xfrm->AddLeaf("a:off")->Att("x", x)->Att("y", y);
    // Negative extents are written as 0; offsets are left as they are.
    xfrm->AddLeaf("a:ext")->Att("cx", std::max(cx, 0LL))->Att("cy", std::max(cy, 0LL));
}

// Children in the order of the shape schema.
CBrXmlElement* CBrDMLShape::write(CBrXmlElement* spTree) const
{
    CBrXmlElement* sp = spTree->AddChild("p:sp");
    CBrXmlElement* nv = sp->AddChild("p:nvSpPr");
    nv->AddLeaf("p:cNvPr")->Att("id", id)->Att("name", name);
    CBrXmlElement* cNvSpPr = nv->AddChild("p:cNvSpPr");
    if (textBox) cNvSpPr->Att("txBox", 1);
    // Placeholders are locked against grouping.
    if (placeholder) cNvSpPr->AddLeaf("a:spLocks")->Att("noGrp", 1);
    CBrXmlElement* nvPr = nv->AddChild("p:nvPr");
    if (placeholder) {
        CBrXmlElement* ph = nvPr->AddLeaf("p:ph");
        if (placeholder->type) ph->Att("type", placeholder->type);
        if (placeholder->orient) ph->Att("orient", placeholder->orient);
        if (placeholder->size) ph->Att("sz", placeholder->size);
        // idx is written only when it is 0 or more, so -1 leaves the attribute out.
        if (placeholder->idx >= 0) ph->Att("idx", placeholder->idx);
    }

    CBrXmlElement* spPr = sp->AddChild("p:spPr");
    // Written with the default name "a:xfrm".
    if (transform) transform->write(spPr);
    if (geometry) spPr->AddChild("a:prstGeom")->Att("prst", geometry)->AddLeaf("a:avLst");
    if (noFill) spPr->AddLeaf("a:noFill");
    // No outline is expressed as a line element filled with nothing.
    if (noLine) spPr->AddChild("a:ln")->AddLeaf("a:noFill");
    // The text body is a sibling of "p:spPr" inside "p:sp", after it.
    if (body) body->write(sp, "p:txBody");
    return sp;
}

void writeShapeTreeGroup(CBrXmlElement* spTree)
{
    CBrXmlElement* nv = spTree->AddChild("p:nvGrpSpPr");
    // The tree's own group takes id 1 with an empty name, and the shapes appended after it carry
    // the other ids.
    nv->AddLeaf("p:cNvPr")->Att("id", 1)->Att("name", "");
    nv->AddLeaf("p:cNvGrpSpPr");
    nv->AddLeaf("p:nvPr");
    // An all-zero transform places the children at their own coordinates, with no offset or
    // scaling.
    CBrXmlElement* xfrm = spTree->AddChild("p:grpSpPr")->AddChild("a:xfrm");
    xfrm->AddLeaf("a:off")->Att("x", 0)->Att("y", 0);
    xfrm->AddLeaf("a:ext")->Att("cx", 0)->Att("cy", 0);
    xfrm->AddLeaf("a:chOff")->Att("x", 0)->Att("y", 0);
    xfrm->AddLeaf("a:chExt")->Att("cx", 0)->Att("cy", 0);
}

} // namespace veldar
