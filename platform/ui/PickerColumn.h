#pragma once

#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <functional>

namespace ui {

class PickerView;

// One wheel of a picker: a scroll view of rows that always comes to rest with a row in the
// middle, which it then reports as chosen. It draws its own row titles.
class PickerColumn : public ScrollView, private ScrollViewDelegate
{
    Q_OBJECT
public:
    PickerColumn(PickerView *picker, qint64 component);

    void reload(double rowHeight);
    qint64 numberOfRows() const { return m_rows; }
    double rowHeight() const { return m_rowHeight; }
    qint64 selectedRow() const { return m_selectedRow; }
    // Turns the wheel to a row (the picker is not told: the caller chose it).
    void selectRow(qint64 row, bool animated);
    // The row in the middle at the current offset.
    qint64 rowAtCentre() const;

protected:
    QPointF restingOffset(const QPointF &current, const QPointF &velocity) const override;
    void tapped(const QPointF &point) override;
    void wheelEvent(QWheelEvent *event) override;
    void drawRect(QPainter &painter, const QRectF &rect) override;
    void boundsDidChange(const QRectF &oldBounds) override;

private:
    double inset() const;
    double offsetForRow(qint64 row) const;
    void settle();
    void scrollViewDidEndDragging(ScrollView *scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(ScrollView *scrollView) override;
    void scrollViewDidEndScrollingAnimation(ScrollView *scrollView) override;

    PickerView *m_picker;
    qint64 m_component;
    qint64 m_rows = 0;
    double m_rowHeight = 32;
    qint64 m_selectedRow = 0;
    bool m_userTurn = false;
};

} // namespace ui
