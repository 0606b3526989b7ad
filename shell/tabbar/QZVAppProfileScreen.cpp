/*
 * Builds a single orange introduction page with a title and one outlined button, and handles
 * leaving it. A tap on the button goes to the delegate when one is set; otherwise it pops the
 * navigation stack to its root. destroyAnimated either leaves at once or fades the view out first.
 * Both paths end in destroy, which detaches the view and removes the controller from its parent.
 */
#include "QZVAppProfileScreen.h"

#include "platform/Localization.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchBlock.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/tabbar/QZVAppProfileViewControllerDelegate.h"

#include <QDebug>

void QZVAppProfileScreen::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    ui::View *root = view();
    root->setBackgroundColor(Hex::colorWithHex(0xF47427));
    auto *title = new ui::Label(QRectF(20, 200, 280, 40));
    title->setText(QStringLiteral("QZV Band"));
    title->setFont(ShellFonts::textFont(28));
    title->setTextColor(Qt::white);
    title->setTextAlignment(ui::TextAlignment::Center);
    root->addSubview(title);
    auto *button = new ui::Button(QRectF(60, 440, 200, 44));
    button->setTitle(LocalizedString(QStringLiteral("app_profile_experience")));
    button->setTitleColor(Qt::white);
    button->setBorderWidth(1);
    button->setBorderColor(Qt::white);
    button->setCornerRadius(22);
    button->addTarget(ui::TouchUpInside, [this] { experienceButtonTap(); }, this);
    root->addSubview(button);
}

void QZVAppProfileScreen::experienceButtonTap()
{
    qDebug("experienceButtonTap");
    // The delegate takes precedence. The pop only happens when no delegate is set and the screen
    // sits in a navigation controller; otherwise the tap only logs.
    if (m_delegate)
        m_delegate->appProfileViewControllerExperienceButtonTap(this);
    else if (navigationController())
        navigationController()->popToRootViewController(true);
}

void QZVAppProfileScreen::destroyAnimated(bool animated)
{
    if (!animated) {
        destroy();
        return;
    }
    // The view goes even when the fade is cut short: left in place, transparent, it would
    // still take every tap meant for the tabs beneath.
    QPointer<QZVAppProfileScreen> self(this);
    // self guards the completion in case the screen is deleted during the 0.25 s fade. The
    // TouchBlock handle is captured by value, so it lives as long as the completion does.
    ui::Animation::animate(0.25, [this] { view()->setAlpha(0); }, [self, block = ui::TouchBlock::hold()](bool) {
        if (self)
            self->destroy();
    });
}

void QZVAppProfileScreen::destroy()
{
    view()->setAlpha(0);
    view()->removeFromSuperview();
    removeFromParentViewController();
}
