#pragma once

#include "platform/ui/AttributedString.h"
#include "server/social/TencentSDKLoginDelegate.h"
#include "sleep/monitor/SleepNightFigures.h"
#include "shell/base/BaseScrollController.h"

#include <QList>

class BOAvatarView;
namespace ui {
class Button;
class Image;
class Label;
class View;
}

// One night as a card to share: the total sleep in large figures with the date on the
// night's colour, the round avatar on the edge, and below it the name, the deep and light
// sleep and the times. The share bar under the card sends a picture of the card alone to
// QQ, the microblog or the messenger; QQ's answer shows as a notice while the card is seen.
class QZVSleepShareViewController : public BaseScrollController, public TencentSDKShareDelegate
{
    Q_OBJECT
public:
    static constexpr double upperHeight = 284;
    static constexpr double lowerHeight = 165;
    static constexpr double shareBarHeight = 56;

    QZVSleepShareViewController() = default;
    ~QZVSleepShareViewController() override;

    // The night monitor's figures, before the card loads.
    void setFigures(const SleepNightFigures &figures) { m_figures = figures; }
    const SleepNightFigures &figures() const { return m_figures; }
    qint64 timeSleepTotalSecond() const { return m_figures.timeSleepTotalSecond; }
    const QString &dateString() const { return m_figures.dateString; }
    const QString &userName() const { return m_userName; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    ui::View *titleView() const { return m_titleView; }
    ui::Label *totalLabel() const { return m_totalLabel; }
    ui::Label *dateLabel() const { return m_dateLabel; }
    ui::Label *nameLabel() const { return m_nameLabel; }
    ui::Label *sleepLabel() const { return m_sleepLabel; }
    ui::Label *timeLabel() const { return m_timeLabel; }
    BOAvatarView *avatarView() const { return m_avatarView; }
    ui::View *shareBar() const { return m_shareBar; }
    const QList<ui::Button *> &shareButtons() const { return m_shareButtons; }

    // The total "7h5min" with its two figures large and white.
    static ui::AttributedString totalSleepText(qint64 seconds);

    void shareBarButtonAction(ui::Button *button);
    void shareImageToQQ();
    void shareImageToSinaWeibo();
    void shareImageToWeChat();
    void shareImageToFriends();
    // The card as drawn now, the share bar not in it.
    ui::Image screenShotCreateWithView(ui::View *view) const;

    void onReq(const QVariantMap &request) override;
    void onResp(const SocialKitResponse &response) override;
    void isOnlineResponse(const QVariantMap &response) override;

private:
    void localDataInitialize();
    void upperPartLoad();
    void shareBarLoad();
    void lowerPartLoad();
    void avatarLoad();

    SleepNightFigures m_figures;
    QString m_userName;

    ui::View *m_titleView = nullptr;
    ui::Label *m_totalLabel = nullptr;
    ui::Label *m_dateLabel = nullptr;
    ui::Label *m_nameLabel = nullptr;
    ui::Label *m_sleepLabel = nullptr;
    ui::Label *m_timeLabel = nullptr;
    BOAvatarView *m_avatarView = nullptr;
    ui::View *m_shareBar = nullptr;
    QList<ui::Button *> m_shareButtons;
};
