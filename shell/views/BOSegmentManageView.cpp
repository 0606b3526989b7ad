/*
 * Builds a container with a segmented view centred at the top and a paged scroll view below it,
 * holding one page per segment side by side. It registers itself as the segmented view's delegate,
 * so a segment tap reaches segmentedView(), which stores the index, scrolls to that page and
 * passes the event to its own delegate. The scroll view's subview order is the page order, and
 * setContainedView, setIndexOfShowedView and showedView all index pages through it.
 */
#include "BOSegmentManageView.h"

#include "BOSegmentManageViewDelegate.h"
#include "BOSegmentedView.h"
#include "platform/ui/ScrollView.h"

BOSegmentManageView::BOSegmentManageView(BOSegmentedView *segmentedView, const QList<ui::View *> &containViews,
                                         const QSizeF &superviewSize, bool isScrollToSwitchView)
    : m_segmentedView(segmentedView)
    , m_isScrollToSwitchView(isScrollToSwitchView)
{
    setBackgroundColor(QColor());
    setFrame(QRectF(QPointF(0, 0), superviewSize));
    segmentedView->setDelegate(this);
    const QSizeF segmentSize = segmentedView->frame().size();
    // Centres the segmented view horizontally: a width of 200 in a 375-wide superview gives x
    // 87.5.
    segmentedView->setFrame(QRectF(QPointF((superviewSize.width() - segmentSize.width()) / 2, 0), segmentSize));
    addSubview(segmentedView);

    // The scroll view starts at the segmented view's bottom edge and takes the remaining height.
    m_scrollView = new ui::ScrollView(QRectF(0, segmentedView->frame().bottom(), superviewSize.width(),
                                             superviewSize.height() - segmentSize.height()));
    m_scrollView->setBackgroundColor(QColor());
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setScrollEnabled(true);
    m_scrollView->setBounces(false);
    m_scrollView->setAutoresizesSubviews(true);
    m_scrollView->setAutoresizingMask(ui::FlexibleTopMargin);
    addSubview(m_scrollView);

    const quint64 count = segmentedView->countOfSegments();
    for (quint64 i = 0; i < count; ++i) {
        // A missing or null entry gets a clear placeholder, so every segment has a page and the
        // subview indices stay aligned with segment indices.
        ui::View *page = i < quint64(containViews.size()) ? containViews.at(qsizetype(i)) : nullptr;
        if (!page) {
            page = new ui::View;
            page->setBackgroundColor(QColor());
        }
        // pageFrame reads the scroll view's bounds, so it works only once m_scrollView exists.
        page->setFrame(pageFrame(i));
        m_scrollView->addSubview(page);
    }
    const QSizeF page = m_scrollView->bounds().size();
    // The content is one page wide per segment: 3 segments on a 375-wide page give 1125.
    m_scrollView->setContentSize(QSizeF(page.width() * double(count), page.height()));
    m_scrollView->setContentOffset(QPointF(0, 0));
}

QRectF BOSegmentManageView::pageFrame(quint64 index) const
{
    const QSizeF page = m_scrollView->bounds().size();
    return QRectF(QPointF(page.width() * double(index), 0), page);
}

void BOSegmentManageView::setContainedView(ui::View *view, quint64 atIndex)
{
    if (!view || atIndex >= quint64(m_scrollView->subviews().size()))
        return;
    // The page is found by subview position, and the new view takes over its frame so it lands in
    // the same slot.
    ui::View *old = m_scrollView->subviews().at(qsizetype(atIndex));
    view->setFrame(old->frame());
    old->removeFromSuperview();
    old->deleteLater();
    // Inserting at the same index keeps subview order equal to segment order.
    m_scrollView->insertSubviewAtIndex(view, int(atIndex));
}

void BOSegmentManageView::showContainedViewAtIndex(quint64 index, bool animated)
{
    if (index >= m_segmentedView->countOfSegments())
        return;
    m_segmentedView->setSelectedSegmentIndex(index);
    m_scrollView->setContentOffset(QPointF(m_scrollView->bounds().width() * double(index), 0), animated);
}

void BOSegmentManageView::setIndexOfShowedView(quint64 index)
{
    // The same index or one with no page is ignored, so no scroll happens.
    if (index == m_indexOfShowedView || index >= quint64(m_scrollView->subviews().size()))
        return;
    m_indexOfShowedView = index;
    showContainedViewAtIndex(index, false);
}

ui::View *BOSegmentManageView::showedView() const
{
    const QList<ui::View *> &pages = m_scrollView->subviews();
    return m_indexOfShowedView < quint64(pages.size()) ? pages.at(qsizetype(m_indexOfShowedView)) : nullptr;
}

void BOSegmentManageView::segmentedView(BOSegmentedView *segmentedView, quint64 valueChanged)
{
    Q_UNUSED(segmentedView);
    // Unlike showContainedViewAtIndex, this path records the index; whether the scroll animates
    // depends on m_isScrollToSwitchView.
    m_indexOfShowedView = valueChanged;
    m_scrollView->setContentOffset(QPointF(m_scrollView->bounds().width() * double(valueChanged), 0),
                                   m_isScrollToSwitchView);
    if (m_delegate)
        m_delegate->segmentManageView(this, showedView(), valueChanged);
}
