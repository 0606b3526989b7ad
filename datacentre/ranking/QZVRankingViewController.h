/*
 * Declares the ranking tab controller, which keeps no ranking data of its own: every ranking
 * accessor reads the board held by RankingScreenBase, where period 0 is the day, 1 the seven days
 * and 2 the month. The base drives the screen through three hooks, which are mapped here to the
 * screen's own operations: a redraw of all tables, the request, and the handling of the reply. The
 * period buttons and the pager both lead to one page index. This object is data source and
 * delegate for the tables, and each callback names the table it concerns.
 */
#pragma once

#include "RankingScreenBase.h"

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>

namespace ui {
class Button;
class ScrollView;
class TableView;
}

// The ranking tab: the day, seven-day and month step rankings from the data server, one
// table per period on a horizontal pager chosen by three buttons or by swiping. Each table
// starts with the account's own entry. Asked for on appearance only.
class QZVRankingViewController : public RankingScreenBase, public ui::TableViewDataSource, public ui::TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr quint64 QZVMessageCodeRanking = 103001;

    QZVRankingViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // The ranking state.
    const QZVUserRankingInfoList &dailyRankingInfos() const { return board().period(0).infos; }
    const QZVUserRankingInfoList &weeklyRankingInfos() const { return board().period(1).infos; }
    const QZVUserRankingInfoList &monthlyRankingInfos() const { return board().period(2).infos; }
    // A null pointer means the account has no entry for that period; the share card opened from a
    // ranking screen draws it as the no_record_to_rank row.
    QZVUserRankingInfoPtr accountRankingInfoDaily() const { return board().period(0).own; }
    QZVUserRankingInfoPtr accountRankingInfoWeekly() const { return board().period(1).own; }
    QZVUserRankingInfoPtr accountRankingInfoMonthly() const { return board().period(2).own; }
    bool didInfoObtain() const { return board().didObtain(); }
    double timeMarkForInfoObtain() const { return board().timeMark(); }
    QVariant currentAccountID() const { return board().currentAccountID(); }
    // The page now shown, on the same 0 to 2 numbering as the board's periods.
    quint64 tableViewIndex() const { return m_tableViewIndex; }

    void obtainUserRankingInfos();
    void obtainUserRankingInfosComplete(const QVariant &body);
    void allTableViewsReloadData();

    ui::ScrollView *rankingScrollView() const { return m_rankingScrollView; }
    // QList::value gives nullptr for an index past the end, so these getters return null until the
    // three buttons exist.
    ui::Button *highestInDayButton() const { return m_periodButtons.value(0); }
    ui::Button *weekCountButton() const { return m_periodButtons.value(1); }
    ui::Button *monthCountButton() const { return m_periodButtons.value(2); }
    ui::Button *currentSelectedButton() const { return m_currentSelectedButton; }
    const QList<ui::TableView *> &rankingTableViews() const { return m_rankingTableViews; }

    // Each button only passes its page index; all three share periodSelect.
    void highestInDayButtonClick() { periodSelect(0); }
    void weekCountButtonClick() { periodSelect(1); }
    void monthCountButtonClick() { periodSelect(2); }
    void shareButtonTap() override;
    QZVUserRankingInfoPtr userRankingInfoForTableView(ui::TableView *tableView, const ui::IndexPath &indexPath) const;

    qint64 numberOfSectionsInTableView(ui::TableView *tableView) override;
    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    void scrollViewDidEndDecelerating(ui::ScrollView *scrollView) override;

protected:
    // The base calls this on appearing when its account check passes, after a logout reset, and
    // after a reply it applied.
    void rankingsReload() override { allTableViewsReloadData(); }
    void rankingsRequest() override { obtainUserRankingInfos(); }
    void rankingsApply(const QVariant &body) override { obtainUserRankingInfosComplete(body); }

private:
    void localDataInitialize();
    void navigationBarItemsLoad();
    void subviewsLoad();
    void scrollViewLoad();
    void scrollViewFix();
    void periodSelect(quint64 index);
    void periodButtonSelect(quint64 index);

    // Starts on the day page.
    quint64 m_tableViewIndex = 0;
    bool m_didViewFix = false;
    ui::ScrollView *m_rankingScrollView = nullptr;
    QList<ui::Button *> m_periodButtons;
    ui::Button *m_currentSelectedButton = nullptr;
    QList<ui::TableView *> m_rankingTableViews;
};
