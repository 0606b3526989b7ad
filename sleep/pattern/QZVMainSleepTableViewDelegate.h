#pragma once

#include "platform/ui/IndexPath.h"

#include <QStringList>

struct QZVMainPageRecordedInfo;

// What a sleep day page tells the pager. Every method is optional.
class QZVMainSleepTableViewDelegate
{
public:
    virtual ~QZVMainSleepTableViewDelegate() = default;
    // A row, or its bar chart, was tapped: the record and its bar entries.
    virtual void tableViewCellDidSelectRowAtIndexPath(const ui::IndexPath &indexPath, const QZVMainPageRecordedInfo &recordInfo,
                                                      const QStringList &barChartViewInfoArr)
    {
        Q_UNUSED(indexPath);
        Q_UNUSED(recordInfo);
        Q_UNUSED(barChartViewInfoArr);
    }
    // The header asked for the previous day (true) or the next day (false).
    virtual void headerViewArrowAction(bool previousDay) { Q_UNUSED(previousDay); }
};
