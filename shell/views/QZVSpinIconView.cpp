/*
 * Builds a round view holding two stacked round containers, with the primary view in the top one
 * and the secondary view in the bottom one. spin() runs a flip transition that hides the top
 * container and leaves the bottom one showing. A lock rejects further spins until the transition
 * finishes, and the delegate hears both the start and the completed end.
 */
#include "QZVSpinIconView.h"

#include "QZVSpinIconViewDelegate.h"
#include "platform/ui/Animation.h"

QZVSpinIconView::QZVSpinIconView(const QColor &backgroundColor, double radius, ui::View *primaryView,
                                 ui::View *secondaryView, double spinDuration)
    : ui::View(QRectF(0, 0, 2 * radius, 2 * radius))
    , m_spinDuration(spinDuration)
{
    setBackgroundColor(QColor());
    setCornerRadius(radius);
    // The round containers clip themselves; the view itself does not, because the screen
    // layer draws nothing of a flip on a view that clips to rounded corners.
    m_bottomContainer = makeContainer(backgroundColor, radius);
    // Made second, so it is added above the bottom container.
    m_topContainer = makeContainer(backgroundColor, radius);
    setPrimaryView(primaryView);
    setSecondaryView(secondaryView);
}

ui::View *QZVSpinIconView::makeContainer(const QColor &color, double radius)
{
    // The container takes the view's bounds, so it can be built only after the base class has set
    // the 2r x 2r frame.
    auto *container = new ui::View(bounds());
    container->setBackgroundColor(color);
    container->setCornerRadius(radius);
    container->setClipsToBounds(true);
    addSubview(container);
    return container;
}

void QZVSpinIconView::placeIn(ui::View *view, ui::View *container)
{
    if (!view)
        return;
    // The view is detached from any earlier parent before it fills the container.
    view->removeFromSuperview();
    view->setFrame(container->bounds());
    container->addSubview(view);
}

void QZVSpinIconView::setPrimaryView(ui::View *view)
{
    m_primaryView = view;
    placeIn(view, m_topContainer);
}

void QZVSpinIconView::setSecondaryView(ui::View *view)
{
    m_secondaryView = view;
    placeIn(view, m_bottomContainer);
}

void QZVSpinIconView::spin()
{
    // A spin already running blocks a new one.
    if (m_animationLock)
        return;
    m_animationLock = true;
    spinAnimationWillStart();
    // The guarded pointer lets the completion detect that the view has been destroyed.
    QPointer<QZVSpinIconView> self = this;
    ui::View *top = m_topContainer;
    // The top container turns away and leaves the bottom one showing.
    ui::Animation::transition(
        this, m_spinDuration, ui::AnimationTransition::FlipFromLeft, [top] { top->setHidden(true); },
        [self](bool finished) {
            // Only a finished transition on a view that still exists releases the lock and reports
            // completion.
            if (!self || !finished)
                return;
            self->m_animationLock = false;
            self->spinAnimationDidComplete();
        });
}

void QZVSpinIconView::spinAnimationWillStart()
{
    if (m_delegate)
        m_delegate->spinIconViewSpinAnimationWillStart(this);
}

void QZVSpinIconView::spinAnimationDidComplete()
{
    if (m_delegate)
        m_delegate->spinIconViewSpinAnimationDidComplete(this);
}
