#pragma once

#include "platform/ui/View.h"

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

private:
    ui::Label *m_timeLabel;
};
