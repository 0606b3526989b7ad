#pragma once

#include "QZVUserRankingInfo.h"

#include "platform/ui/TableViewCell.h"

#include <QColor>
#include <QFont>

namespace ui {
class ImageView;
class Label;
}

// One ranking row, 50 high: the place, a round avatar, the nickname and the step count, on
// white, or on light yellow for the account's own entry. The nickname is cut before it
// reaches the step count.
class QZVRankingTableViewCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    QZVRankingTableViewCell();

    static QString cellIdentifier() { return QStringLiteral("rankingTableViewCell"); }
    static double cellHeight() { return 50; }

    // The place and step count's font and colour by place: 1, 2 and 3 stand out.
    static QFont rankFont(const QVariant &rankingNumber);
    static QColor rankColor(const QVariant &rankingNumber);
    // The entry's picture: its built-in avatar, else its address (the logged-out picture
    // meanwhile), else the default. A load still running for the view is cancelled first.
    static void showAvatar(ui::ImageView *view, const QZVUserRankingInfo &info);

    QZVUserRankingInfoPtr rankingInfo() const { return m_rankingInfo; }
    void setRankingInfo(const QZVUserRankingInfoPtr &info);
    bool isUserSelfRankingInfo() const { return m_isUserSelfRankingInfo; }
    void setIsUserSelfRankingInfo(bool self);

    ui::Label *rankingNumberLabel() const { return m_rankingNumberLabel; }
    ui::ImageView *rankingHeadPhotoImageView() const { return m_rankingHeadPhotoImageView; }
    ui::Label *rankingUserNameLabel() const { return m_rankingUserNameLabel; }
    ui::Label *rankingStepCountLabel() const { return m_rankingStepCountLabel; }
    double nickNameLableWidth() const { return m_nickNameLableWidth; }

    void layoutSubviews() override;

private:
    void awakeFromNib();

    QZVUserRankingInfoPtr m_rankingInfo;
    bool m_isUserSelfRankingInfo = false;
    ui::Label *m_rankingNumberLabel = nullptr;
    ui::ImageView *m_rankingHeadPhotoImageView = nullptr;
    ui::Label *m_rankingUserNameLabel = nullptr;
    ui::Label *m_rankingStepCountLabel = nullptr;
    ui::View *m_bottomLine = nullptr;
    double m_nickNameLableWidth = 0;
};
