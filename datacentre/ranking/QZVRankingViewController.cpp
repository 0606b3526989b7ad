/*
 * Drives the three-period ranking screen: highest, seven days and month, each one board period.
 * The header, three title buttons and a horizontal pager are built on load, with one table per
 * page. Page, button, table and board period share the same index. Taps on a button scroll the
 * pager, and a settled swipe selects the button. Each table shows the own entry in section 0 and
 * the ranked list in section 1. The pager's height is set at each appearance and fixed once more
 * after the first appearance.
 */
#include "QZVRankingViewController.h"

#include "QZVRankingTableViewCell.h"
#include "RankingCells.h"

#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"

namespace {

constexpr double buttonHeight = 25;
constexpr qint64 buttonColour = 0xFF8132;
constexpr qint64 buttonTitleColour = 0xFFA577;
constexpr double buttonFontSize = 15;
// The pager's content height leaves out a header of this width ratio and the buttons.
constexpr double contentHeaderRatio = 94.0 / 230.0;
constexpr int pageCount = 3;

// Order fixes the index shared by page, button, table and board period.
const QList<QPair<QString, QString>> periodKeys = {
    {QStringLiteral("highestStepList"), QStringLiteral("accountHighestData")},
    {QStringLiteral("sevenDaysStepList"), QStringLiteral("accountSevenData")},
    {QStringLiteral("monthStepList"), QStringLiteral("accountMonthData")},
};

} // namespace

QZVRankingViewController::QZVRankingViewController()
    : RankingScreenBase(periodKeys)
{
}

void QZVRankingViewController::viewDidLoad()
{
    RankingScreenBase::viewDidLoad();
    localDataInitialize();
    navigationBarItemsLoad();
    subviewsLoad();
}

void QZVRankingViewController::localDataInitialize()
{
    mutableBoard().localDataInitialize();
    // The selected period starts at the first page, matching the first button selected in
    // scrollViewLoad.
    m_tableViewIndex = QZVRankingTableIndexDay;
}

void QZVRankingViewController::navigationBarItemsLoad()
{
    rankingNavigationBarItemsLoad("my_ranking");
}

void QZVRankingViewController::subviewsLoad()
{
    // The pager must exist first, because the tables take its size as their page size.
    scrollViewLoad();
    const QSizeF page = m_rankingScrollView->bounds().size();
    for (int index = 0; index < pageCount; ++index) {
        // Table i sits at x = i × page width, so the page offset alone shows which table is
        // visible.
        auto *table = new ui::TableView(QRectF(QPointF(index * page.width(), 0), page), ui::TableViewStyle::Plain);
        table->setDataSource(this);
        table->setTableDelegate(this);
        table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
        table->setShowsVerticalScrollIndicator(false);
        table->setBounces(true);
        table->setRowHeight(QZVRankingTableViewCell::cellHeight());
        table->reloadData();
        m_rankingScrollView->addSubview(table);
        m_rankingTableViews << table;
    }
}

void QZVRankingViewController::scrollViewLoad()
{
    const double width = view()->bounds().width();
    const double headerHeight = rankingHeaderHeight(width);
    view()->addSubview(rankingHeaderView(width));

    static constexpr const char *titles[] = {"dayRank", "weekRank", "mouthRank"};
    for (int index = 0; index < pageCount; ++index) {
        // The buttons split the width in thirds: at width 375 each is 125 wide, at x 0, 125 and
        // 250.
        auto *button = new ui::Button(QRectF(index * width / pageCount, headerHeight, width / pageCount, buttonHeight));
        button->setBackgroundColor(Hex::colorWithHex(buttonColour));
        button->setTitle(LocalizedString(QString::fromLatin1(titles[index])));
        button->setTitleColor(Hex::colorWithHex(buttonTitleColour));
        button->setTitleColor(Qt::white, ui::ControlStateSelected);
        button->titleLabel()->setFont(ShellFonts::textFont(buttonFontSize));
        // The index is captured by value, so each button selects its own period.
        button->addTarget(ui::TouchUpInside, [this, index] { periodSelect(quint64(index)); }, this);
        view()->addSubview(button);
        m_periodButtons << button;
    }
    // periodButtonSelect unselects this pointer, so it must be set before any selection happens.
    m_currentSelectedButton = m_periodButtons.first();
    m_currentSelectedButton->setSelected(true);

    const double top = headerHeight + buttonHeight;
    m_rankingScrollView = new ui::ScrollView(QRectF(0, top, width, view()->bounds().height() - top));
    // Content width is three pages, and paging makes each swipe stop on a page boundary.
    m_rankingScrollView->setContentSize(QSizeF(width * pageCount, m_rankingScrollView->bounds().height()));
    m_rankingScrollView->setPagingEnabled(true);
    m_rankingScrollView->setShowsHorizontalScrollIndicator(false);
    m_rankingScrollView->setShowsVerticalScrollIndicator(false);
    m_rankingScrollView->setBounces(true);
    m_rankingScrollView->setDelegate(this);
    view()->addSubview(m_rankingScrollView);
}

