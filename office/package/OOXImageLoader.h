#pragma once

#include "common/EncodedPicture.h"
#include "layoutmodel/COOXImage.h"

#include <QString>

#include <memory>

namespace veldar {

/// Pictures with more bits than this (width × height × bits per pixel) are decoded smaller
/// and encoded again before they are stored.
inline constexpr long long kMaxStoredPictureBits = 2000000;
/// The shorter side of a reduced picture is brought to at least this many pixels.
inline constexpr int kReducedPictureSide = 800;
/// JPEG quality of reduced pictures.
inline constexpr int kReducedPictureQuality = 80;

/// Takes a JPEG picture into a new image record (kind JPEG, the picture's name as source
/// name). Large pictures are reduced (see above); smaller ones keep their bytes unchanged.
/// Null when the bytes are not a JPEG.
std::unique_ptr<COOXImage> LoadOOXImage(const EncodedPicture& picture);

/// The DCT scale, in eighths, that LoadOOXImage decodes a large picture at: the smallest n
/// from 1 to 16 with n/8 ≥ max(800 / width, 800 / height); 16 when none is enough.
int reductionEighths(int width, int height);

} // namespace veldar
