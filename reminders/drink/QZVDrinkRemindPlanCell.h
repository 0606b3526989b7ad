#pragma once

#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
}

// A row of the drink plan: the clock time over its advice, which wraps to any number of
// lines; the row's height follows the text.
class QZVDrinkRemindPlanCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static const QString reuseIdentifier; // "drinkRemindCellIndentifier"

    QZVDrinkRemindPlanCell();

    QString timeString() const { return m_timeString; }
    void setTimeString(const QString &text);
    QString detailString() const { return m_detailString; }
    void setDetailString(const QString &text);
    ui::Label *timeLabel() const { return m_timeLabel; }
    ui::Label *detailLabel() const { return m_detailLabel; }

    // The row height for these texts in a table of that width.
    static double cellHeightWithTimeString(const QString &timeString, const QString &detailString,
                                           double tableViewWidth);

protected:
    void layoutSubviews() override;

private:
    QString m_timeString;
    QString m_detailString;
    ui::Label *m_timeLabel = nullptr;
    ui::Label *m_detailLabel = nullptr;
};
