#include "AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// A cubic Bézier timing function from (0,0) to (1,1) with control points (x1,y1), (x2,y2).
double bezier(double x1, double y1, double x2, double y2, double x)
{
    auto sample = [](double a1, double a2, double u) {
        const double v = 1 - u;
        return 3 * v * v * u * a1 + 3 * v * u * u * a2 + u * u * u;
    };
    // Find u with sample(x1, x2, u) = x by bisection: the x polynomial rises monotonically.
    double low = 0, high = 1, u = x;
    for (int i = 0; i < 40; ++i) {
        u = (low + high) / 2;
        if (sample(x1, x2, u) < x)
            low = u;
        else
            high = u;
    }
    return sample(y1, y2, u);
}

} // namespace

double evaluateCurve(AnimationCurve curve, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    if (t == 0 || t == 1)
        return t;
    switch (curve) {
    case AnimationCurve::EaseInOut:
        return bezier(0.42, 0, 0.58, 1, t);
    case AnimationCurve::EaseIn:
        return bezier(0.42, 0, 1, 1, t);
    case AnimationCurve::EaseOut:
        return bezier(0, 0, 0.58, 1, t);
    case AnimationCurve::Linear:
        break;
    }
    return t;
}

AnimationCurve curveFromOptions(quint64 options)
{
    switch ((options >> 16) & 0xF) {
    case 1:
        return AnimationCurve::EaseIn;
    case 2:
        return AnimationCurve::EaseOut;
    case 3:
        return AnimationCurve::Linear;
    default:
        return AnimationCurve::EaseInOut;
    }
}

} // namespace ui
