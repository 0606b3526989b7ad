#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>

namespace ui {
class Label;
class Switch;
}

// One alarm of the alarm list: its time in large digits, its repeat text with the smart
// mark beside it, and the on/off switch. The cell knows the alarm it shows, so a flipped
// switch reports its own cell.
class QZVSmartAlarmclockCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static constexpr double cellHeight = 67;
    static const QString reuseIdentifier;

    QZVSmartAlarmclockCell();

    ui::Label *timeLabel() const { return m_timeLabel; }
    ui::Label *clockStateLabel() const { return m_clockStateLabel; }
    ui::Label *smartRemindLabel() const { return m_smartRemindLabel; }
    ui::Switch *clockSwitch() const { return m_clockSwitch; }

    int alarmIndex() const { return m_alarmIndex; }
    void setAlarmIndex(int index) { m_alarmIndex = index; }
    // Runs with this cell each time the user flips the switch.
    void setSwitchAction(std::function<void(QZVSmartAlarmclockCell *cell)> action) { m_switchAction = std::move(action); }

    // The repeat text; the smart mark, when shown, follows it on the same line.
    void setStateText(const QString &text, bool smartMarkShown);

protected:
    void layoutSubviews() override;

private:
    ui::Label *m_timeLabel = nullptr;
    ui::Label *m_clockStateLabel = nullptr;
    ui::Label *m_smartRemindLabel = nullptr;
    ui::Switch *m_clockSwitch = nullptr;
    int m_alarmIndex = 0;
    std::function<void(QZVSmartAlarmclockCell *)> m_switchAction;
};
