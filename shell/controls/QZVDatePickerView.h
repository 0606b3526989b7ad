#pragma once

#include "platform/ui/View.h"

#include <QDateTime>

namespace ui {
class Button;
class DatePicker;
}
class QZVDatePickerDelegate;

// The panel of the record editors' date and time choice: an OK button in a 30-point strip
// above a 216-point date picker that lets the user pick from local midnight of 2014-10-01 up
// to the moment the panel was made. OK reports the date last turned to (at first: now).
class QZVDatePickerView : public ui::View
{
    Q_OBJECT
public:
    explicit QZVDatePickerView(const QRectF &frame);

    ui::DatePicker *datePicker() const { return m_datePicker; }
    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date) { m_date = date; }
    // Kept only; screens choose the mode on the date picker itself.
    qint64 datePickerMode() const { return m_datePickerMode; }
    void setDatePickerMode(qint64 mode) { m_datePickerMode = mode; }
    QZVDatePickerDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVDatePickerDelegate *delegate) { m_delegate = delegate; }

    ui::Button *okButton() const { return m_okButton; }
    void dateButtonClick();
    void datePickerValueChanged();

private:
    ui::DatePicker *m_datePicker = nullptr;
    ui::Button *m_okButton = nullptr;
    QDateTime m_date;
    qint64 m_datePickerMode = 0;
    QZVDatePickerDelegate *m_delegate = nullptr;
};
