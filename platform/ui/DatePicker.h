#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"

#include <QDateTime>

namespace ui {

class PickerView;

enum class DatePickerMode { Time = 0, Date = 1, DateAndTime = 2, CountDownTimer = 3 };

// The phone's date picker over wheels, in local time: year, month and day for dates; hour
// and minute (24-hour) for times. Turning a wheel changes the date, keeps it between the
// minimum and the maximum (turning the wheels back when it leaves them) and sends
// ValueChanged.
class DatePicker : public Control, private PickerViewDataSource, private PickerViewDelegate
{
    Q_OBJECT
public:
    explicit DatePicker(const QRectF &frame = QRectF(0, 0, 320, 216));

    DatePickerMode datePickerMode() const { return m_mode; }
    void setDatePickerMode(DatePickerMode mode);
    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date, bool animated = false);
    QDateTime minimumDate() const { return m_minimum; }
    void setMinimumDate(const QDateTime &date);
    QDateTime maximumDate() const { return m_maximum; }
    void setMaximumDate(const QDateTime &date);
    qint64 minuteInterval() const { return m_minuteInterval; }
    void setMinuteInterval(qint64 interval);
    // Count-down mode: the duration shown, in seconds.
    double countDownDuration() const { return m_countDownDuration; }
    void setCountDownDuration(double seconds);

    PickerView *pickerView() const { return m_picker; }

protected:
    void layoutSubviews() override;

private:
    enum class Wheel { Year, Month, Day, Hour, Minute };

    QList<Wheel> wheels() const;
    int firstYear() const;
    int lastYear() const;
    QDateTime clamped(const QDateTime &date) const;
    void showDate(bool animated);
    QDateTime dateFromWheels() const;

    qint64 numberOfComponentsInPickerView(PickerView *picker) override;
    qint64 pickerViewNumberOfRowsInComponent(PickerView *picker, qint64 component) override;
    QString pickerViewTitleForRow(PickerView *picker, qint64 row, qint64 component) override;
    double pickerViewWidthForComponent(PickerView *picker, qint64 component) override;
    void pickerViewDidSelectRow(PickerView *picker, qint64 row, qint64 component) override;

    PickerView *m_picker = nullptr;
    DatePickerMode m_mode = DatePickerMode::DateAndTime;
    QDateTime m_date;
    QDateTime m_minimum;
    QDateTime m_maximum;
    qint64 m_minuteInterval = 1;
    double m_countDownDuration = 0;
};

} // namespace ui
