#pragma once

#include <QString>

#include <cstdint>

namespace veldar {

/// Decimal numbers as the manifest writes them: text that does not parse, or does not fit
/// 32 bits, reads as 0.
inline uint32_t unsignedDecimal(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    return ok ? value : 0;
}

inline int32_t signedDecimal(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace veldar
