/*
 * Declares the duration pad, which feeds and listens to its own picker and holds the chosen hours
 * and minutes until durationButtonClick reports them to a QZVTimeTypePadDelegate.
 */
#pragma once

#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
class PickerView;
}
class QZVTimeTypePadDelegate;

// A sport's duration on two wheels, 0 to 2 hours and 0 to 59 minutes, with an "ok" that
// hands both over. The setters only keep the values: the owner turns the wheels itself
// before it shows the pad.
class QZVTimeTypePad : public ui::View, public ui::PickerViewDataSource, public ui::PickerViewDelegate
{
    Q_OBJECT
public:
    // Three hour rows make the longest duration 2 h 59 min, the 179 minutes held by
    // QZVSportViewController::longestPadMinutes.
    static constexpr qint64 hourRows = 3;
    static constexpr qint64 minuteRows = 60;

    explicit QZVTimeTypePad(const QRectF &frame);

    qint64 hours() const { return m_hours; }
    // Stores without clamping; a value outside the wheel's range reaches the delegate unchanged on
    // ok unless a wheel turn replaces it.
    void setHours(qint64 hours) { m_hours = hours; }
    qint64 minutes() const { return m_minutes; }
    void setMinutes(qint64 minutes) { m_minutes = minutes; }
    QZVTimeTypePadDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVTimeTypePadDelegate *delegate) { m_delegate = delegate; }
    ui::PickerView *durationPickerView() const { return m_durationPickerView; }
    ui::Button *okButton() const { return m_okButton; }
    ui::Label *hourLabel() const { return m_hourLabel; }
    ui::Label *minuteLabel() const { return m_minuteLabel; }

    void durationButtonClick();

    qint64 numberOfComponentsInPickerView(ui::PickerView *picker) override;
    qint64 pickerViewNumberOfRowsInComponent(ui::PickerView *picker, qint64 component) override;
    double pickerViewWidthForComponent(ui::PickerView *picker, qint64 component) override;
    QString pickerViewTitleForRow(ui::PickerView *picker, qint64 row, qint64 component) override;
    // Wheel turns update the stored hours and minutes only through this method.
    void pickerViewDidSelectRow(ui::PickerView *picker, qint64 row, qint64 component) override;

private:
    qint64 m_hours = 0;
    qint64 m_minutes = 0;
    QZVTimeTypePadDelegate *m_delegate = nullptr;
    ui::PickerView *m_durationPickerView = nullptr;
    ui::Button *m_okButton = nullptr;
    ui::Label *m_hourLabel = nullptr;
    ui::Label *m_minuteLabel = nullptr;
};
