/*
 * Walks from the key window to its tab bar, to the first tab's navigation controller, then to that
 * controller's root screen; a missing link at any step gives nullptr.
 */
#include "MainPageHandBack.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

MainPageHandBack *MainPageHandBack::firstTabRoot()
{
    ui::Window *window = ui::Window::keyWindow();
    auto *tabs = window ? qobject_cast<ui::TabBarController *>(window->rootViewController()) : nullptr;
    if (!tabs || tabs->viewControllers().isEmpty())
        return nullptr;
    auto *navigation = qobject_cast<ui::NavigationController *>(tabs->viewControllers().first());
    if (!navigation || navigation->viewControllers().isEmpty())
        return nullptr;
    // dynamic_cast is used, not qobject_cast, because MainPageHandBack has no QObject base. A root
    // that does not implement it also gives nullptr.
    return dynamic_cast<MainPageHandBack *>(navigation->viewControllers().first());
}
