/*
 * Keeps per-label counting settings as dynamic properties on the label and counts by chained
 * steps: each changeFromNumber call animates one shown value, then schedules the next call after
 * the same delay. All state lives in the label's properties and the values each step captures.
 */
#include "QZVNumberAnimationLabel.h"

#include "platform/Scheduler.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

#include <QPointer>
#include <QVariant>

#include <cmath>

namespace QZVNumberAnimationLabel {

namespace {
constexpr const char *speedProperty = "animationSpeed";
constexpr const char *blockProperty = "numberSizeBlock";
constexpr double defaultSpeed = 15;
} // namespace

double animationSpeed(const ui::Label *label)
{
    const double speed = label->property(speedProperty).toDouble();
    return speed == 0 ? defaultSpeed : speed;
}

void setAnimationSpeed(ui::Label *label, double speed)
{
    label->setProperty(speedProperty, speed);
}

NumberSizeBlock numberSizeBlock(const ui::Label *label)
{
    // An unset property yields an empty function, which autochangeFontsize treats as no block.
    return label->property(blockProperty).value<NumberSizeBlock>();
}

void setNumberSizeBlock(ui::Label *label, NumberSizeBlock block)
{
    label->setProperty(blockProperty, QVariant::fromValue(std::move(block)));
}

void changeFromNumber(ui::Label *label, float from, float to, double time)
{
    if (!label)
        return;
    // The guard turns null if the label is deleted during the wait, and the scheduled step checks
    // it before going on.
    QPointer<ui::Label> guard(label);
    ui::Animation::animate(
        time, 0, ui::AnimationCurve::EaseInOut,
        [label, from] {
            // Set inside the animation block, so the new size and centre are animated over `time`.
            label->setText(QString::number(int(from)));
            label->sizeToFit();
            const double width = label->superview() ? label->superview()->bounds().width() : 0;
            label->setCenter(QPointF(width / 2, 70));
        },
        [guard, from, to, time](bool) {
            Scheduler::instance().scheduleOnce(time, [guard, from, to, time] {
                if (!guard)
                    return;
                const float d = to - from;
                const double s = animationSpeed(guard);
                if (from == to)
                    return;
                // With speed 15, counting 0 to 100: d = 100 steps to 6.67 (shown as 6), then
                // 12.89, and so on; once the gap is under 15, d / s is under 1 and the count goes
                // up by one. A target below the start is reached in one step.
                if (to < from)
                    changeFromNumber(guard, to, to, time);
                else if (std::abs(d / s) < 1)
                    changeFromNumber(guard, from + 1, to, time);
                else if (std::abs(d / s) < std::abs(d))
                    changeFromNumber(guard, float(double(from) + d / s), to, time);
            });
        });
}

void autochangeFontsize(ui::Label *label, double number)
{
    // A set block replaces the built-in sizes entirely and the font is left untouched here.
    if (const NumberSizeBlock block = numberSizeBlock(label)) {
        block(number);
        return;
    }
    double size = 0;
    // Example: 2500000 is not below 1000000 but is below 10000000, so the font becomes 40;
    // 100000000 or more keeps the current font.
    if (number < 100000)
        size = 60;
    else if (number < 1000000)
        size = 50;
    else if (number < 10000000)
        size = 40;
    else if (number < 100000000)
        size = 30;
    else
        return;
    label->setFont(ui::Font::withSize(label->font(), size));
}

} // namespace QZVNumberAnimationLabel
