/*
 * Drives today's ranking screen from one board period (the today list and the account's today
 * entry). On load it builds three views stacked top to bottom: header, own-entry bar, then a table
 * filling the rest. The base's hooks route requests, replies and reloads to this screen's methods.
 * The table rows and the fixed bar both read the board's first period.
 */
#include "QZVRankingNewController.h"

#include "QZVRankingTableViewCell.h"
#include "QZVUserRankingInfoView.h"
#include "RankingCells.h"

#include "platform/ui/TableView.h"
#include "shell/categories/ViewGeometry.h"

namespace {

constexpr double ownBarHeight = 50;

} // namespace

// A single key pair, so the board has exactly one period and every accessor reads index 0.
QZVRankingNewController::QZVRankingNewController()
    : RankingScreenBase({{QStringLiteral("todayStepList"), QStringLiteral("accountTodayStep")}})
{
}

// The board is initialised before the subviews, and the subviews before the table reloads, so the
// first reload reads an empty, account-bound state.
void QZVRankingNewController::viewDidLoad()
{
    RankingScreenBase::viewDidLoad();
    localDataInitialize();
    navigationBarItemsLoad();
    subviewsLoad();
}

void QZVRankingNewController::localDataInitialize()
{
    mutableBoard().localDataInitialize();
}

void QZVRankingNewController::navigationBarItemsLoad()
{
    rankingNavigationBarItemsLoad("my_todayRanking");
}

void QZVRankingNewController::subviewsLoad()
{
    topImageViewLoad();
    userRankingInfoViewLoad();
    tableViewLoad();
}

void QZVRankingNewController::topImageViewLoad()
{
    // Each view's top is the bottom of the one before, so the header must exist before the bar,
    // and the bar before the table.
    m_topImageView = rankingHeaderView(view()->bounds().width());
    view()->addSubview(m_topImageView);
}

void QZVRankingNewController::userRankingInfoViewLoad()
{
    m_userRankingView = new QZVUserRankingInfoView(
        QRectF(0, ViewGeometry::bottom(m_topImageView), view()->bounds().width(), ownBarHeight));
    view()->addSubview(m_userRankingView);
}

void QZVRankingNewController::tableViewLoad()
{
    const double top = ViewGeometry::bottom(m_userRankingView);
    // The table takes whatever height the header and bar leave. It grows with the view through the
    // flexible-height mask.
    m_tableView = new ui::TableView(QRectF(0, top, view()->bounds().width(), view()->bounds().height() - top),
                                    ui::TableViewStyle::Plain);
    m_tableView->setDataSource(this);
    m_tableView->setTableDelegate(this);
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setAutoresizingMask(ui::FlexibleHeight);
    m_tableView->reloadData();
    view()->addSubview(m_tableView);
}

void QZVRankingNewController::requestUserRankingInfos()
{
    // Posts this screen's message code; the reply comes back through rankingsApply.
    postRankingRequest(QZVMessageCodeTodayRanking);
}

void QZVRankingNewController::requestUserRankingInfosComplete(const QVariant &body)
{
    // Hands the reply body to the base's shared reply handling along with this screen's label
    // text.
    rankingReplyApply(body, "requestUserRankingInfosComplete:%1");
}

void QZVRankingNewController::rankingTableViewReloadData()
{
    // The fixed bar is refreshed together with the table, since both show the same period.
    m_userRankingView->setRankingInfo(userRankingInfo());
    m_tableView->reloadData();
}

void QZVRankingNewController::shareButtonTap()
{
    rankingShareCardOpen(rankingInfos(), userRankingInfo(), QZVRankingTableIndexDay);
}

QZVUserRankingInfoPtr QZVRankingNewController::rankingInfoAtIndexPath(const ui::IndexPath &indexPath) const
{
    // value() returns a null entry for a row past the list's end.
    return rankingInfos().value(indexPath.row);
}

qint64 QZVRankingNewController::tableViewNumberOfRowsInSection(ui::TableView *, qint64)
{
    return rankingInfos().size();
}

ui::TableViewCell *QZVRankingNewController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                          const ui::IndexPath &indexPath)
{
    QZVRankingTableViewCell *cell = RankingCells::rankingCell(tableView);
    cell->setRankingInfo(rankingInfoAtIndexPath(indexPath));
    // Always false: the own entry lives in the fixed bar, so no table row takes the own-entry
    // background.
    cell->setIsUserSelfRankingInfo(false);
    return cell;
}

double QZVRankingNewController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &)
{
    return QZVRankingTableViewCell::cellHeight();
}

void QZVRankingNewController::tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath)
{
    // Rows only flash on tap; selection leads nowhere.
    tableView->deselectRowAtIndexPath(indexPath, true);
}
