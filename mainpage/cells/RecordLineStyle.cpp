/*
 * Builds the styled figures line and finds the ranges in it that take the figure style.
 */
#include "RecordLineStyle.h"

#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"

ui::AttributedString RecordLineStyle::styled(const QString &line, const QList<Range> &figures) const
{
    ui::AttributedString text(line, ShellFonts::textFont(baseFontSize), Hex::colorWithHex(baseColour));
    for (const Range &range : figures) {
        // Zero-length ranges, which firstOccurrence returns for a part that is missing, are
        // skipped.
        if (range.length <= 0)
            continue;
        text.setFont(ShellFonts::numberFont(figureFontSize), range.start, range.length);
        text.setColor(Hex::colorWithHex(figureColour), range.start, range.length);
    }
    return text;
}

RecordLineStyle::Range RecordLineStyle::firstOccurrence(const QString &line, const QString &part)
{
    // An empty part counts as not found, so it never yields a range at 0. For example "weight 65.2
    // kg" and "65.2" give {7, 4}.
    const qsizetype at = part.isEmpty() ? -1 : line.indexOf(part);
    return at < 0 ? Range{} : Range{int(at), int(part.size())};
}
