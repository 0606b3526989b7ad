#pragma once

#include "platform/Scheduler.h"
#include "platform/ui/AnimationCurve.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/View.h"

#include <QList>
#include <QPointer>

namespace ui {

class RefreshControl;
class ScrollViewDelegate;

// The phone's scroll view. The content offset is the bounds' origin, so subviews move as
// it changes. A drag moves the content (with a rubber band past the edges when bouncing),
// and on release the content decelerates, snaps to a page when paging, or springs back
// inside the edges; all motion runs on the platform scheduler, frame by frame, and ends at
// its exact time, so tests step through it. The mouse wheel scrolls too (a page at a time
// when paging). Content that shrinks under the offset brings the offset back to its new
// end (or its top where it all fits), unless a finger holds it: then the release does.
class ScrollView : public View
{
    Q_OBJECT
public:
    explicit ScrollView(const QRectF &frame = QRectF());
    ~ScrollView() override;

    QPointF contentOffset() const { return bounds().topLeft(); }
    // Moves the content at once (stopping any motion) or, animated, over 0.3 s.
    void setContentOffset(const QPointF &offset);
    void setContentOffset(const QPointF &offset, bool animated);
    QSizeF contentSize() const { return m_contentSize; }
    // A smaller size may move the offset back within the content (telling the delegate).
    void setContentSize(const QSizeF &size);
    EdgeInsets contentInset() const { return m_contentInset; }
    void setContentInset(const EdgeInsets &inset);
    void scrollRectToVisible(const QRectF &rect, bool animated);

    bool pagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool value) { m_alwaysBounceVertical = value; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool value) { m_alwaysBounceHorizontal = value; }
    bool scrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    // Kept for the screens that set them; no indicators are drawn.
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontalIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontalIndicator = shows; }
    bool showsVerticalScrollIndicator() const { return m_showsVerticalIndicator; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVerticalIndicator = shows; }

    ScrollViewDelegate *delegate() const { return m_delegate; }
    // Not owned; the delegate's owner clears it before the delegate goes away.
    void setDelegate(ScrollViewDelegate *delegate) { m_delegate = delegate; }

    bool isTracking() const { return m_tracking; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_motionKind == Motion::Deceleration; }

    // The pull-to-refresh header, owned by the scroll view once set.
    RefreshControl *refreshControl() const { return m_refreshControl; }
    void setRefreshControl(RefreshControl *control);

    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;
    bool canScrollAlong(Qt::Orientation orientation) const;

    // A drag that began on a view inside (a control, or a scroll view that cannot scroll
    // that way) is handed to the nearest enclosing scroll view that can follow it; the
    // view then forwards the rest of the drag here. Positions are global.
    static ScrollView *takeOverDrag(View *from, const QPointF &pressGlobal, const QPointF &nowGlobal);
    void dragMoved(const QPointF &global);
    void dragEnded(const QPointF &global);

protected:
    // Where content released with `velocity` (points a second, of the offset) comes to
    // rest, given where it would coast to; paging snaps to a page here.
    virtual QPointF restingOffset(const QPointF &current, const QPointF &velocity) const;
    // The content offset changed; tells the refresh control and the delegate.
    virtual void contentOffsetDidChange();
    // A touch that went down and up without dragging, in bounds coordinates.
    virtual void tapped(const QPointF &point) { Q_UNUSED(point); }

    void boundsDidChange(const QRectF &oldBounds) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    enum class Motion { None, Deceleration, Animation };
    struct Sample {
        double time;
        QPointF global;
    };

    void beginDrag(const QPointF &pressGlobal);
    void startMotion(const QPointF &target, double duration, AnimationCurve curve, Motion kind);
    void stopMotion();
    void onMotionFrame();
    void finishMotion();
    void keepOffsetWithinContent();
    QPointF clampedOffset(const QPointF &offset) const;
    QPointF rubberBanded(const QPointF &offset) const;
    QPointF releaseVelocity() const;

    QSizeF m_contentSize;
    EdgeInsets m_contentInset;
    bool m_pagingEnabled = false;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_scrollEnabled = true;
    bool m_showsHorizontalIndicator = true;
    bool m_showsVerticalIndicator = true;
    ScrollViewDelegate *m_delegate = nullptr;
    RefreshControl *m_refreshControl = nullptr;

    bool m_tracking = false;
    bool m_dragging = false;
    bool m_stoppedMotionOnPress = false;
    QPointF m_pressGlobal;
    QPointF m_pressPoint;
    QPointF m_dragStartOffset;
    QPointF m_dragMinimum;
    QPointF m_dragMaximum;
    bool m_dragsX = false;
    bool m_dragsY = false;
    QList<Sample> m_samples;
    QPointer<ScrollView> m_forwardTo;

    Motion m_motionKind = Motion::None;
    QPointF m_motionFrom;
    QPointF m_motionTo;
    double m_motionStart = 0;
    double m_motionDuration = 0;
    AnimationCurve m_motionCurve = AnimationCurve::EaseOut;
    Scheduler::TaskId m_motionEnd = 0;
    DisplayLink m_motionLink;
    double m_wheelRemainder = 0;
};

} // namespace ui
