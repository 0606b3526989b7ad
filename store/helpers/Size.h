#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

// Measuring texts for layout, in layout points. The font is the only text attribute.
namespace Size {

// The line-break modes of the phone's text layout. The measuring wraps lines at word
// boundaries (or inside a word that does not fit) whatever the mode.
enum class LineBreakMode {
    ByWordWrapping = 0,
    ByCharWrapping,
    ByClipping,
    ByTruncatingHead,
    ByTruncatingTail,
    ByTruncatingMiddle,
};

// Key of the font (a QFont) in an attribute map.
inline constexpr const char *fontAttributeName = "NSFont";

// The size of the text laid out on one line.
QSizeF stringSizeWithFont(const QString &text, const QFont &font);

// The one-line size with the attributes' font (the default font when none is given).
QSizeF stringSizeWithAttributes(const QString &text, const QVariantMap &attributes);

// The bounding size of the text wrapped within `width`, height unlimited; (0, 0) for an
// empty text. Not rounded.
QSizeF stringSizeWithFont(const QString &text, const QFont &font, double constrainedToWidth,
                          LineBreakMode lineBreakMode);

} // namespace Size
