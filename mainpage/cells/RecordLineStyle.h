#pragma once

#include "platform/ui/AttributedString.h"

#include <QList>
#include <QString>

// The two text styles of a record row's figures line: a base style for the whole line and
// a figure style (the number font, larger and coloured) over the numbers' ranges.
struct RecordLineStyle
{
    struct Range {
        int start = 0;
        int length = 0; // 0: nothing to style (the text was not found)
    };

    double baseFontSize;
    qint64 baseColour;
    double figureFontSize;
    qint64 figureColour;

    // The line in the base style with the figure style over each range.
    ui::AttributedString styled(const QString &line, const QList<Range> &figures) const;
    // Where `part` first occurs in `line` (a zero range when it does not).
    static Range firstOccurrence(const QString &line, const QString &part);
};
