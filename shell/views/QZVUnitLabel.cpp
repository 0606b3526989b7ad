/*
 * A label whose text is the number followed by the unit, each styled separately, refitted around a
 * fixed edge or centre on each new number.
 */
#include "QZVUnitLabel.h"

QZVUnitLabel::QZVUnitLabel(const QString &numberText, const QFont &numberTextFont, const QColor &numberTextColor,
                           const QString &unitText, const QFont &unitTextFont, const QColor &unitTextColor,
                           qint64 alignmentType, quint64 spaceCountForInterval)
    : m_numberTextFont(numberTextFont)
    , m_numberTextColor(numberTextColor)
    , m_unitTextFont(unitTextFont)
    , m_unitTextColor(unitTextColor)
    , m_alignmentType(alignmentType >= 0 && alignmentType <= 2 ? alignmentType : 0)
{
    setBackgroundColor(QColor());
    if (!unitText.isEmpty())
        m_unitText = QString(qsizetype(spaceCountForInterval), QLatin1Char(' ')) + unitText;
    // This first call refits the label against whatever frame it has at construction.
    setNumberText(numberText);
}

void QZVUnitLabel::setNumberText(const QString &text)
{
    m_numberText = text;
    const QRectF old = frame();
    // The whole string starts in the unit's font and colour. The number's leading range is then
    // restyled, so the unit text carries its spaces.
    ui::AttributedString attributed(m_numberText + m_unitText, m_unitTextFont, m_unitTextColor);
    attributed.setFont(m_numberTextFont, 0, int(m_numberText.size()));
    attributed.setColor(m_numberTextColor, 0, int(m_numberText.size()));
    setAttributedText(attributed);
    sizeToFit();
    const QSizeF size = frame().size();
    double left = old.left();
    if (m_alignmentType == 1)
        left = old.left() + old.width() / 2 - size.width() / 2;
    else if (m_alignmentType == 2)
        left = old.left() + old.width() - size.width();
    // The top stays and the left edge moves by alignment. For an old frame at left 10, width 100,
    // and a fitted width of 40, centring gives 10+50-20 = 40 and right alignment gives 10+100-40 =
    // 70.
    setFrame(QRectF(QPointF(left, old.top()), size));
}
