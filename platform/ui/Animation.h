#pragma once

#include "platform/ui/AnimationCurve.h"
#include "platform/ui/Animator.h"

#include <QList>
#include <QVariantList>

#include <functional>

namespace ui {

class View;

// The phone's view animations. Inside `changes`, setting a view's frame, bounds, centre,
// alpha, transform or background colour takes effect at once for the program, and the
// screen shows the motion over the duration. The completion runs afterwards from the event
// loop with finished = false when something interrupted the animation.
namespace Animation {

using Completion = Animator::Completion;

void animate(double duration, const std::function<void()> &changes, Completion completion = {});
void animate(double duration, double delay, AnimationCurve curve, const std::function<void()> &changes,
             Completion completion = {});

// Runs the changes without animating them (and without touching running animations).
void performWithoutAnimation(const std::function<void()> &changes);

// Moves what the view shows for one property through key frames (values at key times
// between 0 and 1) without changing the property itself; the view shows its own value again
// when the animation ends.
void keyframes(View *view, AnimatedProperty property, const QVariantList &values, const QList<double> &keyTimes,
               double duration, AnimationCurve timing = AnimationCurve::Linear, Completion completion = {});

// Key frames as an explicit animation of its own under `key` (the layer's animation key):
// it runs `repeat.count` times (without end for AnimationRepeat::endless) and replaces
// only an animation of the same key and property, so several keyed animations of one view
// run side by side. The completion is the stop callback: finished is false when the
// animation was removed or replaced before it ran its course.
void keyframes(View *view, const QString &key, AnimatedProperty property, const QVariantList &values,
               double duration, AnimationRepeat repeat, Completion completion = {});

// Removes every animation of the view (each stop callback learns finished = false).
void removeAllAnimations(View *view);
// The keys of the view's running keyed animations.
QStringList animationKeys(const View *view);

// Runs the changes to the view's content at once and shows them as a transition (a flip
// about the vertical axis, or a cross-fade) over the duration.
void transition(View *view, double duration, AnimationTransition kind, const std::function<void()> &changes,
                Completion completion = {});

} // namespace Animation

} // namespace ui
