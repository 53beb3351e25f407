#pragma once

#include "common/PageRecords.h"

#include <string>
#include <vector>

namespace veldar {

/// A page's invisible text layer (render mode 3, PageContent::invisibleLines) in the place of
/// recognition: a picture that the layer covers (the middle of one of its lines lies inside)
/// was read already, by the program that laid the layer over it, and is not read again unless
/// the user forces it. The layer's lines in the picture then stand for its words, shown in
/// `fontName` (the layer's own fonts have no shapes) at the layer's sizes.
class InvisibleText
{
public:
    /// For outputs that show the words in their pictures: each OCR candidate that `layer`
    /// covers becomes a text block (type 3) holding the layer's lines inside it, relative to
    /// its top-left, and its picture file loses those words (WordEraser); it is no longer a
    /// candidate. With `force` the candidates stay to be recognised and the layer's lines in
    /// them are dropped. The lines used or dropped leave `layer`.
    static void intoPictures(std::vector<TextLine>& layer, std::vector<PictureRegion>& pictures,
                             bool force, const std::string& fontName);

    /// For outputs that show the words with the page's own text: the layer's lines inside the
    /// OCR candidates it covers are appended to `lines` (page pixels) and those pictures are
    /// no longer candidates; with `force` the lines are dropped instead. The lines used or
    /// dropped leave `layer`.
    static void intoLines(std::vector<TextLine>& layer, std::vector<PictureRegion>& pictures,
                          bool force, const std::string& fontName, std::vector<TextLine>& lines);
};

} // namespace veldar
