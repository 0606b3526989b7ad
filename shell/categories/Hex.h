#pragma once

#include <QColor>

// Colours from 0xRRGGBB integers: bits 16-23 red, 8-15 green, 0-7 blue; higher bits ignored.
namespace Hex {

QColor colorWithHex(qint64 hex);
QColor colorWithHex(qint64 hex, float alpha);

} // namespace Hex
