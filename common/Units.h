#pragma once

#include <cmath>

/// The units and resolutions every layer shares, and the one rounding of a pixel position.
/// Pixels are at the call's resolution (dpi); y grows down.
namespace veldar::units {

/// Resolutions of the engine's work (dots per inch).
inline constexpr float kPageDpi = 300;    ///< text, Office, EPUB and page pictures
inline constexpr float kPictureDpi = 150; ///< pictures saved from the page for the writers
inline constexpr float kHtmlDpi = 120;    ///< HTML pages

inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr int kTwipsPerPoint = 20;
inline constexpr int kEmuPerTwip = 635;
inline constexpr double kEmuPerInch = 914400.0;
inline constexpr int kEmuPerPoint = kEmuPerTwip * kTwipsPerPoint;

/// The farthest a pixel coordinate reaches from the page's origin: about 350 m at 300 dpi, far
/// beyond any page, and near enough to zero that sums and differences of two stay in an int.
inline constexpr float kMaxPixel = 1 << 22;

/// Whole pixels of a fractional length or position, cut toward zero. A damaged file's values
/// beyond kMaxPixel stop there, and one that is no number is 0.
inline int wholePixels(double v)
{
    if (!(v == v)) return 0;
    return static_cast<int>(std::trunc(std::fmax(-kMaxPixel, std::fmin(double(kMaxPixel), v))));
}

/// A pixel coordinate from a fractional one: halves round up, as the extraction has always
/// rounded (std::round would round -0.5 down and change boxes at the page's edge).
inline int roundPixel(float v)
{
    return wholePixels(v + 0.5f);
}
inline int roundPixel(double v)
{
    return wholePixels(v + 0.5);
}

/// Pixels at `dpi` to points.
inline double pixelsToPoints(double pixels, double dpi)
{
    return pixels * kPointsPerInch / dpi;
}

/// Pixels at `dpi` to whole points, rounded to the nearest.
inline int pixelsToPointsRounded(double pixels, double dpi)
{
    return static_cast<int>(pixels * kPointsPerInch / dpi + 0.5);
}

/// Pixels at `dpi` to twips, rounded to the nearest.
inline int pixelsToTwips(double pixels, double dpi)
{
    return static_cast<int>(pixels * kTwipsPerInch / dpi + 0.5);
}

/// Pixels at `dpi` to twips, cut towards zero.
inline int pixelsToTwipsTruncated(double pixels, double dpi)
{
    return static_cast<int>(pixels * kTwipsPerInch / dpi);
}

/// Twips to DrawingML's English Metric Units.
inline long long twipsToEmu(long long twips)
{
    return twips * kEmuPerTwip;
}

} // namespace veldar::units
