/*
 * Checks the shared progress-HUD manager against the test window. Each case calls the manager's
 * show, completion, momentary or immediate-hide methods, then inspects the ui::ProgressHUD views
 * found among the window's subviews while advance() moves animations and timers forward. The
 * fixture looks up the singleton and collects the HUDs again on every call, so each count reflects
 * the window at that moment.
 */
#include "ui/UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"
#include "shell/hud/BOHUDManager.h"

#include <QPointer>

namespace {

class HUDManagerTest : public UiTestWorld
{
protected:
    BOHUDManager *manager() { return BOHUDManager::defaultManager(); }
    // Collects only direct window subviews that cast to ProgressHUD, in subview order. A HUD
    // nested deeper in the view tree would not be counted.
    QList<ui::ProgressHUD *> huds()
    {
        QList<ui::ProgressHUD *> list;
        for (ui::View *view : window->subviews())
            if (auto *hud = qobject_cast<ui::ProgressHUD *>(view))
                list << hud;
        return list;
    }
};

TEST_F(HUDManagerTest, WaitingTwiceKeepsOneHUDWithTheLatestText)
{
    // A second indeterminate show while one HUD is up reuses that HUD and only replaces its label,
    // so the count stays at one.
    manager()->progressHUDShowWithText(QStringLiteral("Loading"));
    manager()->progressHUDShowWithText(QStringLiteral("Still loading"));
    ASSERT_EQ(huds().size(), 1);
    EXPECT_EQ(huds().constFirst()->labelText(), QStringLiteral("Still loading"));
    EXPECT_EQ(huds().constFirst()->mode(), ui::ProgressHUD::Mode::Indeterminate);
    EXPECT_EQ(huds().constFirst()->presentationAlpha(), 1.0) << "shown without animation";
}

TEST_F(HUDManagerTest, CompletionMarkFadesAfterPointSixAndTheFollowUpRunsAtPointSixFive)
{
    manager()->progressHUDShowWithText(QStringLiteral("Saving"));
    int followUps = 0;
    // The completion call turns the current HUD into a custom-view HUD that holds the manager's
    // shared mark image view. Passing false selects the failure form, which shows up as the
    // highlighted image.
    manager()->progressHUDShowWithCompleteText(QStringLiteral("Failed"), false, [&] { ++followUps; });
    QPointer<ui::ProgressHUD> hud = huds().constFirst();
    EXPECT_EQ(hud->mode(), ui::ProgressHUD::Mode::CustomView);
    EXPECT_EQ(hud->labelText(), QStringLiteral("Failed"));
    EXPECT_TRUE(manager()->customSuccessSignImageView()->highlighted()) << "a cross for failure";
    // The mark sits inside a container inside the HUD, hence the two superview hops.
    EXPECT_EQ(manager()->customSuccessSignImageView()->superview()->superview(), hud.data());
    // The 0.59 s and 0.02 s steps bracket the 0.6 s fade start. The next 0.03 s and 0.02 s steps
    // bracket the follow-up: at 0.64 s it has not run, and at 0.66 s it has run once.
    advance(0.59);
    EXPECT_EQ(hud->presentationAlpha(), 1.0);
    advance(0.02);
    EXPECT_LT(hud->presentationAlpha(), 1.0) << "fading";
    advance(0.03);
    EXPECT_EQ(followUps, 0);
    advance(0.02);
    EXPECT_EQ(followUps, 1);
    advance(0.5);
    // QPointer becomes null if the HUD is deleted, so this accepts either deletion or removal from
    // the window.
    EXPECT_FALSE(hud && window->subviews().contains(hud.data())) << "gone once faded";
    EXPECT_FALSE(manager()->customSuccessSignImageView()->superview()) << "the mark is given back";
}

TEST_F(HUDManagerTest, NewWaitDuringAFadeMakesASecondHUD)
{
    manager()->progressHUDShowWithCompleteText(QStringLiteral("Done"), true);
    EXPECT_FALSE(manager()->customSuccessSignImageView()->highlighted()) << "a tick for success";
    // At 0.3 s the success HUD is still fading, so the new wait cannot reuse it and adds a second
    // HUD. By 1.0 s the fading one has gone.
    advance(0.3);
    manager()->progressHUDShowWithText(QStringLiteral("Next"));
    EXPECT_EQ(huds().size(), 2);
    advance(0.7);
    ASSERT_EQ(huds().size(), 1);
    EXPECT_EQ(huds().constFirst()->labelText(), QStringLiteral("Next"));
}

TEST_F(HUDManagerTest, MomentaryShowKeepsItsTextAndImmediateHideLeavesNothing)
{
    manager()->progressHUDShowWithText(QStringLiteral("Waiting"));
    bool ran = false;
    // A momentary show while a wait HUD is up leaves its label untouched. Only the callback is
    // scheduled, and it has run by 0.65 s.
    manager()->progressHUDMomentaryShowWithText(QStringLiteral("Never shown"), [&] { ran = true; });
    EXPECT_EQ(huds().constFirst()->labelText(), QStringLiteral("Waiting"));
    advance(0.65);
    EXPECT_TRUE(ran);
    advance(1);
    // An immediate hide removes the HUD within the same call, with no fade. This holds after the
    // momentary sequence and also straight after a fresh show.
    manager()->progressHUDHideImmediately();
    EXPECT_TRUE(huds().isEmpty());
    manager()->progressHUDShowWithText(QStringLiteral("Again"));
    manager()->progressHUDHideImmediately();
    EXPECT_TRUE(huds().isEmpty());
}

TEST_F(HUDManagerTest, HUDTakesEveryTouchWhileShown)
{
    // The full-window button lies under the HUD, so the HUD must swallow the tap while shown and
    // let the same tap through once hidden.
    auto *button = new ui::Button(QRectF(0, 0, 320, 568));
    window->addSubview(button);
    int taps = 0;
    button->addTarget(ui::TouchUpInside, [&] { ++taps; });
    manager()->progressHUDShowWithText(QStringLiteral("Busy"));
    tap(QPointF(160, 100));
    EXPECT_EQ(taps, 0);
    manager()->progressHUDHideImmediately();
    tap(QPointF(160, 100));
    EXPECT_EQ(taps, 1);
}

} // namespace
