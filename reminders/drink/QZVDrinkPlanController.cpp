/*
 * Shows the fixed drink plan as a read-only table. viewDidLoad fills the eight times and their
 * localized texts before building the table, and each row shows entry i of both lists. The cell
 * works out each row's height from those texts and the table's width. Touching a row only
 * deselects it.
 */
#include "QZVDrinkPlanController.h"

#include "QZVDrinkRemindPlanCell.h"

#include "platform/Localization.h"
#include "platform/ui/TableView.h"
#include "shell/categories/Hex.h"

namespace {
constexpr qint64 drinkPlanBackgroundColour = 0xF4F3F3;
} // namespace

void QZVDrinkPlanController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(drinkPlanBackgroundColour));
    localDataInitialized();
    setTitleText(LocalizedString(QStringLiteral("drink_plan")));
    subviewsLoad();
}

void QZVDrinkPlanController::localDataInitialized()
{
    // The page keeps its own copy of the plan, written the way it shows it.
    m_drinkRemindPlanTimeArray = {QStringLiteral("07:00"), QStringLiteral("08:40"), QStringLiteral("10:00"),
                                  QStringLiteral("11:30"), QStringLiteral("14:30"), QStringLiteral("16:00"),
                                  QStringLiteral("18:00"), QStringLiteral("22:00")};
    m_drinkRemindPlanDetailArray.clear();
    // Cleared first, so a second call does not double the texts; the keys run drink_notify_body1
    // to body8, one per time, as planTextKeys does.
    for (int index = 1; index <= m_drinkRemindPlanTimeArray.size(); ++index)
        m_drinkRemindPlanDetailArray.append(LocalizedString(QStringLiteral("drink_notify_body%1").arg(index)));
}

void QZVDrinkPlanController::subviewsLoad()
{
    m_tableView = new ui::TableView(view()->bounds(), ui::TableViewStyle::Plain);
    // Only the height follows the view; the width stays that of the view at load.
    m_tableView->setAutoresizingMask(ui::FlexibleHeight);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    m_tableView->setShowsVerticalScrollIndicator(false);
    // The registered factory lets dequeue hand back a cell, which tableViewCellForRowAtIndexPath
    // uses without checking for null.
    m_tableView->registerCell(QZVDrinkRemindPlanCell::reuseIdentifier, [] { return new QZVDrinkRemindPlanCell; });
    m_tableView->setDataSource(this);
    m_tableView->setTableDelegate(this);
    // A 10-high transparent header view spaces the first row from the top.
    auto *header = new ui::View(QRectF(0, 0, view()->bounds().width(), tableHeaderHeight));
    header->setBackgroundColor(Qt::transparent);
    m_tableView->setTableHeaderView(header);
    view()->addSubview(m_tableView);
    m_tableView->reloadData();
}

qint64 QZVDrinkPlanController::tableViewNumberOfRowsInSection(ui::TableView *, qint64)
{
    return m_drinkRemindPlanTimeArray.size();
}

ui::TableViewCell *QZVDrinkPlanController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                         const ui::IndexPath &indexPath)
{
    auto *cell = static_cast<QZVDrinkRemindPlanCell *>(
        tableView->dequeueReusableCellWithIdentifier(QZVDrinkRemindPlanCell::reuseIdentifier));
    // value gives an empty text for a row past either list, so such a row shows empty text.
    cell->setTimeString(m_drinkRemindPlanTimeArray.value(indexPath.row));
    cell->setDetailString(m_drinkRemindPlanDetailArray.value(indexPath.row));
    return cell;
}

double QZVDrinkPlanController::tableViewHeightForRowAtIndexPath(ui::TableView *tableView,
                                                                const ui::IndexPath &indexPath)
{
    // Worked out anew on each call from the row's texts and the current table width.
    return QZVDrinkRemindPlanCell::cellHeightWithTimeString(m_drinkRemindPlanTimeArray.value(indexPath.row),
                                                           m_drinkRemindPlanDetailArray.value(indexPath.row),
                                                           tableView->bounds().width());
}

void QZVDrinkPlanController::tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
}
