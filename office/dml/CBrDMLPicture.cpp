/*
 * Writes a DrawingML picture element: non-visual properties, a blip fill that stretches the image
 * named by relId, and a rectangular shape at the given offset and extent. writeGraphic wraps that
 * picture in "a:graphic"/"a:graphicData" with the "pic" prefix. writePicture can also be called
 * directly with another prefix.
 */
#include "office/dml/CBrDMLPicture.h"

#include "office/xml/CBrXmlElement.h"
#include "office/xml/XmlNamespaces.h"

namespace veldar {

namespace {

// Joins a namespace prefix and a local name, e.g. "p" and "pic" give "p:pic".
std::string qualified(std::string_view prefix, std::string_view name)
{
    return std::string(prefix) + ":" + std::string(name);
}

} // namespace

CBrXmlElement* CBrDMLPicture::writePicture(CBrXmlElement* parent, std::string_view prefix) const
{
    CBrXmlElement* pic = parent->AddChild(qualified(prefix, "pic"));
    // Only the "pic" prefix declares its namespace here. Any other prefix must already be declared
    // by the enclosing part.
    if (prefix == "pic") pic->AddNamespace("xmlns:pic");

    CBrXmlElement* nv = pic->AddChild(qualified(prefix, "nvPicPr"));
    nv->AddLeaf(qualified(prefix, "cNvPr"))->Att("id", id)->Att("name", name);
    nv->AddChild(qualified(prefix, "cNvPicPr"))
        ->AddLeaf("a:picLocks")
        ->Att("noChangeAspect", 1)
        ->Att("noChangeArrowheads", 1);

    CBrXmlElement* fill = pic->AddChild(qualified(prefix, "blipFill"));
    // relId must name an image relationship of the part this element ends up in.
    fill->AddLeaf("a:blip")->Att("r:embed", relId);
    // An empty source rectangle crops nothing, and fillRect stretches the whole image over the
    // shape.
    fill->AddLeaf("a:srcRect");
    fill->AddChild("a:stretch")->AddLeaf("a:fillRect");

    CBrXmlElement* sp = pic->AddChild(qualified(prefix, "spPr"))->Att("bwMode", "auto");
    CBrXmlElement* xfrm = sp->AddChild("a:xfrm");
    // The EMU values are cast to long long for the attribute writer.
    xfrm->AddLeaf("a:off")
        ->Att("x", static_cast<long long>(offsetX))
        ->Att("y", static_cast<long long>(offsetY));
    xfrm->AddLeaf("a:ext")
        ->Att("cx", static_cast<long long>(extentX))
        ->Att("cy", static_cast<long long>(extentY));
    sp->AddChild("a:prstGeom")->Att("prst", "rect")->AddLeaf("a:avLst");
    return pic;
}

CBrXmlElement* CBrDMLPicture::writeGraphic(CBrXmlElement* parent) const
{
    // Declares the "a" namespace on "a:graphic", since its children use that prefix.
    CBrXmlElement* graphic = parent->AddChild("a:graphic")->AddNamespace("xmlns:a");
    CBrXmlElement* data =
        graphic->AddChild("a:graphicData")->Att("uri", std::string(kPictureNamespace));
    writePicture(data, "pic");
    return graphic;
}

} // namespace veldar
