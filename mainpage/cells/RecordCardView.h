#pragma once

#include "platform/ui/View.h"

struct QZVMainPageRecordedInfo;

namespace ui {
class Label;
}

// The white rounded card behind a record row, inset from the row's edges, with the
// record's clock time in its top-left corner.
class RecordCardView : public ui::View
{
    Q_OBJECT
public:
    RecordCardView();

    ui::Label *timeLabel() const { return m_timeLabel; }
    // Fills the row's content view, less the card's margins.
    void placeInRow(const QRectF &rowBounds);

    static constexpr double contentLeft = 64; // where the texts of a card begin

    // The record's start on its own day: the store keeps only the clock time, so its start
    // is put on the record's day, where a duration after it ends at the right clock time
    // also on a summer-time change day.
    static qint64 startOnRecordDay(const QZVMainPageRecordedInfo &record);
    // "HH:mm" of the start and of the moment `minutes` later.
    static QString clockTime(const QZVMainPageRecordedInfo &record, qint64 minutesLater = 0);

private:
    ui::Label *m_timeLabel;
};
