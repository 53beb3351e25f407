#pragma once

#include "office/pptx/PptxFixedParts.h"

#include <string>

namespace veldar {

class COOXPackage;

/// The fixed slide master has one layout of each standard kind.
inline constexpr int kPptxLayoutCount = 11;

std::string pptxMasterPart();
/// The part name of the layout of `kind` (1 … 11).
std::string pptxLayoutPart(int kind);

/// Adds the slide master and its relationships (the eleven layouts and the theme). Its
/// placeholders are laid out on a slide of `size`. False when a part cannot be written.
bool writePptxSlideMaster(COOXPackage& package, PptxSlideSize size);
/// Adds the eleven layouts ("Title Slide" … "Vertical Title and Text"), each with its
/// relationship to the master. False when a part cannot be written.
bool writePptxSlideLayouts(COOXPackage& package);

} // namespace veldar
