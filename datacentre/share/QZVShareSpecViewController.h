#pragma once

#include "datacentre/ranking/QZVUserRankingInfo.h"
#include "platform/ui/Image.h"
#include "shell/base/BaseScrollController.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace ui {
class Button;
class ImageView;
class Label;
class View;
}
class BOAvatarView;
class QZVShareCardHeader;
class QZVShareOperation;

// The day share card: one day's walking as a picture to share, with the avatar, nickname
// and date in the title, the steps with the distance, the kilocalories with a food they
// equal, a stamp and the product band, above the share bar. Opened by the main page for the
// day it shows, or by the ranking share card in ranking mode, where the figures follow from
// the user's ranking entry and profile and the title shows the place. The figures are
// computed once, when the view loads.
class QZVShareSpecViewController : public BaseScrollController
{
    Q_OBJECT
public:
    QZVShareSpecViewController();
    ~QZVShareSpecViewController() override;

    // Inputs, set before the view loads.
    bool isRankingPageShare() const { return m_isRankingPageShare; }
    void setIsRankingPageShare(bool ranking) { m_isRankingPageShare = ranking; }
    qint64 dateBeginningTimeStamp() const { return m_dateBeginningTimeStamp; }
    void setDateBeginningTimeStamp(qint64 timeStamp) { m_dateBeginningTimeStamp = timeStamp; }
    QZVUserRankingInfoPtr accountRankingInfo() const { return m_accountRankingInfo; }
    void setAccountRankingInfo(QZVUserRankingInfoPtr info) { m_accountRankingInfo = std::move(info); }
    const QZVUserRankingInfoList &RankingInfos() const { return m_RankingInfos; }
    void setRankingInfos(const QZVUserRankingInfoList &infos) { m_RankingInfos = infos; }
    quint64 tableViewIndex() const { return m_tableViewIndex; }
    void setTableViewIndex(quint64 index) { m_tableViewIndex = index; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The card's figures.
    QString userName() const { return m_userName; }
    std::optional<qint64> rankingNumber() const { return m_rankingNumber; }
    ui::Image rankingDateImage() const { return m_rankingDateImage; }
    ui::Image photoDecorateImage() const { return m_photoDecorateImage; }
    bool medalHiden() const { return m_medalHiden; }
    QString leftTopDateString() const { return m_leftTopDateString; }
    qint64 stepNumber() const { return m_stepNumber; }
    double kilometerNumber() const { return m_kilometerNumber; }
    double calorieNumber() const { return m_calorieNumber; }
    QString foodString() const { return m_foodString; }
    ui::Image stampImage() const { return m_stampImage; }

    // Stride in metres by the height's whole centimetres (the card's own table).
    static double getUserMeterPerStepWithUserHeight(const QVariant &height);
    // metres x weight / 1000 in whole numbers, x 1.175, cut to an integer.
    static qint64 getCalorieNumberWithStepMeter(qint64 stepMeter, qint64 withUserWeight);
    // "≈ <count> <food>" for a food of the table picked at random.
    static QString getFoodStringWithCalorieNumber(double calorieNumber);
    // The same for the food at `foodIndex` (0 to 7).
    static QString foodStringWithCalorieNumber(double calorieNumber, qint64 foodIndex);
    static qint64 foodCount();

    void backAction();
    void leftArrowAction();

    QZVShareOperation *shareOperation() const { return m_shareOperation.get(); }
    QZVShareCardHeader *header() const { return m_header.get(); }
    ui::View *titleView() const;
    ui::Button *closeButton() const;
    ui::Label *dateLabel() const;
    ui::Label *placeLabel() const;
    ui::Label *nameLabel() const;
    ui::Button *leftArrowButton() const { return m_leftArrowButton; }
    ui::ImageView *rankingDateImageView() const { return m_rankingDateImageView; }
    ui::Label *stepLabel() const { return m_stepLabel; }
    ui::Label *distanceLabel() const { return m_distanceLabel; }
    ui::Label *calorieLabel() const { return m_calorieLabel; }
    ui::Label *foodLabel() const { return m_foodLabel; }
    const QList<ui::ImageView *> &medalViews() const { return m_medalViews; }
    ui::ImageView *stampView() const { return m_stampView; }

private:
    void localDataInitialize();
    void dayFiguresInitialize();
    void rankingFiguresInitialize();
    void decorationInitialize();
    void navigationBarItemsLoad() {}
    void subviewsLoad();
    void loadTitleView();
    void loadRankingPageShareSubviews();
    void loadPersonDetailDataDecorate();
    void loadBottomSubviews();
    ui::View *figurePane(double top, double width, double unit, ui::Label *firstLine, ui::Label *secondLine);

    bool m_isRankingPageShare = false;
    qint64 m_dateBeginningTimeStamp = 0;
    QZVUserRankingInfoPtr m_accountRankingInfo;
    QZVUserRankingInfoList m_RankingInfos;
    quint64 m_tableViewIndex = 0;

    QString m_userName;
    std::optional<qint64> m_rankingNumber;
    ui::Image m_rankingDateImage;
    ui::Image m_photoDecorateImage;
    bool m_medalHiden = true;
    QString m_leftTopDateString;
    qint64 m_stepNumber = 0;
    double m_kilometerNumber = 0;
    double m_calorieNumber = 0;
    QString m_foodString;
    ui::Image m_stampImage;

    std::unique_ptr<QZVShareOperation> m_shareOperation;
    std::unique_ptr<QZVShareCardHeader> m_header;
    ui::Button *m_leftArrowButton = nullptr;
    ui::ImageView *m_rankingDateImageView = nullptr;
    ui::Label *m_stepLabel = nullptr;
    ui::Label *m_distanceLabel = nullptr;
    ui::Label *m_calorieLabel = nullptr;
    ui::Label *m_foodLabel = nullptr;
    QList<ui::ImageView *> m_medalViews;
    ui::ImageView *m_stampView = nullptr;
};
