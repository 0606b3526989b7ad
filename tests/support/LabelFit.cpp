/*
 * Measures a label's text with the fonts of its formatted runs and reports, as a message, where it
 * exceeds the label's frame, and reports pairs of views whose window frames come closer than a
 * clearance. overflow takes one path for a one-line label, summing run widths through oneLine, and
 * another for several lines, laying the text out with word wrap at the frame's width, counting
 * lines and adding their heights. Both paths allow half a point of tolerance. crowding puts each
 * view into window coordinates with windowFrame and compares every pair once.
 */
#include "LabelFit.h"

#include "platform/ui/Label.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

namespace LabelFit {

namespace {

// A measure may exceed the frame by up to this much and still fit: width 100.4 in a frame 100 wide
// passes, 100.6 fails.
constexpr double tolerance = 0.5;

// The width of the text on one line and its tallest font, run by run.
QSizeF oneLine(const ui::Label &label)
{
    // Height starts from the label's own font, so a line never counts as lower than that font even
    // when every run uses a smaller one.
    double width = 0, height = QFontMetricsF(label.font()).height();
    const QString text = label.text();
    for (const QTextLayout::FormatRange &range : label.attributedText().formatRanges(label.font(), label.textColor())) {
        const QFontMetricsF metrics(range.format.font());
        // Each run's slice is measured with its own font, so a bold or larger run widens the sum
        // by its own advance.
        width += metrics.horizontalAdvance(text.mid(range.start, range.length));
        height = std::max(height, metrics.height());
    }
    return {width, height};
}

} // namespace

QString overflow(const ui::Label &label)
{
    const QRectF frame = label.frame();
    const QString text = label.text();
    // Empty text always fits, before anything is measured.
    if (text.isEmpty())
        return {};
    const auto describe = [&](const QString &what) {
        return QStringLiteral("\"%1\" in %2 x %3: %4").arg(text).arg(frame.width()).arg(frame.height()).arg(what);
    };
    // Width is checked before height, so only the first excess is reported.
    if (label.numberOfLines() == 1) {
        const QSizeF size = oneLine(label);
        if (size.width() > frame.width() + tolerance)
            return describe(QStringLiteral("%1 wide").arg(size.width()));
        if (size.height() > frame.height() + tolerance)
            return describe(QStringLiteral("%1 high").arg(size.height()));
        return {};
    }
    // Several lines: broken between words only, each within the width, all within the height.
    QTextLayout layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), label.font());
    layout.setFormats(label.attributedText().formatRanges(label.font(), label.textColor()));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(frame.width());
        // Word wrap never breaks inside a word, so a single word wider than the frame leaves its
        // line wider than the set width.
        if (line.naturalTextWidth() > frame.width() + tolerance)
            return describe(QStringLiteral("a line %1 wide").arg(line.naturalTextWidth()));
        height += line.height();
        ++lines;
    }
    layout.endLayout();
    // A limit of 0 allows any number of lines; with a limit of 2, three laid-out lines are
    // reported.
    if (label.numberOfLines() > 0 && lines > label.numberOfLines())
        return describe(QStringLiteral("%1 lines").arg(lines));
    if (height > frame.height() + tolerance)
        return describe(QStringLiteral("%1 high").arg(height));
    return {};
}

QRectF windowFrame(const ui::View &view)
{
    return view.convertRectToView(view.bounds(), nullptr);
}

QString crowding(const QList<const ui::View *> &views, double clearance)
{
    QString found;
    for (qsizetype i = 0; i < views.size(); ++i) {
        for (qsizetype j = i + 1; j < views.size(); ++j) {
            const QRectF a = windowFrame(*views.at(i));
            const QRectF b = windowFrame(*views.at(j));
            // The largest of the four gaps is positive when the frames are apart on some axis and
            // zero or less when they touch or overlap; a right edge at 100 and a left edge at 108
            // give 8.
            const double apart = std::max({b.left() - a.right(), a.left() - b.right(), b.top() - a.bottom(), a.top() - b.bottom()});
            // The 0.01 slack lets a gap equal to the clearance pass despite rounding.
            if (apart < clearance - 0.01) {
                const auto name = [](const ui::View *view) {
                    if (auto *label = qobject_cast<const ui::Label *>(view))
                        return QStringLiteral("\"%1\"").arg(label->text());
                    return QString::fromLatin1(view->metaObject()->className());
                };
                // Each pair ends with "; ", so the result stays empty only when no pair is too
                // close.
                found += QStringLiteral("%1 and %2 are %3 apart; ").arg(name(views.at(i)), name(views.at(j))).arg(apart);
            }
        }
    }
    return found;
}

} // namespace LabelFit
