#pragma once

class QZVAppProfileScreen;

// What the introduction pages tell their owner (optional).
class QZVAppProfileViewControllerDelegate
{
public:
    virtual ~QZVAppProfileViewControllerDelegate() = default;
    // The button of the last page.
    virtual void appProfileViewControllerExperienceButtonTap(QZVAppProfileScreen *screen) { (void)screen; }
};
