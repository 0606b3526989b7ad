#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <QFont>
#include <QStringList>

class BOSegmentedViewDelegate;

namespace ui {
class Label;
}

// A row of equal-width title segments with a 3-point indicator bar that slides under the
// selected one.
class BOSegmentedView : public ui::View
{
    Q_OBJECT
public:
    BOSegmentedView(const QRectF &frame, const QStringList &titles, const QFont &titleFont,
                    const QColor &titleNormalColor, const QColor &titleSelectedColor, double titleLabelVerOffset,
                    const QColor &indicatorBarColor, const QColor &backgroundColor,
                    const ui::Image &segmentSeparatorImage, double cornerRadius);

    quint64 countOfSegments() const { return m_countOfSegments; }
    quint64 selectedSegmentIndex() const { return m_selectedSegmentIndex; }
    // Selects without telling the delegate; an index out of range is ignored.
    void setSelectedSegmentIndex(quint64 index);
    BOSegmentedViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(BOSegmentedViewDelegate *delegate) { m_delegate = delegate; }
    const QList<ui::Label *> &titleLabels() const { return m_titleLabels; }
    ui::View *indicatorBar() const { return m_indicatorBar; }

    // Slides the bar under the selected label.
    void indicatorBarMoveAnimation();
    // The touch-down on a segment.
    void itemTap(quint64 index);

private:
    quint64 m_countOfSegments = 0;
    quint64 m_selectedSegmentIndex = 0;
    BOSegmentedViewDelegate *m_delegate = nullptr;
    QList<ui::Label *> m_titleLabels;
    ui::View *m_indicatorBar = nullptr;
};
