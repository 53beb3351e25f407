#pragma once

#include <functional>

namespace veldar {

class CBrXmlElement;
struct CFrameInfo;
struct CLineInfo;

/// The z-order base of a page's floating objects: the n-th object of a page (from 1) gets
/// this plus n as its relative height or z-index.
inline constexpr int kFloatingZBase = 251624960;

/// Appends a run holding the picture of `line` as a drawing anchored to the page at the
/// line's rectangle. The picture must be registered (number and relationship id set).
void writeDrawingRun(CBrXmlElement* paragraph, const CLineInfo& line, int counter);

/// Appends a run holding a VML text box at the frame's rectangle; `writeContent` fills its
/// "w:txbxContent". `withShapetype` adds the text-box shape type (once per page). The box
/// reaches at least to the right edge of a page `pageWidth` twips wide.
void writeTextBoxRun(CBrXmlElement* paragraph, const CFrameInfo& frame, int counter,
                     bool withShapetype, int pageWidth,
                     const std::function<void(CBrXmlElement* content)>& writeContent);

/// Twips in whole points, rounded half away from zero.
int twipsToPoints(int twips);

} // namespace veldar
