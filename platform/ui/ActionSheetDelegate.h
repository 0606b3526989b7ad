#pragma once

#include <QtGlobal>

namespace ui {

class ActionSheet;

// What an action sheet tells its delegate; every method is optional.
class ActionSheetDelegate
{
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet *sheet, qint64 buttonIndex)
    {
        (void)sheet;
        (void)buttonIndex;
    }
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet *sheet, qint64 buttonIndex)
    {
        (void)sheet;
        (void)buttonIndex;
    }
};

} // namespace ui
