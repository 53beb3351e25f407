#pragma once

#include "office/dml/CBrDMLParagraph.h"

#include <optional>
#include <string>

namespace veldar {

class CBrXmlElement;

/// Offset and extent of a shape, EMU.
struct CBrDMLTransform
{
    long long x = 0, y = 0, cx = 0, cy = 0;

    void write(CBrXmlElement* parent, std::string_view name = "a:xfrm") const;
};

/// The placeholder a shape of a master or layout stands for ("p:ph").
struct CBrDMLPlaceholder
{
    const char* type = nullptr;   ///< "title", "body", "dt" …; null = a content placeholder
    int idx = -1;                 ///< -1 = not written
    const char* size = nullptr;   ///< "half", "quarter"
    const char* orient = nullptr; ///< "vert"
};

/// A shape of a slide, layout or master: a text box or a placeholder with its text.
struct CBrDMLShape
{
    int id = 0;
    std::string name;
    bool textBox = false; ///< a plain text box ("txBox")
    std::optional<CBrDMLPlaceholder> placeholder;
    std::optional<CBrDMLTransform> transform;
    const char* geometry = nullptr; ///< preset geometry, "rect"
    bool noFill = false;            ///< neither filled …
    bool noLine = false;            ///< … nor outlined
    std::optional<CBrDMLTextBody> body;

    /// Appends "p:sp" to a shape tree.
    CBrXmlElement* write(CBrXmlElement* spTree) const;
};

/// Appends the non-visual and shape properties every shape tree starts with (the tree's own
/// group, id 1).
void writeShapeTreeGroup(CBrXmlElement* spTree);

} // namespace veldar
