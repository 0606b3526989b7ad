/*
 * Keeps a single ProgressHUD in a QPointer: progressHUD() returns it, or makes one over the key
 * window and shows it. Wait calls change its text and mode. The completion and momentary calls
 * start a delayed hide and clear the pointer, so the next call makes a new HUD. Follow-up actions
 * go to the Scheduler apart from the HUD, and the mark view is made once, shared by every HUD and
 * deleted with the manager.
 */
#include "BOHUDManager.h"

#include "platform/Scheduler.h"
#include "platform/Singletons.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"

namespace {
constexpr double completionHideDelay = 0.6;
// The follow-up runs 0.05 s after the fade begins.
constexpr double followUpDelay = 0.65;
} // namespace

BOHUDManager *BOHUDManager::defaultManager()
{
    return SingletonHolder<BOHUDManager>::instance();
}

BOHUDManager::BOHUDManager() = default;

BOHUDManager::~BOHUDManager()
{
    // A mark that is already destroyed leaves a null pointer, and deleting null does nothing.
    delete m_customSuccessSignImageView.data();
}

void BOHUDManager::setProgressHUD(ui::ProgressHUD *hud)
{
    m_progressHUD = hud;
}

ui::ImageView *BOHUDManager::customSuccessSignImageView()
{
    if (!m_customSuccessSignImageView) {
        auto *mark = new ui::ImageView(QRectF(0, 0, 37, 37));
        mark->setImage(ui::Image::named(QStringLiteral("40x-Checkmark")));
        // The highlighted image is the cross, so the highlighted state alone chooses between
        // failure and success.
        mark->setHighlightedImage(ui::Image::named(QStringLiteral("40x-Cancelmark")));
        m_customSuccessSignImageView = mark;
    }
    return m_customSuccessSignImageView;
}

void BOHUDManager::setCustomSuccessSignImageView(ui::ImageView *view)
{
    m_customSuccessSignImageView = view;
}

ui::ProgressHUD *BOHUDManager::progressHUD()
{
    // Once a HUD is destroyed, the QPointer becomes null and a new HUD is made here.
    if (m_progressHUD)
        return m_progressHUD;
    ui::Window *window = ui::Window::keyWindow();
    if (!window) {
        qWarning("BOHUDManager: no window for the HUD");
        return nullptr;
    }
    auto *hud = new ui::ProgressHUD(window);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setMode(ui::ProgressHUD::Mode::Indeterminate);
    hud->setDimBackground(true);
    hud->setCustomView(customSuccessSignImageView());
    // Shown at once, without animation.
    hud->show(false);
    m_progressHUD = hud;
    return hud;
}

void BOHUDManager::progressHUDShowWithText(const QString &text)
{
    ui::ProgressHUD *hud = progressHUD();
    // Without a key window the text is dropped without notice.
    if (!hud)
        return;
    hud->setLabelText(text);
    hud->setMode(ui::ProgressHUD::Mode::Indeterminate);
}

void BOHUDManager::hideAfterDelay(ui::ProgressHUD *hud)
{
    hud->hide(true, completionHideDelay);
    // The pointer is cleared while the HUD is still fading, so a call made in that time gets a
    // fresh HUD.
    m_progressHUD = nullptr;
}

void BOHUDManager::followUp(std::function<void()> action)
{
    // An empty callable is not scheduled.
    if (action)
        Scheduler::instance().scheduleOnce(followUpDelay, std::move(action));
}

void BOHUDManager::progressHUDShowWithCompleteText(const QString &text, bool isSucceed)
{
    ui::ProgressHUD *hud = progressHUD();
    if (!hud)
        return;
    customSuccessSignImageView()->setHighlighted(!isSucceed);
    // The mark is attached again on each call, so a HUD passed in through setProgressHUD, or a
    // replaced mark, still shows the current one.
    hud->setCustomView(customSuccessSignImageView());
    hud->setLabelText(text);
    hud->setMode(ui::ProgressHUD::Mode::CustomView);
    hideAfterDelay(hud);
}

void BOHUDManager::progressHUDShowWithCompleteText(const QString &text, bool isSucceed, std::function<void()> action)
{
    progressHUDShowWithCompleteText(text, isSucceed);
    // The follow-up is scheduled even when no HUD could be shown.
    followUp(std::move(action));
}

void BOHUDManager::progressHUDMomentaryShowWithText(const QString &text, std::function<void()> action)
{
    // The text is not shown: the HUD keeps the text it has.
    Q_UNUSED(text);
    // When no HUD is held, one is made and shown with a spinner first, and then it is set to hide.
    if (ui::ProgressHUD *hud = progressHUD())
        hideAfterDelay(hud);
    followUp(std::move(action));
}

void BOHUDManager::progressHUDMomentaryShowWithTarget(std::function<void()> action)
{
    progressHUDMomentaryShowWithText(QString(), std::move(action));
}

void BOHUDManager::progressHUDHideImmediately()
{
    // When no HUD is held, this too makes one only to hide it at once.
    if (ui::ProgressHUD *hud = progressHUD()) {
        hud->hide(false);
        m_progressHUD = nullptr;
    }
}
