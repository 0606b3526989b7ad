/*
 * Turns Ctrl+wheel steps and touchpad zoom gestures into pinch steps that multiply the scale. A
 * pinch ends on the touchpad's end event or, for the wheel, when a rest timer fires with no newer
 * wheel step after it.
 */
#include "PinchGestureRecognizer.h"

#include <QNativeGestureEvent>
#include <QWheelEvent>

#include <cmath>

namespace ui {

namespace {
constexpr double wheelRestSeconds = 0.3;
} // namespace

PinchGestureRecognizer::~PinchGestureRecognizer()
{
    if (m_wheelRest)
        Scheduler::instance().cancel(m_wheelRest);
}

void PinchGestureRecognizer::pinchBy(double factor)
{
    // A zero or negative factor is dropped, so the scale never becomes 0 or changes sign.
    if (!enabled() || factor <= 0)
        return;
    m_scale *= factor;
    // The first step moves Possible to Began; each later one reports Changed.
    setState(state() == State::Possible ? State::Began : State::Changed);
}

void PinchGestureRecognizer::endPinch()
{
    if (m_wheelRest)
        Scheduler::instance().cancel(m_wheelRest);
    m_wheelRest = 0;
    if (state() == State::Began || state() == State::Changed)
        setState(State::Ended);
}

bool PinchGestureRecognizer::otherEvent(QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            return false;
        // One notch of 120 multiplies the scale by about 1.2, the opposite notch by about 0.84.
        pinchBy(std::pow(1.0015, wheel->angleDelta().y()));
        if (m_wheelRest)
            Scheduler::instance().cancel(m_wheelRest);
        // Each wheel step replaces the pending rest timer, so the pinch ends only 0.3 s after the
        // last step.
        m_wheelRest = Scheduler::instance().scheduleOnce(wheelRestSeconds, [this] {
            m_wheelRest = 0;
            endPinch();
        });
        return true;
    }
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The touchpad reports a relative change, so a value of 0.1 becomes a factor of 1.1.
            pinchBy(1.0 + gesture->value());
            return true;
        }
        if (gesture->gestureType() == Qt::EndNativeGesture) {
            endPinch();
            return true;
        }
    }
    return false;
}

} // namespace ui
