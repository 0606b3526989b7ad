/*
 * Builds and animates one notice. The constructor sizes a label, fits a stretchable plate around
 * it and takes the plate's frame as its own. noticeTextBarShow arms the hide timer and runs the
 * pop-up keyframes, and noticeTextBarHide fades the view and reports to the delegate. m_status
 * moves None, Showing, Shown, Hiding, Hidden. The pop-up's completion and setShouldHideImmediately
 * both read it, so a view that is already hiding is not faded a second time.
 */
#include "BONoticeTextView.h"

#include "platform/Scheduler.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/notice/BONoticeTextViewDelegate.h"

#include <QPointer>

namespace {
constexpr double maximumTextWidth = 280;
constexpr double hideDelay = 3.0;
constexpr double fadeDuration = 0.35;
} // namespace

BONoticeTextView::BONoticeTextView(const QString &noticeText, qint64 style, const QPointF &center)
    : m_centerPoint(center)
{
    setUserInteractionEnabled(false);
    const bool white = style == BONoticeStyleWhite;
    m_label = new ui::Label(QRectF(6, 6, 0, 0));
    m_label->setFont(ui::Font::systemFont(12));
    m_label->setTextColor(white ? Qt::black : Qt::white);
    m_label->setTextAlignment(ui::TextAlignment::Center);
    // An empty text is shown as a single space, so the label is still measured with one line of
    // text.
    m_label->setText(noticeText.isEmpty() ? QStringLiteral(" ") : noticeText);
    m_label->sizeToFit();
    // Only a one-line size wider than 280 points switches to wrapping. The label is then
    // re-measured against a 280-point width, and its height grows to hold the wrapped lines.
    if (m_label->frame().width() > maximumTextWidth) {
        m_label->setNumberOfLines(0);
        m_label->setLineBreakMode(ui::LineBreakMode::WordWrapping);
        m_label->setFrame(QRectF(m_label->frame().topLeft(), m_label->sizeThatFits(QSizeF(maximumTextWidth, 0))));
    }
    addSubview(m_label);

    const QRectF text = m_label->frame();
    // The plate keeps 6 points of margin left and top (the label's origin) and 8 points right and
    // bottom. A 100 x 15 label gives a 114 x 29 plate.
    m_background = new ui::ImageView(QRectF(0, 0, text.right() + 8, text.bottom() + 8));
    m_background->setImage(ui::Image::named(white ? QStringLiteral("common_noticeTextViewBgWhite")
                                                  : QStringLiteral("common_noticeTextViewBg"))
                               .resizableImage({5, 5, 7, 7}, ui::ImageResizingMode::Stretch));
    m_background->setAlpha(0.8);
    insertSubviewBelowSubview(m_background, m_label);
    // The frame sits at the origin here; setCenter in noticeTextBarShow gives it its real place.
    setFrame(m_background->frame());
}

void BONoticeTextView::hideTimerCancel()
{
    m_hideTimer.invalidate();
}

void BONoticeTextView::noticeTextBarShow()
{
    // Cancelling first means a repeated show restarts the 3.0 s count rather than arming a second
    // hide.
    hideTimerCancel();
    setAlpha(0);
    m_status = BONoticeTextViewStatusShowing;
    // The 3.0 s count from the start of the show, the pop-up included.
    m_hideTimer.start(hideDelay, false, [this] { noticeTextBarHide(); });
    // Raising the view keeps the newest notice above older ones that share the same centre.
    if (superview())
        superview()->bringSubviewToFront(this);
    setAlpha(1);
    appendShowAnimation();
    setCenter(m_centerPoint);
}

void BONoticeTextView::appendShowAnimation()
{
    const double x = m_centerPoint.x(), cy = m_centerPoint.y();
    // The QPointer guards the completion, because the bar may delete this view before the
    // animation ends.
    QPointer<BONoticeTextView> self(this);
    // Over 0.4 s the centre moves from 80 points below rest, to 10 above at 0.2 s, to 4 below at
    // 0.3 s, then to rest. With a resting y of 500 that is 580, 490, 504 and 500.
    ui::Animation::keyframes(this, ui::AnimatedProperty::Center,
                             {QPointF(x, cy + 80), QPointF(x, cy - 10), QPointF(x, cy + 4), QPointF(x, cy)},
                             {0, 0.5, 0.75, 1.0}, 0.4, ui::AnimationCurve::Linear, [self](bool finished) {
                                 if (self)
                                     self->animationDidStop(finished);
                             });
}

void BONoticeTextView::animationDidStop(bool finished)
{
    // An interrupted pop-up, or one overtaken by a hide that already set Hiding, leaves the status
    // unchanged.
    if (!finished || m_status != BONoticeTextViewStatusShowing)
        return;
    m_status = BONoticeTextViewStatusShown;
    if (m_shouldHideImmediately)
        setShouldHideImmediately(true);
}

void BONoticeTextView::noticeTextBarHide()
{
    hideTimerCancel();
    m_status = BONoticeTextViewStatusHiding;
    QPointer<BONoticeTextView> self(this);
    // Only a finished fade marks the view Hidden and reports to the delegate. A BONoticeBar
    // delegate then removes the view from its superview and deletes it.
    ui::Animation::animate(fadeDuration, [this] { setAlpha(0); }, [self](bool finished) {
        if (!self || !finished)
            return;
        self->m_status = BONoticeTextViewStatusHidden;
        if (self->m_delegate)
            self->m_delegate->noticeTextViewHideActionComplete(self);
    });
}

void BONoticeTextView::setShouldHideImmediately(bool value)
{
    m_shouldHideImmediately = value;
    // Passing false only records the flag. A notice already Hiding or Hidden is left alone, so a
    // duplicate request starts no second fade.
    if (!value || m_status == BONoticeTextViewStatusHiding || m_status == BONoticeTextViewStatusHidden)
        return;
    // Setting Hiding at once turns later requests into no-ops before the scheduled call runs. It
    // also makes the pop-up's completion skip its handling. The view is passed as the scheduled
    // call's context.
    m_status = BONoticeTextViewStatusHiding;
    Scheduler::instance().scheduleOnce(0.0, [this] { noticeTextBarHide(); }, this);
}
