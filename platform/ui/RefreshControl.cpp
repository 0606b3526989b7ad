/*
 * Keeps a three-state header just above a scroll view's content. The scroll view reports its
 * scrolls and drag ends. Pulling past the header height arms the header, and releasing while armed
 * starts refreshing: the top content inset grows by the header height, so the header stays in
 * view. endRefreshing takes that inset back. attach must come first; without a scroll view neither
 * refresh call does anything.
 */
#include "RefreshControl.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace ui {

RefreshControl::RefreshControl()
    : Control(QRectF(0, -headerHeight, 320, headerHeight))
{
    m_label = new Label;
    m_label->setFont(Font::systemFont(13));
    m_label->setTextColor(QColor(0x77, 0x77, 0x77));
    m_label->setTextAlignment(TextAlignment::Center);
    addSubview(m_label);
    m_spinner = new ActivityIndicatorView(ActivityIndicatorView::Style::Gray);
    addSubview(m_spinner);
    setAutoresizingMask(FlexibleWidth);
}

void RefreshControl::attach(ScrollView *scrollView)
{
    m_scrollView = scrollView;
    setFrame(QRectF(0, -headerHeight, scrollView->bounds().width(), headerHeight));
    // Index 0 puts it behind the scroll view's other subviews.
    scrollView->insertSubviewAtIndex(this, 0);
}

void RefreshControl::setTitle(const QString &title, State state)
{
    m_titles.insert(state, title);
    // A title for the current state shows at once; titles for other states wait for setState.
    if (state == m_state)
        m_label->setText(title);
    setNeedsLayout();
}

void RefreshControl::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    m_label->setText(m_titles.value(state));
    if (state == Refreshing)
        m_spinner->startAnimating();
    else
        m_spinner->stopAnimating();
    setNeedsLayout();
}

void RefreshControl::beginRefreshing()
{
    if (!m_scrollView || m_state == Refreshing)
        return;
    setState(Refreshing);
    EdgeInsets inset = m_scrollView->contentInset();
    inset.top += headerHeight;
    m_scrollView->setContentInset(inset);
    // Scrolling to -inset.top brings the whole header into view; while a finger is on the content
    // the offset is left to the drag.
    if (!m_scrollView->isDragging())
        m_scrollView->setContentOffset(QPointF(m_scrollView->contentOffset().x(), -inset.top), true);
    sendActionsForControlEvents(ValueChanged);
}

void RefreshControl::endRefreshing()
{
    if (!m_scrollView || m_state != Refreshing)
        return;
    setState(Idle);
    EdgeInsets inset = m_scrollView->contentInset();
    inset.top -= headerHeight;
    m_scrollView->setContentInset(inset);
    const QPointF offset = m_scrollView->contentOffset();
    // Scrolls back only when the offset lies above the reduced inset's top, that is, while the
    // header is still showing.
    if (!m_scrollView->isDragging() && offset.y() < -inset.top)
        m_scrollView->setContentOffset(QPointF(offset.x(), -inset.top), true);
}

void RefreshControl::scrollViewDidScroll()
{
    if (!m_scrollView || m_state == Refreshing || !m_scrollView->isDragging())
        return;
    // Example: with no top inset, an offset of -70 is a pull of 70, past the 60-point header, so
    // the state is Pulling; easing back to -50 returns it to Idle.
    const double pulled = -m_scrollView->contentOffset().y() - m_scrollView->contentInset().top;
    setState(pulled > headerHeight ? Pulling : Idle);
}

void RefreshControl::scrollViewWillEndDragging()
{
    if (m_state == Pulling)
        beginRefreshing();
}

void RefreshControl::layoutSubviews()
{
    const QRectF b = bounds();
    const QSizeF text = m_label->sizeThatFits(b.size());
    m_label->setFrame(QRectF((b.width() - text.width()) / 2, (b.height() - text.height()) / 2, text.width(),
                             text.height()));
    // The spinner sits 20 points left of the centred text's left edge.
    m_spinner->setCenter(QPointF(m_label->frame().left() - 20, b.height() / 2));
}

} // namespace ui
