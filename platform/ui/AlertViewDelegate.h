#pragma once

#include <QtGlobal>

namespace ui {

class AlertView;

// What an alert view tells its delegate; every method is optional.
class AlertViewDelegate
{
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView *alert, qint64 buttonIndex)
    {
        (void)alert;
        (void)buttonIndex;
    }
    virtual void alertViewWillDismissWithButtonIndex(AlertView *alert, qint64 buttonIndex)
    {
        (void)alert;
        (void)buttonIndex;
    }
    virtual void alertViewDidDismissWithButtonIndex(AlertView *alert, qint64 buttonIndex)
    {
        (void)alert;
        (void)buttonIndex;
    }
};

} // namespace ui
