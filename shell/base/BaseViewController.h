#pragma once

#include "shell/base/BaseScreen.h"

// The base of most screens: background 0xF8F8F8, content below the navigation bar.
class BaseViewController : public BaseScreen<ui::ViewController>
{
    Q_OBJECT
public:
    BaseViewController() = default;
};
