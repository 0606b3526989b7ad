/*
 * Declares today's ranking screen, which serves as its own table's data source and delegate. Its
 * accessors all read period 0 of the base's board, because the constructor gives that board a
 * single key pair. The protected overrides connect the base's request, reply and reload hooks to
 * this screen's methods.
 */
#pragma once

#include "RankingScreenBase.h"

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace ui {
class TableView;
class View;
}
class QZVUserRankingInfoView;

// Today's step ranking from the data server: the orange header, a fixed bar with the
// account's own entry and one table with the ranking. Asked for on appearance only.
class QZVRankingNewController : public RankingScreenBase, public ui::TableViewDataSource, public ui::TableViewDelegate
{
    Q_OBJECT
public:
    // The message code requestUserRankingInfos posts for today's ranking.
    static constexpr quint64 QZVMessageCodeTodayRanking = 301013;

    QZVRankingNewController();

    void viewDidLoad() override;

    // Period 0 is the only period. The returned list reference is replaced on each applied reply.
    const QZVUserRankingInfoList &rankingInfos() const { return board().period(0).infos; }
    QZVUserRankingInfoPtr userRankingInfo() const { return board().period(0).own; }
    // Reports whether a good reply has been applied since the last reset.
    bool didRequestInfo() const { return board().didObtain(); }
    double timeMarkForInfoRequest() const { return board().timeMark(); }
    QVariant currentAccountID() const { return board().currentAccountID(); }

    void requestUserRankingInfos();
    void requestUserRankingInfosComplete(const QVariant &body);
    void rankingTableViewReloadData();
    void shareButtonTap() override;
    QZVUserRankingInfoPtr rankingInfoAtIndexPath(const ui::IndexPath &indexPath) const;

    ui::View *topImageView() const { return m_topImageView; }
    QZVUserRankingInfoView *userRankingView() const { return m_userRankingView; }
    ui::TableView *tableView() const { return m_tableView; }

    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

protected:
    // Base hooks: the base decides when to reload, request or apply, and these route each call to
    // this screen's own method.
    void rankingsReload() override { rankingTableViewReloadData(); }
    void rankingsRequest() override { requestUserRankingInfos(); }
    void rankingsApply(const QVariant &body) override { requestUserRankingInfosComplete(body); }

private:
    void localDataInitialize();
    void navigationBarItemsLoad();
    void subviewsLoad();
    void topImageViewLoad();
    void userRankingInfoViewLoad();
    void tableViewLoad();

    // Owned by the view tree once added; the pointers are set in viewDidLoad and stay null before
    // it.
    ui::View *m_topImageView = nullptr;
    QZVUserRankingInfoView *m_userRankingView = nullptr;
    ui::TableView *m_tableView = nullptr;
};
