/*
 * Counts taps. A touch counts when it ends within 10 points of where it began. Taps chain only if
 * each begins within 0.35 seconds of the last release and within 40 points of the previous start,
 * otherwise the count restarts. Reaching the required count resets it, ends the gesture and
 * returns true.
 */
#include "TapGestureRecognizer.h"

#include "platform/Clock.h"

#include <cmath>

namespace ui {

namespace {
constexpr double tapSlop = 10;
constexpr double multiTapInterval = 0.35;
} // namespace

bool TapGestureRecognizer::touchBegan(const QPointF &global)
{
    if (m_taps > 0 && (Clock::now() - m_lastTapTime > multiTapInterval
                       || std::hypot(global.x() - m_start.x(), global.y() - m_start.y()) > tapSlop * 4))
        m_taps = 0;
    m_start = global;
    m_moved = false;
    return false;
}

bool TapGestureRecognizer::touchMoved(const QPointF &global)
{
    if (std::hypot(global.x() - m_start.x(), global.y() - m_start.y()) > tapSlop)
        m_moved = true;
    return false;
}

bool TapGestureRecognizer::touchEnded(const QPointF &global)
{
    touchMoved(global);
    if (m_moved) {
        m_taps = 0;
        return false;
    }
    m_taps += 1;
    m_lastTapTime = Clock::now();
    if (m_taps < m_tapsRequired)
        return false;
    m_taps = 0;
    setState(State::Ended);
    return true;
}

} // namespace ui
