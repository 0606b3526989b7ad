/*
 * Tests the Animation facility on Views in virtual time, driven by the fixture's advance. A block
 * animation sets the model value at once, while the presentation value follows the duration, delay
 * and curve. Its completion reports true when the motion ends and false when it is interrupted,
 * set directly or ended by leaving the window. Keyframes and keyed animations move only the
 * presentation and keep the model; keyed ones can repeat, and a second animation with the same key
 * replaces only the first. Both fixtures start each case from a 100×50 box at the origin in the
 * window.
 */
#include "ui/UiTestSupport.h"

#include "platform/ui/Animation.h"
#include "platform/ui/AnimationCurve.h"

#include <optional>

using namespace ui;

namespace {

class AnimationTest : public UiTestWorld
{
protected:
    View *box()
    {
        // Every case starts from this 100×50 box at (0,0), so the expected frames below are simple
        // fractions of the move.
        auto *view = new View(QRectF(0, 0, 100, 50));
        window->addSubview(view);
        return view;
    }
};

TEST_F(AnimationTest, ModelChangesAtOnceAndThePresentationMovesOverTheDuration)
{
    View *view = box();
    std::optional<bool> finished;
    // The arguments are duration 1 s, delay 0, the Linear curve, the change block and the
    // completion.
    Animation::animate(1.0, 0, AnimationCurve::Linear, [view] { view->setFrame(QRectF(200, 100, 100, 50)); },
                       [&](bool done) { finished = done; });
    EXPECT_EQ(view->frame(), QRectF(200, 100, 100, 50));
    EXPECT_EQ(view->presentationFrame(), QRectF(0, 0, 100, 50));
    advance(0.25);
    // With a linear curve, a quarter of the way from (0,0) to (200,100) is (50,25).
    EXPECT_EQ(view->presentationFrame(), QRectF(50, 25, 100, 50));
    EXPECT_EQ(view->geometry(), QRect(50, 25, 100, 50)) << "the widget shows the presentation";
    advance(0.5);
    // At 0.75 s in total: 0.75 × 200 = 150 and 0.75 × 100 = 75.
    EXPECT_EQ(view->presentationFrame(), QRectF(150, 75, 100, 50));
    EXPECT_FALSE(finished.has_value());
    advance(0.25);
    // The last 0.25 s brings the time to exactly 1.0 s, so the completion runs with true.
    EXPECT_EQ(finished, true);
    EXPECT_EQ(view->geometry(), QRect(200, 100, 100, 50));
    EXPECT_FALSE(view->isAnimating());
}

TEST_F(AnimationTest, DefaultCurveEasesInAndOut)
{
    View *view = box();
    Animation::animate(1.0, [view] { view->setAlpha(0); });
    advance(0.25);
    // Alpha runs from 1 to 0, so the alpha shown is 1 minus the curve's progress at a quarter of
    // the time.
    const double quarter = 1.0 - evaluateCurve(AnimationCurve::EaseInOut, 0.25);
    EXPECT_NEAR(view->presentationAlpha(), quarter, 1e-4);
    EXPECT_GT(quarter, 0.75) << "ease-in: slower than linear at the start";
    advance(0.25);
    // At half time the ease-in-out progress is exactly one half, so alpha is 0.5.
    EXPECT_NEAR(view->presentationAlpha(), 0.5, 1e-6);
}

TEST_F(AnimationTest, AnimationInterruptedByAnotherReportsNotFinished)
{
    View *view = box();
    std::optional<bool> first, second;
    Animation::animate(1.0, [view] { view->setAlpha(0); }, [&](bool done) { first = done; });
    advance(0.5);
    // This records what is on screen just before the second animation takes over.
    const double shownAtInterruption = view->presentationAlpha();
    Animation::animate(1.0, 0, AnimationCurve::Linear, [view] { view->setAlpha(1); }, [&](bool done) { second = done; });
    EXPECT_NEAR(view->presentationAlpha(), shownAtInterruption, 1e-4) << "the new motion starts where the old one was";
    // A pass without moving the time delivers the interrupted animation's completion; it does not
    // arrive inside animate.
    advance(0);
    EXPECT_EQ(first, false);
    advance(1.0);
    EXPECT_EQ(second, true);
    EXPECT_EQ(view->presentationAlpha(), 1.0);
}

TEST_F(AnimationTest, DirectSetEndsTheAnimationOfThatPropertyOnly)
{
    View *view = box();
    std::optional<bool> finished;
    Animation::animate(
        1.0,
        [view] {
            view->setAlpha(0);
            view->setCenter(QPointF(300, 300));
        },
        [&](bool done) { finished = done; });
    advance(0.5);
    // A direct set ends only the alpha motion, and the presentation jumps to the new value.
    view->setAlpha(0.7);
    EXPECT_EQ(view->presentationAlpha(), 0.7);
    EXPECT_NE(view->presentationCenter(), QPointF(300, 300)) << "the centre still moves";
    // 0.5 + 0.6 = 1.1 s passes the 1 s end. The completion still says false because one of its
    // properties was cut short.
    advance(0.6);
    EXPECT_EQ(finished, false);
    EXPECT_EQ(view->presentationCenter(), QPointF(300, 300));
}

TEST_F(AnimationTest, DelayedAnimationHoldsTheOldValueUntilItStarts)
{
    View *view = box();
    // A 0.5 s motion starts after a 0.5 s delay.
    Animation::animate(0.5, 0.5, AnimationCurve::Linear, [view] { view->setAlpha(0); });
    advance(0.4);
    // At 0.4 s the animation is still inside its delay, so alpha stays at its old 1.0.
    EXPECT_EQ(view->presentationAlpha(), 1.0);
    advance(0.35);
    // 0.75 s in total is 0.25 s into the 0.5 s run, which is half way, so alpha is 0.5.
    EXPECT_NEAR(view->presentationAlpha(), 0.5, 1e-4);
}

TEST_F(AnimationTest, BlockWithoutChangesCompletesOnTheNextPass)
{
    std::optional<bool> finished;
    Animation::animate(2.0, [] {}, [&](bool done) { finished = done; });
    EXPECT_FALSE(finished.has_value()) << "never inside the call";
    advance(0);
    // An empty block completes with true at the next pass even though its 2 s have not passed.
    EXPECT_EQ(finished, true);
}

TEST_F(AnimationTest, KeyframesMoveThePresentationThroughTheirPointsAndKeepTheModel)
{
    View *view = box();
    view->setCenter(QPointF(100, 100));
    std::optional<bool> finished;
    // Key times 0, 0.5, 0.75 and 1.0 over 0.4 s put the points at 0, 0.2, 0.3 and 0.4 s.
    Animation::keyframes(view, AnimatedProperty::Center,
                         {QPointF(100, 180), QPointF(100, 90), QPointF(100, 104), QPointF(100, 100)},
                         {0, 0.5, 0.75, 1.0}, 0.4, AnimationCurve::Linear, [&](bool done) { finished = done; });
    view->setCenter(QPointF(100, 100)); // a direct set leaves key frames running
    EXPECT_EQ(view->presentationCenter(), QPointF(100, 180));
    advance(0.1);
    // At 0.1 s the motion is half way from 180 to 90, which is 135.
    EXPECT_NEAR(view->presentationCenter().y(), 135, 1e-3);
    advance(0.1);
    EXPECT_NEAR(view->presentationCenter().y(), 90, 1e-3);
    advance(0.1);
    // At 0.3 s the motion sits exactly on the third point.
    EXPECT_NEAR(view->presentationCenter().y(), 104, 1e-3);
    advance(0.1);
    EXPECT_EQ(finished, true);
    // After the last key frame, the presentation returns to the model centre.
    EXPECT_EQ(view->presentationCenter(), QPointF(100, 100));
}

TEST_F(AnimationTest, LeavingTheWindowEndsTheViewsAnimations)
{
    View *view = box();
    std::optional<bool> finished;
    Animation::animate(1.0, [view] { view->setAlpha(0); }, [&](bool done) { finished = done; });
    advance(0.2);
    view->removeFromSuperview();
    // The removal at 0.2 s is reported as an unfinished completion at the next pass.
    advance(0);
    EXPECT_EQ(finished, false);
    // Once it is out of the window, the view is the test's to delete.
    delete view;
}

TEST_F(AnimationTest, TransitionRunsChangesAtOnceAndFlipsOverItsDuration)
{
    View *view = box();
    auto *front = new View(view->bounds());
    view->addSubview(front);
    std::optional<bool> finished;
    // The transition runs on the container. Its change block hides the front view at once, and
    // only the flip takes time.
    Animation::transition(view, 0.5, AnimationTransition::FlipFromLeft, [front] { front->setHidden(true); },
                          [&](bool done) { finished = done; });
    EXPECT_TRUE(front->hidden());
    EXPECT_TRUE(view->isAnimating());
    advance(0.5);
    EXPECT_EQ(finished, true);
    EXPECT_FALSE(view->isAnimating());
}

TEST_F(AnimationTest, TransformAnimatesByItsParts)
{
    View *view = box();
    Animation::animate(1.0, 0, AnimationCurve::Linear,
                       [view] { view->setTransform(Transform::makeRotation(M_PI / 2).scaled(2, 2)); });
    advance(0.5);
    const Transform half = view->presentationTransform();
    // The transform is interpolated by its parts: the rotation is half of π/2, and the scale is
    // half way from 1 to 2, which is 1.5.
    EXPECT_NEAR(half.rotation, M_PI / 4, 1e-4);
    EXPECT_NEAR(half.scaleX, 1.5, 1e-4);
    // A quarter turn of the 100×50 box gives 50×100, and doubling that gives 100×200.
    EXPECT_EQ(view->frame().size(), QSizeF(100, 200)) << "the model frame is the turned, doubled box";
}

} // namespace

