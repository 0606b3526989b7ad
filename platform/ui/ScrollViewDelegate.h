#pragma once

#include <QPointF>

namespace ui {

class ScrollView;

// What a scroll view tells its delegate; every method is optional (does nothing here).
class ScrollViewDelegate
{
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView *scrollView) { (void)scrollView; }
    virtual void scrollViewWillBeginDragging(ScrollView *scrollView) { (void)scrollView; }
    // `targetContentOffset` may be changed to choose where the content comes to rest.
    virtual void scrollViewWillEndDragging(ScrollView *scrollView, const QPointF &velocity, QPointF *targetContentOffset)
    {
        (void)scrollView;
        (void)velocity;
        (void)targetContentOffset;
    }
    virtual void scrollViewDidEndDragging(ScrollView *scrollView, bool decelerate)
    {
        (void)scrollView;
        (void)decelerate;
    }
    virtual void scrollViewWillBeginDecelerating(ScrollView *scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndDecelerating(ScrollView *scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndScrollingAnimation(ScrollView *scrollView) { (void)scrollView; }
};

} // namespace ui
