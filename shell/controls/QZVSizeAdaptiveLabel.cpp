/*
 * Resizes the label to its text on each setText and then moves it so that the chosen anchor of the
 * previous frame stays where it was.
 */
#include "QZVSizeAdaptiveLabel.h"

#include "shell/categories/ViewGeometry.h"

void QZVSizeAdaptiveLabel::setText(const QString &text)
{
    const QRectF old = frame();
    ui::Label::setText(text);
    sizeToFit();
    // Old frame x 100, width 80, new width 40: the centre stays at 140, so x becomes 120; the
    // right edge stays at 180, so x becomes 140. Left has no branch.
    if (m_alignmentType == QZVSizeAdaptiveAlignmentCenter)
        ViewGeometry::setXCenter(this, old.x() + old.width() * 0.5);
    else if (m_alignmentType == QZVSizeAdaptiveAlignmentRight)
        ViewGeometry::setRight(this, old.x() + old.width());
}

void QZVSizeAdaptiveLabel::setAlignmentType(qint64 type)
{
    m_alignmentType = (type >= QZVSizeAdaptiveAlignmentLeft && type <= QZVSizeAdaptiveAlignmentRight)
        ? type
        : QZVSizeAdaptiveAlignmentLeft;
}
