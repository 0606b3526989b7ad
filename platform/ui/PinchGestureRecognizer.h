#pragma once

#include "platform/Scheduler.h"
#include "platform/ui/GestureRecognizer.h"

namespace ui {

// Recognizes a pinch. A desktop has no two-finger touch on the screen, so a pinch comes from
// a touchpad's zoom gesture or from the wheel with Ctrl held: each step multiplies `scale`
// and reports Changed; the pinch ends when the gesture ends or the wheel rests for 0.3 s.
class PinchGestureRecognizer : public GestureRecognizer
{
    Q_OBJECT
public:
    using GestureRecognizer::GestureRecognizer;
    ~PinchGestureRecognizer() override;

    double scale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }

    // One step of a pinch by `factor` (what the touchpad and the wheel feed).
    void pinchBy(double factor);
    void endPinch();

protected:
    bool otherEvent(QEvent *event) override;
    void reset() override { m_scale = 1.0; }

private:
    double m_scale = 1.0;
    Scheduler::TaskId m_wheelRest = 0;
};

} // namespace ui
