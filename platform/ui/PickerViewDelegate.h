#pragma once

#include "platform/ui/AttributedString.h"

#include <QString>

namespace ui {

class PickerView;

// What a wheel picker asks and tells its delegate; every method is optional. A width or
// row height below 0 leaves the choice to the picker; an empty styled title falls back to
// the plain title.
class PickerViewDelegate
{
public:
    virtual ~PickerViewDelegate() = default;
    virtual double pickerViewWidthForComponent(PickerView *picker, qint64 component)
    {
        (void)picker;
        (void)component;
        return -1;
    }
    virtual double pickerViewRowHeightForComponent(PickerView *picker, qint64 component)
    {
        (void)picker;
        (void)component;
        return -1;
    }
    virtual QString pickerViewTitleForRow(PickerView *picker, qint64 row, qint64 component)
    {
        (void)picker;
        (void)row;
        (void)component;
        return {};
    }
    virtual AttributedString pickerViewAttributedTitleForRow(PickerView *picker, qint64 row, qint64 component)
    {
        (void)picker;
        (void)row;
        (void)component;
        return {};
    }
    virtual void pickerViewDidSelectRow(PickerView *picker, qint64 row, qint64 component)
    {
        (void)picker;
        (void)row;
        (void)component;
    }
};

} // namespace ui
