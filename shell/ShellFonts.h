#pragma once

#include <QFont>

// The application's two fonts at a size: the text font and the number font. (The shared
// helpers will offer the same through BOAssistor; screens of this layer use this.)
namespace ShellFonts {

QFont textFont(double size);
QFont numberFont(double size);

} // namespace ShellFonts
