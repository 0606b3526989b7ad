/*
 * Shared behaviour of the ranking screens. On appearing, the navigation bar is shown and tinted,
 * and the screen is redrawn when the board's account check passes. Once the screen has appeared,
 * the board chooses between a logout reset with a login notice, a request, or nothing.
 * postRankingRequest routes the reply to the subclass's rankingsApply. rankingReplyApply is the
 * common reply handling: it logs the reply and lets the board apply it, then either redraws and
 * reports completion or reports failure.
 */
#include "RankingScreenBase.h"

#include "datacentre/share/QZVRankingShareViewController.h"
#include "platform/Localization.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "shell/categories/Hex.h"

#include <QDebug>
#include <QJsonDocument>
#include <QPointer>

namespace {

constexpr qint64 headerColour = 0xF47424;
constexpr double headerPictureTop = 3;
constexpr double headerPictureRatio = 94.0 / 320.0;
constexpr double headerExtra = 6;
const QColor barTint(244, 116, 39);

// Only for the log line: an absent or null reply prints as (null), anything else as compact JSON.
QString replyText(const QVariant &body)
{
    if (!body.isValid() || body.isNull())
        return QStringLiteral("(null)");
    return QString::fromUtf8(QJsonDocument::fromVariant(body).toJson(QJsonDocument::Compact));
}

} // namespace

RankingScreenBase::RankingScreenBase(const QList<QPair<QString, QString>> &listAndOwnKeys)
    : m_board(listAndOwnKeys)
{
}

void RankingScreenBase::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (ui::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
    setNavigationBarTintColor(barTint);
    if (m_board.accountCheck())
        rankingsReload();
}

void RankingScreenBase::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    switch (m_board.refreshDecision()) {
    case QZVRankingBoard::Refresh::LoggedOut:
        // Reset before the redraw so the tables come up empty; the login notice is shown after.
        m_board.reset();
        rankingsReload();
        setNoticeText(LocalizedString(QStringLiteral("login_to_get_ranking_info")));
        break;
    case QZVRankingBoard::Refresh::Request:
        rankingsRequest();
        break;
    case QZVRankingBoard::Refresh::Nothing:
        break;
    }
}

void RankingScreenBase::rankingNavigationBarItemsLoad(const char *titleKey)
{
    setTitleText(LocalizedString(QString::fromLatin1(titleKey)));
    auto *share = new ui::Button;
    share->setImage(ui::Image::named(QStringLiteral("common_naviShareBtn")));
    share->setImage(ui::Image::named(QStringLiteral("common_naviShareBtnH")), ui::ControlStateHighlighted);
    share->sizeToFit();
    share->addTarget(ui::TouchUpInside, [this] { shareButtonTap(); }, this);
    navigationItem()->setRightBarButtonItem(new ui::BarButtonItem(share));
}

double RankingScreenBase::rankingHeaderHeight(double width)
{
    // At width 320: 320 * 94 / 320 = 94 for the picture plus 6, giving 100; the picture sits 3
    // from the top, leaving 3 of header colour below it.
    return width * headerPictureRatio + headerExtra;
}

ui::View *RankingScreenBase::rankingHeaderView(double width)
{
    auto *header = new ui::View(QRectF(0, 0, width, rankingHeaderHeight(width)));
    header->setBackgroundColor(Hex::colorWithHex(headerColour));
    auto *picture = new ui::ImageView(QRectF(0, headerPictureTop, width, width * headerPictureRatio));
    picture->setImage(ui::Image::named(QStringLiteral("ranking_HeadbackgroundIMG")));
    header->addSubview(picture);
    return header;
}

void RankingScreenBase::postRankingRequest(quint64 messageCode)
{
    // A reply arriving after the screen is destroyed finds the pointer null and is dropped.
    QPointer<RankingScreenBase> self(this);
    postUrlRequestWithMessageCode(messageCode, QString(), {}, [self](const QVariant &body) {
        if (self)
            self->rankingsApply(body);
    });
}

void RankingScreenBase::rankingReplyApply(const QVariant &body, const char *consoleLine)
{
    qDebug().noquote() << QString::fromLatin1(consoleLine).arg(replyText(body));
    // On failure the screen is not redrawn; only the progress indicator is hidden and the failure
    // notice shown.
    if (!m_board.applyReply(body)) {
        progressHUDHideImmediately();
        setNoticeText(LocalizedString(QStringLiteral("failed_to_get")));
        return;
    }
    // The indicator is hidden before the redraw, and the completion text is shown after it.
    progressHUDHideImmediately();
    rankingsReload();
    progressHUDShowWithCompleteText(LocalizedString(QStringLiteral("get_complete")), true);
}

void RankingScreenBase::rankingShareCardOpen(const QZVUserRankingInfoList &infos, const QZVUserRankingInfoPtr &own,
                                             quint64 tableViewIndex)
{
    qDebug("shareButtonTap");
    auto *card = new QZVRankingShareViewController;
    card->setTableViewIndex(tableViewIndex);
    card->setRankingInfos(infos);
    card->setAccountRankingInfo(own);
    // Without a navigation controller the card is deleted and nothing opens.
    if (ui::NavigationController *navigation = navigationController())
        navigation->pushViewController(card, true);
    else
        delete card;
}
