#pragma once

#include "platform/ui/TableViewCell.h"

// A day of the custom day chooser: its name, and a tick at the right while chosen.
class QZVChooseDayCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static constexpr double cellHeight = 48;
    static const QString reuseIdentifier;

    QZVChooseDayCell();

    bool isDaySelectd() const { return m_isDaySelectd; }
    void setIsDaySelectd(bool selected);

private:
    bool m_isDaySelectd = false;
};
