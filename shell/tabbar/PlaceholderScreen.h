#pragma once

#include "shell/base/BaseViewController.h"

// A screen that holds the place of one still to come: its title in the navigation bar and
// the same title in the middle of the page.
class PlaceholderScreen : public BaseViewController
{
    Q_OBJECT
public:
    explicit PlaceholderScreen(const QString &title);

protected:
    void viewDidLoad() override;
};
