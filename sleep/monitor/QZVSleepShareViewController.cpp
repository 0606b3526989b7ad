/*
 * Builds the share card for one night from figures set before it loads. An upper panel shows the
 * title, the total and the date, and a lower panel shows the user's name and two lines of figures.
 * An avatar straddles the line between the two panels. A share bar pinned to view() sends a
 * screenshot of the content view, which does not contain the bar, through ShareImageRequests.
 * While the card is visible it is TencentSDKHelper's share delegate, and QQ responses become
 * notices.
 */
#include "QZVSleepShareViewController.h"

#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFit.h"
#include "server/social/TencentSDKHelper.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/SharePicture.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/share/ShareImageRequests.h"
#include "shell/views/AvatarRules.h"
#include "shell/views/BOAvatarView.h"
#include "store/profile/QZVUserInfo.h"

#include <QDebug>
#include <QFontMetricsF>

namespace {

constexpr qint64 sleepShareSleepColour = 0x41366F;
constexpr qint64 titleColour = 0xF4F3F3;
constexpr qint64 unitColour = 0xC2BAE1;
constexpr qint64 nameColour = 0x777676;
constexpr qint64 figuresColour = 0x838282;
constexpr qint64 shareBarColour = 0xF4F4F3;
constexpr double titleTop = 50;
constexpr double titleHeight = 32;
constexpr double titleFontSize = 30;
constexpr double totalGap = 20;
constexpr double unitFontSize = 35;
constexpr double figureFontSize = 40;
constexpr double dateGap = 18;
constexpr double dateFontSize = 16;
constexpr double dividerGap = 42;
constexpr double dividerInset = 86;
constexpr double dividerHeight = 0.5;
constexpr double avatarRadius = 32;
constexpr double nameTop = 42;
constexpr double nameFontSize = 14;
constexpr double sleepGap = 30;
constexpr double timeGap = 5;
constexpr double figuresFontSize = 16;
constexpr double shareBarAboveBottom = 64;
constexpr double shareButtonTop = 8;
constexpr double shareButtonMargin = 37;
// Every line keeps these margins; a long one shrinks down to the floor.
constexpr double sideMargin = 10;
constexpr double minimumFontSize = 10;

// A line centred across the parent from `top`, within the side margins: a long one shrinks.
ui::Label *centredLabel(ui::View *parent, double top, const QString &value, double fontSize, qint64 colour)
{
    auto *label = new ui::Label;
    label->setTextColor(Hex::colorWithHex(colour));
    label->setTextAlignment(ui::TextAlignment::Center);
    const QFont font = ShellFonts::textFont(fontSize);
    // The box is one line of the requested font high, inside the side margins.
    const QRectF box(sideMargin, top, parent->bounds().width() - 2 * sideMargin, QFontMetricsF(font).height());
    ui::TextFit::fitText(*label, value, font, box, minimumFontSize);
    // The top is set again after fitting, so a shrunk line still starts at the given top.
    ViewGeometry::setTop(label, top);
    parent->addSubview(label);
    return label;
}

} // namespace

QZVSleepShareViewController::~QZVSleepShareViewController()
{
    TencentSDKHelper *helper = TencentSDKHelper::sharedSDKHelper();
    // Clears the shared delegate only if it still points here, so another screen's registration
    // survives.
    if (helper->shareDelegate() == this)
        helper->setShareDelegate(nullptr);
}

ui::AttributedString QZVSleepShareViewController::totalSleepText(qint64 seconds)
{
    const QString hours = QString::number(seconds / 3600);
    // 27300 seconds gives 7 hours and (27300−25200)/60 = 35 minutes. Leftover seconds are dropped.
    const QString minutes = QString::number((seconds - seconds / 3600 * 3600) / 60);
    const QString hourUnit = LocalizedString("sleepHour");
    // The whole string starts in the unit font and colour; the loop then restyles only the digits.
    ui::AttributedString total(hours + hourUnit + minutes + LocalizedString("sleepMinute"),
                               ShellFonts::textFont(unitFontSize), Hex::colorWithHex(unitColour));
    // Each figure where it stands, whatever the length of the units around it.
    const int minutesStart = int(hours.size() + hourUnit.size());
    for (const auto &[start, length] : {std::pair{0, int(hours.size())}, std::pair{minutesStart, int(minutes.size())}}) {
        total.setFont(ShellFonts::textFont(figureFontSize), start, length);
        total.setColor(Qt::white, start, length);
    }
    return total;
}

void QZVSleepShareViewController::viewDidLoad()
{
    BaseScrollController::viewDidLoad();
    // The user name must be read before lowerPartLoad shows it.
    localDataInitialize();
    setTitleText(LocalizedString("action_menu_share"));
    view()->setBackgroundColor(Qt::white);
    upperPartLoad();
    shareBarLoad();
    lowerPartLoad();
}

