#include "PanGestureRecognizer.h"

#include "platform/Clock.h"
#include "platform/ui/View.h"

#include <cmath>

namespace ui {

namespace {
constexpr double panSlop = 10;
} // namespace

QPointF PanGestureRecognizer::translationInView(const View *view) const
{
    return pointInView(m_current, view) - pointInView(m_origin, view);
}

void PanGestureRecognizer::setTranslation(const QPointF &translation, const View *view)
{
    // Views here are not scaled against the window, so a distance in the view is the same
    // distance on screen: move the origin so that the translation reads as given.
    Q_UNUSED(view);
    m_origin = m_current - translation;
}

QPointF PanGestureRecognizer::velocityInView(const View *view) const
{
    const double dt = m_currentTime - m_previousTime;
    if (dt <= 1e-6)
        return {};
    return (pointInView(m_current, view) - pointInView(m_previous, view)) / dt;
}

bool PanGestureRecognizer::touchBegan(const QPointF &global)
{
    m_origin = m_current = m_previous = global;
    m_previousTime = m_currentTime = Clock::now();
    return false;
}

bool PanGestureRecognizer::touchMoved(const QPointF &global)
{
    m_previous = m_current;
    m_previousTime = m_currentTime;
    m_current = global;
    m_currentTime = Clock::now();
    if (state() == State::Possible) {
        const QPointF moved = global - m_origin;
        if (std::hypot(moved.x(), moved.y()) <= panSlop)
            return false;
        setState(State::Began);
        return true;
    }
    setState(State::Changed);
    return true;
}

bool PanGestureRecognizer::touchEnded(const QPointF &global)
{
    if (state() == State::Possible)
        return false;
    m_current = global;
    setState(State::Ended);
    return true;
}

} // namespace ui
