/*
 * Shows a date or a duration on a PickerView for which this control is both data source and
 * delegate. wheels() maps the mode to the list of columns, and every data-source answer goes
 * through that list. showDate writes m_date, or the count-down duration, into the selected rows.
 * When a wheel turns, pickerViewDidSelectRow reads the rows back, clamps the result to the minimum
 * and maximum, shows it again and sends ValueChanged. Setters that change the row counts reload
 * the picker before calling showDate.
 */
#include "DatePicker.h"

#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/ui/PickerView.h"

#include <QLocale>

namespace ui {

namespace {

bool chinese()
{
    // Matches any language code starting with "zh", whatever region follows.
    return Localization::currentLanguage().startsWith(QLatin1String("zh"));
}

} // namespace

DatePicker::DatePicker(const QRectF &frame)
    : Control(frame)
    , m_date(QDateTime::fromSecsSinceEpoch(qint64(Clock::now())))
{
    // The picker fills the control; the autoresizing mask and layoutSubviews keep it at the
    // control's size.
    m_picker = new PickerView(QRectF(QPointF(0, 0), frame.size()));
    m_picker->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    addSubview(m_picker);
    // Both roles are set before showDate, which selects rows whose counts the picker gets from
    // this data source.
    m_picker->setDataSource(this);
    m_picker->setDelegate(this);
    showDate(false);
}

QList<DatePicker::Wheel> DatePicker::wheels() const
{
    switch (m_mode) {
    case DatePickerMode::Time:
    case DatePickerMode::CountDownTimer:
        // Count-down mode uses the same hour and minute wheels, filled from m_countDownDuration
        // instead of m_date.
        return {Wheel::Hour, Wheel::Minute};
    case DatePickerMode::Date:
        return {Wheel::Year, Wheel::Month, Wheel::Day};
    case DatePickerMode::DateAndTime:
        return {Wheel::Year, Wheel::Month, Wheel::Day, Wheel::Hour, Wheel::Minute};
    }
    return {};
}

void DatePicker::setDatePickerMode(DatePickerMode mode)
{
    m_mode = mode;
    m_picker->reloadAllComponents();
    showDate(false);
}

int DatePicker::firstYear() const
{
    // Without a minimum the year wheel starts at 1900; lastYear likewise ends at 2100 without a
    // maximum.
    return m_minimum.isValid() ? m_minimum.date().year() : 1900;
}

int DatePicker::lastYear() const
{
    return m_maximum.isValid() ? m_maximum.date().year() : 2100;
}

QDateTime DatePicker::clamped(const QDateTime &date) const
{
    // An invalid bound leaves that side open.
    if (m_minimum.isValid() && date < m_minimum)
        return m_minimum;
    if (m_maximum.isValid() && date > m_maximum)
        return m_maximum;
    return date;
}

void DatePicker::setDate(const QDateTime &date, bool animated)
{
    // An invalid date is ignored and the current date kept.
    if (!date.isValid())
        return;
    m_date = clamped(date);
    showDate(animated);
}

void DatePicker::setMinimumDate(const QDateTime &date)
{
    m_minimum = date;
    // The year wheel's rows depend on the minimum, so the picker is reloaded before the date is
    // clamped and shown.
    m_picker->reloadAllComponents();
    m_date = clamped(m_date);
    showDate(false);
}

void DatePicker::setMaximumDate(const QDateTime &date)
{
    m_maximum = date;
    m_picker->reloadAllComponents();
    m_date = clamped(m_date);
    showDate(false);
}

void DatePicker::setMinuteInterval(qint64 interval)
{
    // The interval must divide 60 and be at most 30; for example, 15 is kept (4 minute rows),
    // while 7 and 45 both become 1.
    m_minuteInterval = (interval >= 1 && interval <= 30 && 60 % interval == 0) ? interval : 1;
    m_picker->reloadAllComponents();
    showDate(false);
}

void DatePicker::setCountDownDuration(double seconds)
{
    // 86399 seconds is 23:59:59, the most the 24 hour rows can show.
    m_countDownDuration = std::clamp(seconds, 0.0, 86399.0);
    showDate(false);
}

void DatePicker::showDate(bool animated)
{
    const QList<Wheel> list = wheels();
    const QDate day = m_date.date();
    const QTime time = m_date.time();
    // For example, 5400 seconds is 90 minutes: hour row 1, and minute 30, which with interval 15
    // is row 2.
    const int countDownMinutes = int(m_countDownDuration / 60);
    for (qint64 c = 0; c < list.size(); ++c) {
        qint64 row = 0;
        switch (list.at(c)) {
        case Wheel::Year:
            // For example, 2024 with no minimum gives row 124.
            row = day.year() - firstYear();
            break;
        case Wheel::Month:
            row = day.month() - 1;
            break;
        case Wheel::Day:
            // The day wheel is reloaded on every call because its row count follows m_date's
            // month.
            m_picker->reloadComponent(c);
            row = day.day() - 1;
            break;
        case Wheel::Hour:
            row = m_mode == DatePickerMode::CountDownTimer ? countDownMinutes / 60 : time.hour();
            break;
        case Wheel::Minute:
            // Minutes are truncated down to the interval: 37 with interval 5 gives row 7, shown as
            // 35.
            row = (m_mode == DatePickerMode::CountDownTimer ? countDownMinutes % 60 : time.minute()) / m_minuteInterval;
            break;
        }
        m_picker->selectRow(row, c, animated);
    }
}

QDateTime DatePicker::dateFromWheels() const
{
    const QList<Wheel> list = wheels();
    // Starting from m_date keeps the fields that have no wheel in the current mode, and the
    // seconds.
    QDate day = m_date.date();
    QTime time = m_date.time();
    int year = day.year(), month = day.month(), dayOfMonth = day.day(), hour = time.hour(), minute = time.minute();
    for (qint64 c = 0; c < list.size(); ++c) {
        const int row = int(m_picker->selectedRowInComponent(c));
        switch (list.at(c)) {
        case Wheel::Year:
            year = firstYear() + row;
            break;
        case Wheel::Month:
            month = row + 1;
            break;
        case Wheel::Day:
            dayOfMonth = row + 1;
            break;
        case Wheel::Hour:
            hour = row;
            break;
        case Wheel::Minute:
            // Undoes the division in showDate; row 7 with interval 5 gives minute 35.
            minute = row * int(m_minuteInterval);
            break;
        }
    }
    // A day past the end of the month chosen becomes the month's last day.
    dayOfMonth = std::min(dayOfMonth, QDate(year, month, 1).daysInMonth());
    // For example, 31 March turned to February 2023 becomes 28 February; the result is in local
    // time.
    return QDateTime(QDate(year, month, dayOfMonth), QTime(hour, minute, time.second()), Qt::LocalTime);
}

qint64 DatePicker::numberOfComponentsInPickerView(PickerView *)
{
    return qint64(wheels().size());
}

qint64 DatePicker::pickerViewNumberOfRowsInComponent(PickerView *, qint64 component)
{
    switch (wheels().value(component)) {
    case Wheel::Year:
        // At least one row, even when the maximum's year is before the minimum's.
        return std::max(lastYear() - firstYear() + 1, 1);
    case Wheel::Month:
        return 12;
    case Wheel::Day:
        // The day count comes from m_date's month, not the month wheel's selection, which is why
        // showDate reloads the day wheel after each change.
        return m_date.date().daysInMonth();
    case Wheel::Hour:
        return 24;
    case Wheel::Minute:
        return 60 / m_minuteInterval;
    }
    return 0;
}

QString DatePicker::pickerViewTitleForRow(PickerView *, qint64 row, qint64 component)
{
    const bool zh = chinese();
    switch (wheels().value(component)) {
    case Wheel::Year:
        // Chinese adds a suffix character to the number; otherwise the plain year is shown.
        return zh ? QStringLiteral("%1年").arg(firstYear() + row) : QString::number(firstYear() + row);
    case Wheel::Month:
        return zh ? QStringLiteral("%1月").arg(row + 1)
                  : QLocale(QLocale::English).monthName(int(row) + 1, QLocale::ShortFormat);
    case Wheel::Day:
        return zh ? QStringLiteral("%1日").arg(row + 1) : QString::number(row + 1);
    case Wheel::Hour:
        return QString::number(row);
    case Wheel::Minute:
        // Two digits, zero-padded: row 1 with interval 5 reads "05".
        return QStringLiteral("%1").arg(row * m_minuteInterval, 2, 10, QLatin1Char('0'));
    }
    return {};
}

double DatePicker::pickerViewWidthForComponent(PickerView *, qint64 component)
{
    const Wheel wheel = wheels().value(component);
    // Five wheels share the width in date-and-time mode, so each column is narrower.
    if (m_mode == DatePickerMode::DateAndTime)
        return wheel == Wheel::Year ? 70 : 50;
    return wheel == Wheel::Year ? 100 : 80;
}

void DatePicker::pickerViewDidSelectRow(PickerView *, qint64, qint64)
{
    if (m_mode == DatePickerMode::CountDownTimer) {
        // Component 0 is hours and component 1 is minute steps: rows 1 and 6 with interval 5 give
        // 3600 + 1800 = 5400 seconds.
        m_countDownDuration = double(m_picker->selectedRowInComponent(0) * 3600
                                     + m_picker->selectedRowInComponent(1) * m_minuteInterval * 60);
        sendActionsForControlEvents(ValueChanged);
        return;
    }
    const QDateTime chosen = dateFromWheels();
    m_date = clamped(chosen);
    // Out of range, or the month got shorter: the wheels turn to the date kept (and the day
    // wheel gets the month's number of days).
    showDate(m_date != chosen);
    sendActionsForControlEvents(ValueChanged);
}

void DatePicker::layoutSubviews()
{
    // The picker is kept at the control's bounds whenever the control lays out.
    m_picker->setFrame(QRectF(QPointF(0, 0), bounds().size()));
}

} // namespace ui
