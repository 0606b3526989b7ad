/*
 * Front end over the Animator singleton. Block animations open a capture group, run the changes so
 * that the views' setters report into it, then commit it; performWithoutAnimation brackets the
 * changes with the disabled counter instead. Key-frame and transition calls hand explicit tracks
 * to the Animator directly, and null views are ignored.
 */
#include "Animation.h"

#include "platform/ui/View.h"

namespace ui::Animation {

void animate(double duration, const std::function<void()> &changes, Completion completion)
{
    // The short form uses no delay and ease in-out.
    animate(duration, 0, AnimationCurve::EaseInOut, changes, std::move(completion));
}

void animate(double duration, double delay, AnimationCurve curve, const std::function<void()> &changes,
             Completion completion)
{
    Animator &animator = Animator::instance();
    animator.beginGroup(duration, delay, curve, std::move(completion));
    // Empty changes still open and commit a group, so the completion runs with finished = true.
    if (changes)
        changes();
    animator.commitGroup();
}

void performWithoutAnimation(const std::function<void()> &changes)
{
    Animator &animator = Animator::instance();
    animator.beginDisabled();
    if (changes)
        changes();
    animator.endDisabled();
}

void keyframes(View *view, AnimatedProperty property, const QVariantList &values, const QList<double> &keyTimes,
               double duration, AnimationCurve timing, Completion completion)
{
    if (!view)
        return;
    Animator::instance().addKeyframes(view, property, values, keyTimes, duration, timing, std::move(completion));
}

void keyframes(View *view, const QString &key, AnimatedProperty property, const QVariantList &values,
               double duration, AnimationRepeat repeat, Completion completion)
{
    if (!view)
        return;
    Animator::instance().addKeyframes(view, property, values, {}, duration, AnimationCurve::Linear,
                                      std::move(completion), repeat, key);
}

void removeAllAnimations(View *view)
{
    // Skips the Animator when none exists yet, since there is then nothing to remove.
    if (view && Animator::exists())
        Animator::instance().removeAnimations(view);
}

QStringList animationKeys(const View *view)
{
    return view && Animator::exists() ? Animator::instance().animationKeys(view) : QStringList();
}

void transition(View *view, double duration, AnimationTransition kind, const std::function<void()> &changes,
                Completion completion)
{
    if (!view)
        return;
    // The snapshot is taken before the changes so the transition can blend from the old look to
    // the new; the changes themselves run unanimated.
    const QImage before = view->renderedImage();
    performWithoutAnimation(changes);
    Animator::instance().addTransition(view, kind, before, duration, std::move(completion));
}

} // namespace ui::Animation
