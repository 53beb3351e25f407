#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veldar {

class CBrXmlElement;

/// A DrawingML picture: one embedded image by relationship id, stretched over its shape.
/// Word wraps it in "a:graphic" (writeGraphic); slides place it directly (writePicture with
/// the slide prefix).
struct CBrDMLPicture
{
    int id = 0;
    std::string name;
    std::string relId;                ///< relationship of the image in the owning part
    int64_t offsetX = 0, offsetY = 0; ///< EMU
    int64_t extentX = 0, extentY = 0; ///< EMU

    /// Appends "<prefix>:pic" with its non-visual properties, blip fill and shape properties.
    CBrXmlElement* writePicture(CBrXmlElement* parent, std::string_view prefix) const;
    /// Appends "a:graphic" holding the picture as "pic:pic".
    CBrXmlElement* writeGraphic(CBrXmlElement* parent) const;

    /// Appends a blip fill `name` ("pic:blipFill", "a:blipFill") that stretches the image
    /// `relId` over its shape.
    static CBrXmlElement* writeBlipFill(CBrXmlElement* parent, std::string_view name,
                                        const std::string& relId);
};

} // namespace veldar
