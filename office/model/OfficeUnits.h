#pragma once

namespace veldar {

/// Twips to DrawingML's English Metric Units.
inline constexpr int kEmuPerTwip = 635;
/// Points to EMU.
inline constexpr int kEmuPerPoint = 12700;

inline long long twipsToEmu(long long twips)
{
    return twips * kEmuPerTwip;
}

} // namespace veldar
