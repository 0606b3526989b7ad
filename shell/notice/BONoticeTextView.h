#pragma once

#include "platform/Timer.h"
#include "platform/ui/View.h"

class BONoticeTextViewDelegate;

namespace ui {
class ImageView;
class Label;
}

// The look of a notice: white text on a dark plate, or black text on a light one. Any value
// other than BONoticeStyleWhite draws black.
enum BONoticeStyle : qint64 { BONoticeStyleBlack = 0, BONoticeStyleWhite = 1 };

// The life of one notice.
enum BONoticeTextViewStatus : qint64 {
    BONoticeTextViewStatusNone = 0,
    BONoticeTextViewStatusShowing = 1,
    BONoticeTextViewStatusShown = 2,
    BONoticeTextViewStatusHiding = 3,
    BONoticeTextViewStatusHidden = 4,
};

// One notice: a 12-point text (at most 280 points wide, wrapped beyond) on a stretchable
// plate. It pops up from 80 points below its place with a small bounce, starts fading 3.0 s
// after it appeared (0.35 s), and lets touches through to the screen below.
class BONoticeTextView : public ui::View
{
    Q_OBJECT
public:
    BONoticeTextView(const QString &noticeText, qint64 style, const QPointF &center);

    // Pops the notice up and arms the 3.0 s hide timer.
    void noticeTextBarShow();
    // Fades the notice out over 0.35 s, then tells the delegate.
    void noticeTextBarHide();
    void hideTimerCancel();
    void appendShowAnimation();
    // The end of the pop-up animation.
    void animationDidStop(bool finished);

    bool shouldHideImmediately() const { return m_shouldHideImmediately; }
    // YES makes a notice that is not already going fade on the next pass of the event loop.
    void setShouldHideImmediately(bool value);
    qint64 status() const { return m_status; }
    void setStatus(qint64 status) { m_status = status; }
    QPointF centerPoint() const { return m_centerPoint; }
    void setCenterPoint(const QPointF &point) { m_centerPoint = point; }
    Timer &hideTimer() { return m_hideTimer; }
    BONoticeTextViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(BONoticeTextViewDelegate *delegate) { m_delegate = delegate; }

    ui::Label *label() const { return m_label; }
    ui::ImageView *background() const { return m_background; }

private:
    bool m_shouldHideImmediately = false;
    qint64 m_status = BONoticeTextViewStatusNone;
    Timer m_hideTimer;
    BONoticeTextViewDelegate *m_delegate = nullptr;
    QPointF m_centerPoint;
    ui::Label *m_label = nullptr;
    ui::ImageView *m_background = nullptr;
};
