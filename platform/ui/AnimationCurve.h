#pragma once

#include <QtGlobal>

namespace ui {

// Timing of an animation (the phone's curves: ease in and out is the default).
enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// Progress along the curve for a linear time fraction t in [0, 1].
double evaluateCurve(AnimationCurve curve, double t);

// The curve named by the phone's animation option bits 16-19 (0 ease in-out, 1 ease in,
// 2 ease out, 3 linear); other bits are ignored.
AnimationCurve curveFromOptions(quint64 options);

} // namespace ui
