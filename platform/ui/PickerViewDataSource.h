#pragma once

#include <QtGlobal>

namespace ui {

class PickerView;

// Where a wheel picker gets its wheels (components) and their rows.
class PickerViewDataSource
{
public:
    virtual ~PickerViewDataSource() = default;
    virtual qint64 numberOfComponentsInPickerView(PickerView *picker) = 0;
    virtual qint64 pickerViewNumberOfRowsInComponent(PickerView *picker, qint64 component) = 0;
};

} // namespace ui
