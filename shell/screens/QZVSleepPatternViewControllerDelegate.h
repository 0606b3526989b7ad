#pragma once

#include <QtGlobal>

namespace ui {
class ViewController;
}

// What the sleep screen tells the screen that opened it (the main page). Both optional.
class QZVSleepPatternViewControllerDelegate
{
public:
    virtual ~QZVSleepPatternViewControllerDelegate() = default;

    // The sleep screen is being left through its back button; it showed the day starting at
    // `dateBeginning` last.
    virtual void sleepPatternViewControllerElementChange(ui::ViewController *controller, qint64 dateBeginning)
    {
        Q_UNUSED(controller);
        Q_UNUSED(dateBeginning);
    }
    // A band sync started on the sleep screen has completed.
    virtual void sleepPatternViewControllerSynchronizeDeviceInfoComplete(ui::ViewController *controller)
    {
        Q_UNUSED(controller);
    }
};
