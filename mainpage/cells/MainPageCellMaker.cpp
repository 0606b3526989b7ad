/*
 * Maps a reuse identifier to a newly made cell by comparing it with each cell class's identifier
 * in turn, and the first match wins. The GPS row is made by ShellScreens rather than here. An
 * unknown identifier gives nullptr, which the caller must handle.
 */
#include "MainPageCellMaker.h"

#include "QZVHealthStepCell.h"
#include "QZVMainPageFeelingTableViewCell.h"
#include "QZVMainPageHeaderTableViewCell.h"
#include "QZVMainPageSportTableViewCell.h"
#include "QZVMainPageWeightTableViewCell.h"

#include "shell/screens/QZVGPSSportCellRecordReceiver.h"
#include "shell/tabbar/ShellScreens.h"

namespace MainPageCellMaker {

ui::TableViewCell *cellWithIdentifier(const QString &identifier)
{
    if (identifier == QLatin1String(QZVMainPageSportTableViewCell::cellReuseIdentifier))
        return new QZVMainPageSportTableViewCell;
    if (identifier == QLatin1String(QZVMainPageHeaderTableViewCell::cellReuseIdentifier))
        return new QZVMainPageHeaderTableViewCell;
    if (identifier == QLatin1String(QZVMainPageFeelingTableViewCell::cellReuseIdentifier))
        return new QZVMainPageFeelingTableViewCell;
    if (identifier == QLatin1String(QZVMainPageWeightTableViewCell::cellReuseIdentifier))
        return new QZVMainPageWeightTableViewCell;
    // This class gives its identifier through a function rather than a constant string, so it is
    // compared as a QString.
    if (identifier == QZVHealthStepCell::cellIdentifier())
        return new QZVHealthStepCell;
    if (identifier == QLatin1String(QZVGPSSportCellRecordReceiver::cellReuseIdentifier))
        return ShellScreens::createGPSSportCell();
    return nullptr;
}

} // namespace MainPageCellMaker
