#pragma once

#include "platform/ui/Label.h"

// A one-line label showing a number followed by a unit, each in its own font and colour.
// When the number changes the label fits its text and keeps its left edge (alignment 0),
// its horizontal centre (1) or its right edge (2).
class QZVUnitLabel : public ui::Label
{
    Q_OBJECT
public:
    // The unit is preceded by `spaceCountForInterval` spaces unless it is empty.
    QZVUnitLabel(const QString &numberText, const QFont &numberTextFont, const QColor &numberTextColor,
                 const QString &unitText, const QFont &unitTextFont, const QColor &unitTextColor,
                 qint64 alignmentType, quint64 spaceCountForInterval);

    QString numberText() const { return m_numberText; }
    void setNumberText(const QString &text);
    QString unitText() const { return m_unitText; }
    qint64 alignmentType() const { return m_alignmentType; }

private:
    QString m_numberText;
    QFont m_numberTextFont;
    QColor m_numberTextColor;
    QString m_unitText;
    QFont m_unitTextFont;
    QColor m_unitTextColor;
    qint64 m_alignmentType = 0;
};
