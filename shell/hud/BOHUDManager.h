#pragma once

#include <QPointer>
#include <QString>

#include <functional>

namespace ui {
class ImageView;
class ProgressHUD;
}

// The shared HUD over the application window: a wait state with a spinner and a text, and
// a completion state with a tick (success) or a cross (failure) that starts fading 0.6 s
// after it is asked for, optionally followed by an action 0.65 s after the call. The
// manager holds one HUD at a time; the completion, momentary and immediate-hide operations
// let go of it (it goes on with its own hide and leaves the window when hidden).
//
// The phone's target, action and object become one callable. It runs even when the HUD is
// gone by then, so it should hold what it acts on weakly.
class BOHUDManager
{
public:
    static BOHUDManager *defaultManager();

    BOHUDManager();
    ~BOHUDManager();

    // The HUD held, made and shown over the key window when none is (nullptr without one).
    ui::ProgressHUD *progressHUD();
    void setProgressHUD(ui::ProgressHUD *hud);
    // The completion mark shared by every HUD: the tick, or (highlighted) the cross.
    ui::ImageView *customSuccessSignImageView();
    void setCustomSuccessSignImageView(ui::ImageView *view);

    void progressHUDShowWithText(const QString &text);
    void progressHUDShowWithCompleteText(const QString &text, bool isSucceed);
    void progressHUDShowWithCompleteText(const QString &text, bool isSucceed, std::function<void()> action);
    void progressHUDMomentaryShowWithText(const QString &text, std::function<void()> action);
    void progressHUDMomentaryShowWithTarget(std::function<void()> action);
    void progressHUDHideImmediately();

private:
    void hideAfterDelay(ui::ProgressHUD *hud);
    static void followUp(std::function<void()> action);

    QPointer<ui::ProgressHUD> m_progressHUD;
    QPointer<ui::ImageView> m_customSuccessSignImageView;
};
