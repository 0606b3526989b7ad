#pragma once

#include "platform/ui/Image.h"

#include <QString>

// The application's pictures that are not files: icons drawn from the bundled Font Awesome
// icon font (SIL Open Font License) and simple vector cards, all from one table of image
// name to glyph, colour and size. A name ending in "H" that is not in the table is the
// highlighted form of the name without it: the accent colour for icons, a darker colour for
// cards. Unknown names give a null image.
namespace IconFont {

ui::Image imageNamed(const QString &name);
// The family name of the icon font; empty when it could not be loaded.
QString family();

} // namespace IconFont