void QZVRankingViewController::viewWillAppear(bool animated)
{
    RankingScreenBase::viewWillAppear(animated);
    // Example: a 375 × 667 view gives 667 - 375 × 94 / 230 - 25 ≈ 488.7 for the content height.
    const QRectF bounds = view()->bounds();
    // Never taller than the pager, so it moves only sideways.
    m_rankingScrollView->setContentSize(
        QSizeF(bounds.width() * pageCount, bounds.height() - bounds.width() * contentHeaderRatio - buttonHeight));
}

void QZVRankingViewController::viewDidAppear(bool animated)
{
    RankingScreenBase::viewDidAppear(animated);
    // Runs only on the first appearance; the flag keeps later appearances from resizing again.
    if (!m_didViewFix) {
        m_didViewFix = true;
        scrollViewFix();
    }
}

void QZVRankingViewController::scrollViewFix()
{
    // The pager and every table stretch from the pager's top to the view's bottom, and the content
    // height follows, so there is no vertical scrolling.
    const double height = view()->bounds().height() - ViewGeometry::top(m_rankingScrollView);
    ViewGeometry::setHeight(m_rankingScrollView, height);
    m_rankingScrollView->setContentSize(QSizeF(m_rankingScrollView->contentSize().width(), height));
    for (ui::TableView *table : m_rankingTableViews)
        ViewGeometry::setHeight(table, height);
}

void QZVRankingViewController::periodSelect(quint64 index)
{
    periodButtonSelect(index);
    // The button is updated at once, and the pager animates to index × view width.
    m_rankingScrollView->setContentOffset(QPointF(double(index) * view()->bounds().width(), 0), true);
}

void QZVRankingViewController::periodButtonSelect(quint64 index)
{
    m_tableViewIndex = index;
    // The old button is unselected before the pointer moves; an index of 3 or more would fall
    // outside the button list.
    m_currentSelectedButton->setSelected(false);
    m_currentSelectedButton = m_periodButtons.at(qsizetype(index));
    m_currentSelectedButton->setSelected(true);
}

void QZVRankingViewController::scrollViewDidEndDecelerating(ui::ScrollView *scrollView)
{
    if (scrollView != m_rankingScrollView)
        return;
    const double offset = scrollView->contentOffset().x();
    const double width = view()->bounds().width();
    for (int index = 0; index < pageCount; ++index) {
        // Only an exact page offset selects a button; an offset between pages changes nothing.
        if (offset == index * width) {
            periodButtonSelect(quint64(index));
            return;
        }
    }
}

void QZVRankingViewController::obtainUserRankingInfos()
{
    postRankingRequest(QZVMessageCodeRanking);
}

void QZVRankingViewController::obtainUserRankingInfosComplete(const QVariant &body)
{
    rankingReplyApply(body, "obtainUserRankingInfosComplete:%1");
}

void QZVRankingViewController::allTableViewsReloadData()
{
    for (ui::TableView *table : m_rankingTableViews)
        table->reloadData();
}

void QZVRankingViewController::shareButtonTap()
{
    // Indexes 0 and 1 map to themselves, and anything higher maps to the month period. The raw
    // index is still passed on.
    const qsizetype period = m_tableViewIndex <= 1 ? qsizetype(m_tableViewIndex) : 2;
    rankingShareCardOpen(board().period(period).infos, board().period(period).own, m_tableViewIndex);
}

QZVUserRankingInfoPtr QZVRankingViewController::userRankingInfoForTableView(ui::TableView *tableView,
                                                                            const ui::IndexPath &indexPath) const
{
    // An unknown table gives no entry, which cellForRow turns into the empty own cell.
    const qsizetype period = m_rankingTableViews.indexOf(tableView);
    if (period < 0)
        return nullptr;
    // Section 0 holds the own entry and section 1 the list rows. value() returns null past the
    // end.
    if (indexPath.section == 0)
        return board().period(period).own;
    return board().period(period).infos.value(indexPath.row);
}

qint64 QZVRankingViewController::numberOfSectionsInTableView(ui::TableView *)
{
    // Section 0 is always there, even with no own entry.
    return 2;
}

qint64 QZVRankingViewController::tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section)
{
    // Always one row, so the own slot shows the empty cell when the period has no own entry.
    if (section == 0)
        return 1;
    const qsizetype period = m_rankingTableViews.indexOf(tableView);
    return period < 0 ? 0 : board().period(period).infos.size();
}

ui::TableViewCell *QZVRankingViewController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                           const ui::IndexPath &indexPath)
{
    const QZVUserRankingInfoPtr info = userRankingInfoForTableView(tableView, indexPath);
    // Only a missing entry gets the empty cell; section 0 is the only place one should occur.
    if (!info)
        return RankingCells::emptyOwnCell(tableView);
    QZVRankingTableViewCell *cell = RankingCells::rankingCell(tableView);
    cell->setRankingInfo(info);
    // Only the own-entry row gets the highlighted background.
    cell->setIsUserSelfRankingInfo(indexPath.section == 0);
    return cell;
}

double QZVRankingViewController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &)
{
    return QZVRankingTableViewCell::cellHeight();
}

void QZVRankingViewController::tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath)
{
    // Rows only flash on tap; selection does nothing else.
    tableView->deselectRowAtIndexPath(indexPath, true);
}
