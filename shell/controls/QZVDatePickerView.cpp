/*
 * Builds the date panel and keeps the chosen date in m_date: each value change copies the picker's
 * date into it, and OK passes that date to the delegate. The picker's range is fixed at the moment
 * the panel is made.
 */
#include "QZVDatePickerView.h"

#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "shell/controls/QZVDatePickerDelegate.h"

QZVDatePickerView::QZVDatePickerView(const QRectF &frame)
    : ui::View(frame)
{
    setBackgroundColor(Qt::white);
    // The width of the screen, not the panel's own.
    const double w = ui::Window::screenBounds().width();
    // Clock::now() is cut to whole seconds; the same moment is the start date, the maximum and the
    // first m_date.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(qint64(Clock::now()));

    // The button sits at the right end of the screen-wide strip, e.g. at x 325 on a 375-point
    // screen.
    m_okButton = new ui::Button(QRectF(w - 50, 0, 50, 30));
    m_okButton->setTitle(LocalizedString(QStringLiteral("ok")), ui::ControlStateNormal);
    m_okButton->setTitleColor(QColor(0x80, 0x80, 0x80), ui::ControlStateNormal);
    m_okButton->titleLabel()->setFont(ui::Font::systemFont(18));
    m_okButton->addTarget(ui::TouchUpInside, [this] { dateButtonClick(); }, this);
    addSubview(m_okButton);

    m_datePicker = new ui::DatePicker(QRectF(0, 30, w, 216));
    m_datePicker->setBackgroundColor(Qt::white);
    m_datePicker->setDate(now);
    m_datePicker->setMinimumDate(QDateTime(QDate(2014, 10, 1), QTime(0, 0), Qt::LocalTime));
    m_datePicker->setMaximumDate(now);
    m_datePicker->addTarget(ui::ValueChanged, [this] { datePickerValueChanged(); }, this);
    addSubview(m_datePicker);
    // Set directly, so that OK before any turn of the picker reports now.
    m_date = now;
}

void QZVDatePickerView::dateButtonClick()
{
    // Without a delegate, OK does nothing.
    if (m_delegate)
        m_delegate->selectedDate(m_date);
}

void QZVDatePickerView::datePickerValueChanged()
{
    m_date = m_datePicker->date();
}