void QZVSleepShareViewController::localDataInitialize()
{
    // Read once at load; a later change of name does not update the card.
    m_userName = QZVUserInfo::sharedUserInfo()->username().toString();
}

void QZVSleepShareViewController::upperPartLoad()
{
    const double width = view()->bounds().width();
    const double s = width / 320;
    m_titleView = new ui::View(QRectF(0, 0, width, upperHeight));
    m_titleView->setBackgroundColor(Hex::colorWithHex(sleepShareSleepColour));
    baseView()->addSubview(m_titleView);

    auto *title = new ui::Label;
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setTextColor(Hex::colorWithHex(titleColour));
    const QRectF titleBox(sideMargin, titleTop, width - 2 * sideMargin, titleHeight);
    // The title shrinks from 30 points toward 10 to fit a 32-point-high box inside the margins.
    ui::TextFit::fitText(*title, LocalizedString("last_night_sleep_time"), ShellFonts::textFont(titleFontSize),
                         titleBox, minimumFontSize);
    m_titleView->addSubview(title);

    m_totalLabel = new ui::Label;
    m_totalLabel->setTextAlignment(ui::TextAlignment::Center);
    const double totalTop = ViewGeometry::bottom(title) + totalGap;
    const QFont figureFont = ShellFonts::textFont(figureFontSize);
    // The box is one line of the 40-point figure font high, since the figures are the largest part
    // of the text.
    ui::TextFit::fitText(*m_totalLabel, totalSleepText(m_figures.timeSleepTotalSecond), ShellFonts::textFont(unitFontSize),
                         QRectF(sideMargin, totalTop, width - 2 * sideMargin, QFontMetricsF(figureFont).height()),
                         minimumFontSize);
    ViewGeometry::setTop(m_totalLabel, totalTop);
    m_titleView->addSubview(m_totalLabel);

    m_dateLabel = centredLabel(m_titleView, ViewGeometry::bottom(m_totalLabel) + dateGap, m_figures.dateString, dateFontSize, 0xFFFFFF);
    // The divider is inset 86×s on each side and sits 42 points below the date.
    auto *divider = new ui::View(QRectF(dividerInset * s, ViewGeometry::bottom(m_dateLabel) + dividerGap,
                                        width - 2 * dividerInset * s, dividerHeight));
    divider->setBackgroundColor(Hex::colorWithHex(unitColour));
    m_titleView->addSubview(divider);

    // On the content view over both parts: a view here never draws outside its parent, so
    // inside the upper part the avatar would lose its lower half.
    m_avatarView = new BOAvatarView(avatarRadius);
    m_avatarView->setBorderWidth(0);
    m_avatarView->setBackgroundColor(QColor());
    // The avatar is centred on the upper panel's bottom edge, half on each panel.
    m_avatarView->setCenter(QPointF(width / 2, upperHeight));
    baseView()->addSubview(m_avatarView);
    avatarLoad();
    // lowerPartLoad later raises this to the bottom of the lower panel.
    setBaseViewBaseHeight(ViewGeometry::bottom(m_titleView));
}

void QZVSleepShareViewController::avatarLoad()
{
    // The stock icon stays when the rules give neither a picture nor a non-empty address.
    m_avatarView->setImage(ui::Image::named(QStringLiteral("sleepMonitor_avatarIcon")));
    QZVUserInfo *user = QZVUserInfo::sharedUserInfo();
    const AvatarRules::AvatarChoice choice =
        AvatarRules::shareCardAvatar(user->avatarID(), user->avatarPath().toString());
    if (choice.source == AvatarRules::AvatarChoice::Source::Picture)
        m_avatarView->setAvatarImageWithAvatarID(user->avatarID());
    else if (!choice.address.isEmpty())
        m_avatarView->setImageWithURLString(choice.address);
}

void QZVSleepShareViewController::shareBarLoad()
{
    const QRectF bounds = view()->bounds();
    // The bar sits 64 points above the bottom of the view. It is on view(), so it stays put when
    // the content scrolls and is left out of the screenshot.
    m_shareBar = new ui::View(QRectF(0, bounds.height() - shareBarAboveBottom - shareBarHeight, bounds.width(), shareBarHeight));
    m_shareBar->setBackgroundColor(Hex::colorWithHex(shareBarColour));
    view()->addSubview(m_shareBar);
    // The margin scales with a 320-point design width.
    m_shareButtons = ShareImageRequests::addShareButtons(
        m_shareBar, shareButtonTop, shareButtonMargin * bounds.width() / 320,
        {QStringLiteral("share_qqIcon"), QStringLiteral("share_microblog"), QStringLiteral("share_weChat"),
         QStringLiteral("share_friendCircle")});
    for (ui::Button *button : m_shareButtons)
        button->addTarget(ui::TouchUpInside, [this, button] { shareBarButtonAction(button); }, this);
}

