/*
 * Declares the optional callbacks a navigation controller makes to its delegate around a change of
 * screens; each has an empty default, so a delegate overrides only those it needs.
 */
#pragma once

namespace ui {

class NavigationController;
class ViewController;

// What a navigation controller tells its delegate as screens change; optional methods.
class NavigationControllerDelegate
{
public:
    virtual ~NavigationControllerDelegate() = default;
    // The default does nothing; the casts only keep unused parameters from drawing warnings.
    virtual void navigationControllerWillShowViewController(NavigationController *navigation,
                                                            ViewController *controller, bool animated)
    {
        (void)navigation;
        (void)controller;
        (void)animated;
    }
    virtual void navigationControllerDidShowViewController(NavigationController *navigation,
                                                           ViewController *controller, bool animated)
    {
        (void)navigation;
        (void)controller;
        (void)animated;
    }
};

} // namespace ui