namespace {

class KeyedAnimationTest : public UiTestWorld
{
protected:
    View *box()
    {
        auto *view = new View(QRectF(0, 0, 100, 50));
        window->addSubview(view);
        return view;
    }
};

TEST_F(KeyedAnimationTest, TheHorizontalCentreRepeatsOnceNTimesOrWithoutEnd)
{
    struct Case {
        const char *name;
        double repeat;
        double stopsAfter; // seconds; 0: never by itself
    };
    // Each course lasts 2 s, so once ends at 2 s and three times ends at 6 s; the endless case
    // uses 0.
    const Case cases[] = {{"once", 1, 2}, {"three times", 3, 6}, {"without end", AnimationRepeat::endless, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        View *view = box();
        view->setCenter(QPointF(50, 40));
        std::optional<bool> stopped;
        // The centre's x goes from 50 to 10 over a 2 s course.
        Animation::keyframes(view, QStringLiteral("slide"), AnimatedProperty::CenterX, {50.0, 10.0}, 2.0,
                             AnimationRepeat{c.repeat}, [&](bool finished) { stopped = finished; });
        advance(0.5);
        // A quarter of the course: 50 − 0.25 × 40 = 40.
        EXPECT_NEAR(view->presentationCenter().x(), 40, 1e-6);
        EXPECT_DOUBLE_EQ(view->presentationCenter().y(), 40) << "only x moves";
        EXPECT_EQ(view->center(), QPointF(50, 40)) << "the model stays";
        advance(2.0); // a quarter into the second course
        // At 2.5 s a repeating animation is a quarter into its second course, so x is 40 again; a
        // single course has ended and the presentation is back at the model.
        if (c.repeat > 1)
            EXPECT_NEAR(view->presentationCenter().x(), 40, 1e-6);
        else
            EXPECT_EQ(view->presentationCenter(), QPointF(50, 40));
        if (c.stopsAfter > 0) {
            // Advancing by stopsAfter − 2.5 brings the total to the end of the last course, 2 s or
            // 6 s.
            advance(c.stopsAfter - 2.5);
            EXPECT_EQ(stopped, true);
            EXPECT_TRUE(Animation::animationKeys(view).isEmpty());
        } else {
            // 100 s is far past any finite course, which shows that the endless animation never
            // stops by itself.
            advance(100);
            EXPECT_FALSE(stopped.has_value());
            EXPECT_EQ(Animation::animationKeys(view), QStringList{QStringLiteral("slide")});
            Animation::removeAllAnimations(view);
            // The removal is reported, with false, at the next pass.
            advance(0);
            EXPECT_EQ(stopped, false);
            EXPECT_EQ(view->presentationCenter(), QPointF(50, 40));
        }
        // Each case deletes its box, so the next case starts from a fresh one.
        delete view;
    }
}

TEST_F(KeyedAnimationTest, KeysRunSideBySideAndASameKeyReplacesOnlyItself)
{
    View *view = box();
    view->setCenter(QPointF(50, 40));
    std::optional<bool> firstStopped, secondStopped;
    // Key "first" moves x from 50 to 0 over 10 s, once.
    Animation::keyframes(view, QStringLiteral("first"), AnimatedProperty::CenterX, {50.0, 0.0}, 10.0,
                         AnimationRepeat{1}, [&](bool finished) { firstStopped = finished; });
    Animation::keyframes(view, QStringLiteral("alpha"), AnimatedProperty::Alpha, {1.0, 0.0}, 10.0,
                         AnimationRepeat{AnimationRepeat::endless}, [&](bool finished) { secondStopped = finished; });
    // An implicit move of the centre leaves the keyed motion alone.
    Animation::animate(1.0, [view] { view->setCenter(QPointF(50, 90)); });
    advance(5);
    // 5 s into a 50-to-0 run gives 25. The y value is 90 because the 1 s implicit move has ended
    // while the keyed x runs on.
    EXPECT_NEAR(view->presentationCenter().x(), 25, 1e-6);
    EXPECT_DOUBLE_EQ(view->presentationCenter().y(), 90);
    QStringList keys = Animation::animationKeys(view);
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("alpha"), QStringLiteral("first")}));

    // The same key "first" replaces the earlier animation; the new one moves x from 100 to 200.
    Animation::keyframes(view, QStringLiteral("first"), AnimatedProperty::CenterX, {100.0, 200.0}, 10.0,
                         AnimationRepeat{1});
    advance(0);
    EXPECT_EQ(firstStopped, false) << "replaced before it ran its course";
    EXPECT_FALSE(secondStopped.has_value());
    advance(5);
    // 5 s into a 100-to-200 run gives 150.
    EXPECT_NEAR(view->presentationCenter().x(), 150, 1e-6);
    Animation::removeAllAnimations(view);
    advance(0);
    // The endless alpha animation reports, with false, only when all animations are removed.
    EXPECT_EQ(secondStopped, false);
    EXPECT_TRUE(Animation::animationKeys(view).isEmpty());
}

} // namespace
