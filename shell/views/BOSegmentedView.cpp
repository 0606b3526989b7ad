/*
 * Lays out one tappable control per title, each with a centred label and, from the second on, a
 * separator image at its left edge, plus an indicator bar along the bottom. A touch-down calls
 * itemTap, which selects through setSelectedSegmentIndex and then tells the delegate. Calling
 * setSelectedSegmentIndex directly highlights the label and slides the bar but sends no callback.
 */
#include "BOSegmentedView.h"

#include "BOSegmentedViewDelegate.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

BOSegmentedView::BOSegmentedView(const QRectF &frame, const QStringList &titles, const QFont &titleFont,
                                 const QColor &titleNormalColor, const QColor &titleSelectedColor,
                                 double titleLabelVerOffset, const QColor &indicatorBarColor,
                                 const QColor &backgroundColor, const ui::Image &segmentSeparatorImage,
                                 double cornerRadius)
    : ui::View(frame)
    , m_countOfSegments(quint64(titles.size()))
{
    setBackgroundColor(backgroundColor);
    setCornerRadius(cornerRadius);
    // Each segment gets an equal share of the width: 300 wide with 3 titles gives 100 each; with
    // no titles the bar spans the whole width.
    const double w = titles.isEmpty() ? frame.width() : frame.width() / double(titles.size());
    const double h = frame.height();
    for (qsizetype i = 0; i < titles.size(); ++i) {
        // Segments start at the origin of the frame given, as the view has always placed them.
        auto *segment = new ui::Control(QRectF(frame.x() + double(i) * w, frame.y(), w, h));
        segment->setBackgroundColor(QColor());
        // The tag holds the segment's index.
        segment->setTag(i);
        addSubview(segment);
        auto *label = new ui::Label;
        label->setBackgroundColor(QColor());
        label->setFont(titleFont);
        label->setTextColor(titleNormalColor);
        label->setHighlightedTextColor(titleSelectedColor);
        label->setText(titles.at(i));
        label->sizeToFit();
        label->setCenter(segment->bounds().center() + QPointF(0, titleLabelVerOffset));
        segment->addSubview(label);
        m_titleLabels << label;
        if (i > 0) {
            auto *separator = new ui::ImageView(segmentSeparatorImage);
            // The separator is centred on the segment's x 0, so it straddles the boundary with the
            // previous segment.
            separator->setCenter(QPointF(0, h / 2));
            segment->addSubview(separator);
        }
        segment->addTarget(ui::TouchDown, [this, i] { itemTap(quint64(i)); }, this);
    }
    // The bar is 3 high, sits at the bottom and is one segment wide.
    m_indicatorBar = new ui::View(QRectF(0, h - 3.0, w, 3.0));
    m_indicatorBar->setBackgroundColor(indicatorBarColor);
    addSubview(m_indicatorBar);
    m_selectedSegmentIndex = 1; // so that selecting 0 takes effect
    setSelectedSegmentIndex(0);
}

void BOSegmentedView::setSelectedSegmentIndex(quint64 index)
{
    // An unchanged or out-of-range index does nothing.
    if (index == m_selectedSegmentIndex || index >= quint64(m_titleLabels.size()))
        return;
    if (m_selectedSegmentIndex < quint64(m_titleLabels.size()))
        m_titleLabels.at(qsizetype(m_selectedSegmentIndex))->setHighlighted(false);
    m_titleLabels.at(qsizetype(index))->setHighlighted(true);
    m_selectedSegmentIndex = index;
    indicatorBarMoveAnimation();
}

void BOSegmentedView::indicatorBarMoveAnimation()
{
    ui::Label *label = m_titleLabels.at(qsizetype(m_selectedSegmentIndex));
    // The label lives inside its segment control, so its centre is converted into this view's
    // coordinates before the bar is moved.
    const double x = label->convertPointToView(label->bounds().center(), this).x();
    ui::View *bar = m_indicatorBar;
    // Only the bar and the target x are captured, so the animation block does not refer to this.
    ui::Animation::animate(0.25, [bar, x] { bar->setCenter(QPointF(x, bar->center().y())); });
}

void BOSegmentedView::itemTap(quint64 index)
{
    // Tapping the selected segment again sends nothing.
    if (index == m_selectedSegmentIndex)
        return;
    setSelectedSegmentIndex(index);
    if (m_delegate)
        m_delegate->segmentedView(this, index);
}
