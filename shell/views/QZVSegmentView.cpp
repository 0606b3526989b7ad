/*
 * Builds a bordered, clipped view: first a tint-coloured indicator block, then one tappable label
 * per title, then one separator line between each pair of labels. Frames are set only in
 * layoutSubviews, which splits the bounds evenly and reapplies the selection so the block moves to
 * the selected label. A tap goes to titleLabelTap, which either reports a repeat tap on the
 * current segment or selects the new one and reports the change.
 */
#include "QZVSegmentView.h"

#include "QZVSegmentViewDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

QZVSegmentView::QZVSegmentView(const QRectF &frame, const QColor &backgroundColor, const QStringList &titles,
                               const QFont &titleFont, const QColor &titleColor, const QColor &titleHighlightedColor,
                               const QColor &tintColor, double borderWidth, double cornerRadius,
                               bool touchCurrentSegmentEnable)
    : ui::View(frame)
    , m_touchCurrentSegmentEnable(touchCurrentSegmentEnable)
{
    setBackgroundColor(backgroundColor);
    setCornerRadius(cornerRadius);
    setBorderColor(tintColor);
    setBorderWidth(borderWidth);
    setClipsToBounds(true);

    // Added before the labels, so it is drawn behind them.
    m_indicatorBar = new ui::View;
    m_indicatorBar->setBackgroundColor(tintColor);
    addSubview(m_indicatorBar);

    for (const QString &title : titles) {
        auto *label = new ui::Label;
        label->setBackgroundColor(QColor());
        label->setFont(titleFont);
        label->setTextColor(titleColor);
        label->setHighlightedTextColor(titleHighlightedColor);
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setText(title);
        label->sizeToFit();
        label->setUserInteractionEnabled(true);
        // The closure captures the label itself, and titleLabelTap finds its index from it.
        label->addGestureRecognizer(new ui::TapGestureRecognizer([this, label] { titleLabelTap(label); }));
        addSubview(label);
        m_titleLabels << label;
    }
    for (qsizetype i = 1; i < titles.size(); ++i) {
        auto *line = new ui::View;
        line->setBackgroundColor(tintColor);
        addSubview(line);
        m_separatorLines << line;
    }
}

void QZVSegmentView::layoutSubviews()
{
    const qsizetype n = m_titleLabels.size();
    if (n == 0)
        return;
    const QRectF b = bounds();
    // Equal segments: 300 wide with 3 titles gives 100 each.
    const double s = b.width() / double(n);
    m_indicatorBar->setFrame(QRectF(b.x(), b.y(), s, b.height()));
    for (qsizetype i = 0; i < n; ++i) {
        m_titleLabels.at(i)->setFrame(QRectF(b.x() + double(i) * s, b.y(), s, b.height()));
        if (i < m_separatorLines.size())
            m_separatorLines.at(i)->setFrame(
                QRectF(b.x() + double(i + 1) * s - borderWidth() / 2, 0, borderWidth(), b.height()));
    }
    // Apply the selection again: an index no segment has makes the setter take effect.
    const quint64 selected = m_selectedSegmentIndex;
    m_selectedSegmentIndex = quint64(n) + 1;
    setSelectedSegmentIndex(selected);
}

void QZVSegmentView::setSelectedSegmentIndex(quint64 index)
{
    const quint64 n = quint64(m_titleLabels.size());
    if (index == m_selectedSegmentIndex || index >= n)
        return;
    if (m_selectedSegmentIndex < n)
        m_titleLabels.at(qsizetype(m_selectedSegmentIndex))->setHighlighted(false);
    ui::Label *label = m_titleLabels.at(qsizetype(index));
    label->setHighlighted(true);
    // The block and each label have the same size, so centring the block on a label covers that
    // segment.
    m_indicatorBar->setCenter(label->center());
    m_selectedSegmentIndex = index;
}

void QZVSegmentView::titleLabelTap(ui::Label *label)
{
    // A label not in this view gives -1 and is ignored.
    const qsizetype k = m_titleLabels.indexOf(label);
    if (k < 0)
        return;
    if (quint64(k) == m_selectedSegmentIndex) {
        if (m_touchCurrentSegmentEnable && m_delegate)
            m_delegate->segmentedViewSelectedCurrentSegment(this, quint64(k));
        return;
    }
    setSelectedSegmentIndex(quint64(k));
    if (m_delegate)
        m_delegate->segmentedViewValueChanged(this, quint64(k));
}