void QZVSleepShareViewController::lowerPartLoad()
{
    const double width = view()->bounds().width();
    auto *lower = new ui::View(QRectF(0, ViewGeometry::bottom(m_titleView), width, lowerHeight));
    lower->setBackgroundColor(Qt::white);
    // Beneath the upper part, so the avatar's lower half stays in sight.
    baseView()->insertSubviewBelowSubview(lower, m_titleView);
    const bool loggedIn = QZVUserInfo::sharedUserInfo()->isUserAccountEnable();
    m_nameLabel =
        centredLabel(lower, nameTop, loggedIn ? m_userName : LocalizedString("username"), nameFontSize, nameColour);
    // Two "caption figure" pairs, joined as the language joins two clauses of a line.
    const QString pairs = QStringLiteral("%1 %2%3%4 %5");
    const QString comma = LocalizedString("join_clauses");
    m_sleepLabel = centredLabel(lower, ViewGeometry::bottom(m_nameLabel) + sleepGap,
                                pairs.arg(LocalizedString("deep_sleep"), m_figures.timeSleepDeepText, comma,
                                          LocalizedString("light_sleep"), m_figures.timeSleepShallowText),
                                figuresFontSize, figuresColour);
    m_timeLabel = centredLabel(lower, ViewGeometry::bottom(m_sleepLabel) + timeGap,
                               pairs.arg(LocalizedString("stat_sleep"), m_figures.timeSleepStart, comma,
                                         LocalizedString("week_up"), m_figures.timeSleepEnd),
                               figuresFontSize, figuresColour);
    setBaseViewBaseHeight(ViewGeometry::bottom(lower));
}

void QZVSleepShareViewController::viewWillAppear(bool animated)
{
    BaseScrollController::viewWillAppear(animated);
    // Registered each time the screen appears and cleared when it goes away, so responses only
    // reach a visible card.
    TencentSDKHelper::sharedSDKHelper()->setShareDelegate(this);
}

void QZVSleepShareViewController::viewWillDisappear(bool animated)
{
    BaseScrollController::viewWillDisappear(animated);
    TencentSDKHelper::sharedSDKHelper()->setShareDelegate(nullptr);
}

// --- sharing ---

void QZVSleepShareViewController::shareBarButtonAction(ui::Button *button)
{
    // An unknown button gives −1 and does nothing.
    switch (m_shareButtons.indexOf(button)) {
    case 0: shareImageToQQ(); break;
    case 1: shareImageToSinaWeibo(); break;
    case 2: shareImageToWeChat(); break;
    case 3: shareImageToFriends(); break;
    default: break;
    }
}

ui::Image QZVSleepShareViewController::screenShotCreateWithView(ui::View *shown) const
{
    return SharePicture::screenShotCreateWithView(shown);
}

void QZVSleepShareViewController::shareImageToQQ()
{
    ShareImageRequests::shareImageToQQ(screenShotCreateWithView(baseView()));
}

void QZVSleepShareViewController::shareImageToSinaWeibo()
{
    ShareImageRequests::shareImageToSinaWeibo(screenShotCreateWithView(baseView()));
}

void QZVSleepShareViewController::shareImageToWeChat()
{
    // The session scene sends to a chat; the friends button uses the timeline scene.
    ShareImageRequests::shareImageToWeChat(screenShotCreateWithView(baseView()), WeChatImageMessage::sceneSession);
}

void QZVSleepShareViewController::shareImageToFriends()
{
    ShareImageRequests::shareImageToWeChat(screenShotCreateWithView(baseView()), WeChatImageMessage::sceneTimeline);
}

void QZVSleepShareViewController::onReq(const QVariantMap &request)
{
    qDebug() << "QQShare onReq:" << request;
}

void QZVSleepShareViewController::isOnlineResponse(const QVariantMap &response)
{
    qDebug() << "QQShare isOnlineResponse:" << response;
}

void QZVSleepShareViewController::onResp(const SocialKitResponse &response)
{
    const QVariantMap &values = response.values;
    const QString result = values.value(QStringLiteral("result")).toString();
    qDebug() << "QQShare onResp:" << values;
    qDebug().noquote() << QStringLiteral("%1, %2, %3, %4")
                              .arg(result, values.value(QStringLiteral("errorDescription")).toString())
                              .arg(values.value(QStringLiteral("type")).toLongLong())
                              .arg(values.value(QStringLiteral("extendInfo")).toString());
    // A result of "0" counts as success and "-4" as cancelled; any other result, including a
    // missing one, counts as failure.
    if (result == QLatin1String("0"))
        setNoticeText(LocalizedString("QQ_share_success"));
    else if (result == QLatin1String("-4"))
        setNoticeText(LocalizedString("QQ_share_was_canceled"));
    else
        setNoticeText(LocalizedString("failure_to_share_QQ"));
}
