/*
 * Declares the ranking share card as a view controller that is also its own table's data source
 * and delegate. The caller stores the ranking list, the account's own entry and the period index
 * with plain setters that have no side effects. The display values (name, place, badge, avatar
 * frame, date text) have getters only and are kept in private fields. Building and sharing go
 * through the two owned helpers: the card header for the title, and the share operation for the
 * bar and the networks. The remaining view fields point at the subviews those steps create.
 */
#pragma once

#include "datacentre/ranking/QZVUserRankingInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/base/BaseViewController.h"

#include <memory>
#include <optional>

namespace ui {
class Button;
class ImageView;
class TableView;
class View;
}
class QZVShareCardHeader;
class QZVShareOperation;

// The ranking share card: one ranking period as a page to share, with the user's avatar,
// place and today's date in the title, the period's badge, the account's own entry above
// the list, and the share bar. The whole screen is the picture. Its arrow opens the day
// share card in ranking mode.
class QZVRankingShareViewController : public BaseViewController, public ui::TableViewDataSource,
                                      public ui::TableViewDelegate
{
    Q_OBJECT
public:
    QZVRankingShareViewController();
    ~QZVRankingShareViewController() override;

    const QZVUserRankingInfoList &RankingInfos() const { return m_RankingInfos; }
    void setRankingInfos(const QZVUserRankingInfoList &infos) { m_RankingInfos = infos; }
    QZVUserRankingInfoPtr accountRankingInfo() const { return m_accountRankingInfo; }
    void setAccountRankingInfo(QZVUserRankingInfoPtr info) { m_accountRankingInfo = std::move(info); }
    quint64 tableViewIndex() const { return m_tableViewIndex; }
    // The index chooses the period badge: QZVShareCardHeader::rankingDateImageForIndex maps 0, 1
    // and 2 to day, seven days and month, and any larger value to the day badge.
    void setTableViewIndex(quint64 index) { m_tableViewIndex = index; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    QString userName() const { return m_userName; }
    std::optional<qint64> rankingNumber() const { return m_rankingNumber; }
    ui::Image rankingDateImage() const { return m_rankingDateImage; }
    ui::Image photoDecorateImage() const { return m_photoDecorateImage; }
    QString leftTopDateString() const { return m_leftTopDateString; }

    QZVShareOperation *shareOperation() const { return m_shareOperation.get(); }
    QZVShareCardHeader *header() const { return m_header.get(); }
    ui::View *headView() const;
    ui::Button *closeButton() const;
    ui::Button *rightArrowButton() const { return m_rightArrowButton; }
    ui::ImageView *rankingDateImageView() const { return m_rankingDateImageView; }
    ui::View *middleView() const { return m_middleView; }
    ui::TableView *tableView() const { return m_tableView; }

    void backAction();
    void rightArrowAction();
    // Returns the ranking entry that belongs to the given row of the given table.
    QZVUserRankingInfoPtr userRankingInfoForTableView(ui::TableView *tableView, const ui::IndexPath &indexPath) const;

    qint64 numberOfSectionsInTableView(ui::TableView *tableView) override;
    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

private:
    void localDataInitialize();
    void navigationBarItemsLoad() {}
    void subviewsLoad();
    void loadTitleView();
    void loadTableView();
    ui::TableViewCell *emptyOwnCell(ui::TableView *tableView);

    QZVUserRankingInfoList m_RankingInfos;
    QZVUserRankingInfoPtr m_accountRankingInfo;
    // Period index, 0 until set; see the setter for how it chooses the badge.
    quint64 m_tableViewIndex = 0;

    QString m_userName;
    // Empty when the own entry is missing or its place reads as 0, matching
    // QZVShareCardHeader::placeOf.
    std::optional<qint64> m_rankingNumber;
    ui::Image m_rankingDateImage;
    // The avatar frame, which QZVShareCardHeader::photoDecorateImageForPlace picks from the place.
    ui::Image m_photoDecorateImage;
    QString m_leftTopDateString;

    // Owned by the card; its notices and QQ-delegate role depend on the card staying alive.
    std::unique_ptr<QZVShareOperation> m_shareOperation;
    std::unique_ptr<QZVShareCardHeader> m_header;
    ui::Button *m_rightArrowButton = nullptr;
    ui::ImageView *m_rankingDateImageView = nullptr;
    ui::View *m_middleView = nullptr;
    ui::TableView *m_tableView = nullptr;
};
