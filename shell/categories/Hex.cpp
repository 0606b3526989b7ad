#include "Hex.h"

#include <algorithm>

namespace Hex {

QColor colorWithHex(qint64 hex)
{
    return colorWithHex(hex, 1.0f);
}

QColor colorWithHex(qint64 hex, float alpha)
{
    // Each channel is masked before it is shifted, and divided in single precision.
    const float red = float((hex & 0xFF0000) >> 16) / 255.0f;
    const float green = float((hex & 0xFF00) >> 8) / 255.0f;
    const float blue = float(hex & 0xFF) / 255.0f;
    return QColor::fromRgbF(red, green, blue, std::clamp(alpha, 0.0f, 1.0f));
}

} // namespace Hex
