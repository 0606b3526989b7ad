#pragma once

#include <QDateTime>

// Told the date when the user taps OK on a date picker panel (optional).
class QZVDatePickerDelegate
{
public:
    virtual ~QZVDatePickerDelegate() = default;
    virtual void selectedDate(const QDateTime &date) { (void)date; }
};
