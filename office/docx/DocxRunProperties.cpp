/*
 * Writes a text run's properties so that they refer to a generated character style, and repeats
 * the run's colour and any non-default size directly on the run.
 */
#include "office/docx/DocxRunProperties.h"

#include "office/docx/DocxStyles.h"
#include "office/xml/CBrXmlElement.h"

#include <string>

namespace veldar {

// Children follow the order of the run-properties schema.
void writeRunStyle(CBrXmlElement* run, int index, const CTextAttrInfo* attr)
{
    CBrXmlElement* rPr = run->AddChild("w:rPr");
    rPr->AddLeaf("w:rStyle")->Att("w:val", "Character" + std::to_string(index));
    // With no attribute, only the style reference is written.
    if (!attr) return;
    rPr->AddLeaf("w:color")->AttColor("w:val", redFirst(attr->color));
    if (attr->size != kDefaultRunSize) {
        // The plain and complex-script sizes get the same value: for example, 9.96 points gives
        // 20.
        const int size = halfPoints(attr->size);
        rPr->AddLeaf("w:sz")->Att("w:val", size);
        rPr->AddLeaf("w:szCs")->Att("w:val", size);
    }
}

} // namespace veldar
