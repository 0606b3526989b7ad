/*
 * Measures text with QFontMetricsF for a single line, or lays it out line by line with QTextLayout
 * for a wrapped size. The attribute-map variant takes the font under fontAttributeName when the
 * value converts to QFont, and a default QFont otherwise.
 */
#include "Size.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <limits>

namespace Size {

QSizeF stringSizeWithFont(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

QSizeF stringSizeWithAttributes(const QString &text, const QVariantMap &attributes)
{
    const QVariant font = attributes.value(QLatin1String(fontAttributeName));
    return stringSizeWithFont(text, font.canConvert<QFont>() ? font.value<QFont>() : QFont());
}

QSizeF stringSizeWithFont(const QString &text, const QFont &font, double constrainedToWidth, LineBreakMode)
{
    if (text.isEmpty())
        return QSizeF(0, 0);

    // Lines break at word boundaries, or inside a word too long for a line, like the
    // phone's line-fragment layout. Hard line breaks start new lines.
    QString laidOut = text;
    // QTextLayout starts a new line at QChar::LineSeparator, so each newline is swapped for it to
    // force the break.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    // A width of zero or less means no limit, and the largest float stands for an unbounded line.
    const double lineWidth = constrainedToWidth > 0 ? constrainedToWidth : std::numeric_limits<float>::max();
    double width = 0;
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        // Each line is placed below the one before it; the width is that of the widest line's text
        // and the height is the sum of the line heights.
        line.setPosition(QPointF(0, height));
        width = std::max(width, double(line.naturalTextWidth()));
        height += line.height();
    }
    layout.endLayout();
    return QSizeF(width, height);
}

} // namespace Size
