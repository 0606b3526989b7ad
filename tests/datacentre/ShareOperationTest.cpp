/*
 * Tests the day card's share bar and share flow against local social kits. The kits record each
 * accepted share as a JSON record plus picture files in an outbox. The fixture maps a share target
 * to its kit and resets every kit's settings on teardown, so installed, supported, refusing or
 * reply settings from one test do not reach the next. Tests lay the bar out in a bare view, size
 * thumbnails and take screenshots whose pixels they compare with the screen. They tap the bar's
 * buttons, advance time and read notices, outbox records and the replies routed back through an
 * application delegate.
 */
#include "ShareCardWorld.h"

#include "support/LogCapture.h"
#include "support/TestPictures.h"

#include "datacentre/share/QZVShareOperation.h"
#include "datacentre/share/QZVShareSpecViewController.h"
#include "datacentre/share/QZVShareTarget.h"
#include "platform/Localization.h"
#include "platform/app/Application.h"
#include "platform/app/ApplicationDelegate.h"
#include "platform/social/QQKit.h"
#include "platform/social/SocialKits.h"
#include "platform/social/WeChatKit.h"
#include "platform/social/WeiboKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "server/social/TencentSDKHelper.h"
#include "shell/app/QZVAppDelegate.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"

#include <QJsonArray>

namespace {

class ShareOperationTest : public ShareCardWorld
{
protected:
    // The kits are reached through SocialKits rather than owned by the fixture. A setting left on
    // them would therefore still apply in the next test, so all three are reset before the base
    // teardown.
    void TearDown() override
    {
        for (LocalSocialKit *kit : {static_cast<LocalSocialKit *>(SocialKits::wechat()),
                                    static_cast<LocalSocialKit *>(SocialKits::weibo()),
                                    static_cast<LocalSocialKit *>(SocialKits::qq())})
            kit->setSettings({});
        ShareCardWorld::TearDown();
    }
    // QQ and microblog targets each have their own kit. Every other target, the messenger chat and
    // friends circle included, goes to the messenger kit, which is why both messenger targets
    // write "wechat" records.
    static LocalSocialKit *kitOf(qint64 target)
    {
        switch (target) {
        case QZVShareTargetQQ: return SocialKits::qq();
        case QZVShareTargetSinaWeibo: return SocialKits::weibo();
        default: return SocialKits::wechat();
        }
    }
    // The kit's name is also the file prefix that outboxRecords filters on.
    static QString kitName(qint64 target) { return kitOf(target)->name(); }
};

// Hands the URLs with which the kits return to the QQ wrapper, as the application delegate does.
class QQRouting : public ApplicationDelegate
{
public:
    // Every opened URL goes to the QQ helper, whatever its source and options, and the helper's
    // result is returned to the application.
    bool openURL(const QUrl &url, const QString &, const QVariant &) override { return TencentSDKHelper::handleOpenURL(url); }
};

TEST_F(ShareOperationTest, BarSpreadsItsFourButtonsOverTheWidthAtTheBottom)
{
    // At 320 points the gap is 42, so buttons start at 17, 99, 181 and 263, and the last ends at
    // 303 = 320 - 17. At 375, subtracting 34 points of margins and 160 of buttons leaves 181,
    // split into three gaps of about 60.33.
    struct Case {
        double width;
        double gap;
    };
    for (const Case &c : {Case{320, 42}, Case{375, (375.0 - 34 - 160) / 3}}) {
        SCOPED_TRACE(c.width);
        ui::View host(QRectF(0, 0, c.width, 600));
        QZVShareOperation operation([](const QString &) {});
        operation.shareBarLoad(&host);
        ASSERT_NE(operation.shareBar(), nullptr);
        // An 80-point bar at the bottom of a 600-point host starts at y = 520.
        EXPECT_EQ(operation.shareBar()->frame(), QRectF(0, 520, c.width, 80));
        ASSERT_EQ(operation.shareButtons().size(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(operation.shareButtons().at(i)->frame().x(), 17 + i * (40 + c.gap), 1e-9);
            EXPECT_EQ(operation.shareButtons().at(i)->frame().size(), QSizeF(40, 40));
            EXPECT_EQ(operation.shareButtons().at(i)->frame().y(), 28);
        }
        EXPECT_NEAR(operation.shareButtons().last()->frame().right(), c.width - 17, 1e-9);
        // Growing the host to 700 must move the bar's bottom to 700 too.
        host.setFrame(QRectF(0, 0, c.width, 700)); // the bar keeps to the bottom
        EXPECT_EQ(operation.shareBar()->frame().bottom(), 700);
    }
}

TEST_F(ShareOperationTest, ThumbnailFitsTwoHundredPointsAndIsNeverEnlarged)
{
    struct Case {
        QSizeF picture;
        QSizeF thumbnail;
    };
    QZVShareOperation operation([](const QString &) {});
    // A tall 375x812 picture is bound by height, giving 200 high and 375*200/812 ≈ 92.4 wide. A
    // small 150x100 picture is kept as it is, not enlarged. A wide 640x160 picture is bound by
    // width, giving 200x50.
    for (const Case &c : {Case{{375, 812}, {375 * 200.0 / 812, 200}}, Case{{150, 100}, {150, 100}},
                          Case{{640, 160}, {200, 50}}}) {
        // The bitmap has twice the picture's pixels and is given scale 2, so its size in points
        // equals the case's picture size.
        QImage bitmap((c.picture * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(Qt::blue);
        const ui::Image thumbnail = operation.thumbImageCreateWithViewImage(ui::Image(bitmap, 2));
        // Whole pixels at the screen's scale.
        const double pixel = 1 / ui::Window::screenScale();
        EXPECT_NEAR(thumbnail.size().width(), c.thumbnail.width(), pixel) << c.picture.width();
        EXPECT_NEAR(thumbnail.size().height(), c.thumbnail.height(), pixel) << c.picture.width();
    }
    // An empty image and a null view both give null results, and an empty image measures 0 bytes.
    EXPECT_TRUE(operation.thumbImageCreateWithViewImage({}).isNull());
    EXPECT_TRUE(operation.screenShotCreateWithView(nullptr).isNull());
    EXPECT_EQ(QZVShareOperation::imageDataSizeMeasure({}), 0u);
}

TEST_F(ShareOperationTest, PictureHoldsTheWholeCardButNeverTheCloseButton)
{
    QZVShareSpecViewController *card = showDayCard(today());
    ui::Control *content = card->baseView();
    // The card is taller than the scroll view above the bar: its bottom is out of sight.
    ASSERT_GT(content->frame().height(), card->scrollView()->frame().height());
    const double scale = ui::Window::screenScale();
    const ui::Image picture = card->shareOperation()->screenShotCreateWithView(content);
    // The picture covers the whole content at screen scale, not only the part the scroll view
    // shows.
    EXPECT_EQ(picture.bitmap().size(), (content->frame().size() * scale).toSize());
    EXPECT_TRUE(picture.bitmap().hasAlphaChannel()); // drawn in a context that is not opaque
    // The product band at the very bottom is in it.
    EXPECT_EQ(pixel(picture.bitmap(), QPointF(3, content->frame().height() - 3), scale).rgb(), QColor(0xF4, 0x74, 0x27).rgb());
    // Where the close button's white cross is, the picture shows the title's orange.
    const QPointF cross = card->closeButton()->convertPointToView(card->closeButton()->bounds().center(), content);
    const QColor underButton = pixel(picture.bitmap(), cross, scale);
    // High red and low blue mean the title's orange, not the white of the cross.
    EXPECT_GT(underButton.red(), 200);
    EXPECT_LT(underButton.blue(), 120);
    EXPECT_FALSE(card->closeButton()->hidden());
    // Rendering the content as shown still has the white cross there, and the button is not
    // hidden. The button is therefore left out of the shared picture only.
    const QImage onScreen = content->renderedImage(scale);
    EXPECT_GT(pixel(onScreen, cross, scale).blue(), 200); // the cross itself while shown
}

// The card is clear between its parts: the picture sent shows there what the screen shows,
// its light grey, not the black that a clear pixel becomes in a JPEG.
TEST_F(ShareOperationTest, TheSentPictureIsTheScreensGreyBetweenTheCardsParts)
{
    QZVShareSpecViewController *card = showDayCard(today());
    ui::View *content = card->baseView();
    const double width = content->bounds().width();
    // Gives the frame of the label's parent in content coordinates, which is the pane the figure
    // sits in.
    const auto paneOf = [content](ui::View *line) {
        return line->superview()->convertRectToView(line->superview()->bounds(), content);
    };
    const QRectF upper = paneOf(card->stepLabel());
    const QRectF lower = paneOf(card->calorieLabel());
    const double titleBottom = card->titleView()->frame().bottom();
    // The orange band takes the bottom 52 points of the content.
    const double bandTop = content->bounds().height() - 52;
    const QList<QPointF> clear{
        {4, titleBottom + 4},                             // top-left corner below the title
        {width - 4, titleBottom + 4},                     // top-right corner below the title
        {width / 2, (titleBottom + upper.top()) / 2},     // above the figures
        {upper.left() / 2, upper.center().y()},           // left of the upper pane
        {width - upper.left() / 2, lower.center().y()},   // right of the lower pane
        {width / 2, (upper.bottom() + lower.top()) / 2},  // between the panes
        {4, bandTop - 4},                                 // bottom-left corner above the band
        {width - 4, bandTop - 4},                         // bottom-right corner above the band
    };
    // The grey is first checked as the view's background, so sampled pixels are compared with the
    // colour the screen really has.
    const QColor screenGrey(0xF8, 0xF8, 0xF8);
    EXPECT_EQ(card->view()->backgroundColor(), screenGrey);
    // A tolerance of 8 per channel allows for compression error. A clear pixel turned black would
    // miss by about 248.
    const auto nearGrey = [&](const QColor &pixel) {
        return std::abs(pixel.red() - screenGrey.red()) <= 8 && std::abs(pixel.green() - screenGrey.green()) <= 8
               && std::abs(pixel.blue() - screenGrey.blue()) <= 8;
    };
    const double scale = ui::Window::screenScale();
    for (qint64 target : {QZVShareTargetWeChat, QZVShareTargetQQ, QZVShareTargetSinaWeibo}) {
        // The buttons are indexed by target value.
        tapView(card->shareOperation()->shareButtons().at(target));
        // One second gives the share time to reach the kit and be written to the outbox.
        advance(1);
        const QImage picture = outboxImage(outboxRecords(kitName(target)).last(), "image");
        // If the size is wrong, the assertion stops before this kit's pixel checks.
        ASSERT_EQ(picture.size(), (content->bounds().size() * scale).toSize()) << kitName(target).toStdString();
        for (const QPointF &point : clear) {
            const QColor shown = pixel(picture, point, scale);
            EXPECT_TRUE(nearGrey(shown)) << kitName(target).toStdString() << " at " << point.x() << "," << point.y()
                                         << ": " << shown.name().toStdString();
        }
        // The band keeps its orange and the figures their own colours.
        EXPECT_TRUE(nearColour(pixel(picture, QPointF(4, bandTop + 4), scale), QColor(0xF4, 0x74, 0x27)));
    }
    // The messenger's thumbnail too.
    const QImage thumbnail = outboxImage(outboxRecords(QStringLiteral("wechat")).last(), "thumbnail");
    ASSERT_FALSE(thumbnail.isNull());
    // Maps content points to thumbnail pixels through the heights. For example, a 400-pixel-high
    // thumbnail of 800-point-high content gives 0.5.
    const double thumbScale = double(thumbnail.height()) / content->bounds().height();
    EXPECT_TRUE(nearGrey(thumbnail.pixelColor((QPointF(upper.left() / 2, upper.center().y()) * thumbScale).toPoint())));
}

TEST_F(ShareOperationTest, EachKitAndStateGivesItsNoticeOrAnOutboxRecord)
{
    // Each case builds the kit's settings from one state. Taken leaves the defaults: installed,
    // API supported and not refusing.
    enum State { Taken, NotInstalled, NotSupported, Refusing };
    struct Case {
        qint64 target;
        State state;
        const char *notice; // none: taken
    };
    // A null notice means the share is taken and one record is written. A refusing QQ kit and a
    // microblog kit without API support give the same request-failed key as a refusing messenger.
    const Case cases[] = {
        {QZVShareTargetWeChat, Taken, nullptr},
        {QZVShareTargetWeChat, NotInstalled, "WeChatAppNotInstall"},
        {QZVShareTargetWeChat, NotSupported, "WeChatAppNotSupport"},
        {QZVShareTargetWeChat, Refusing, "WeChatSportRequestFailed"},
        {QZVShareTargetFriends, Taken, nullptr},
        {QZVShareTargetFriends, NotInstalled, "WeChatAppNotInstall"},
        {QZVShareTargetFriends, NotSupported, "WeChatAppNotSupport"},
        {QZVShareTargetFriends, Refusing, "WeChatSportRequestFailed"},
        {QZVShareTargetQQ, Taken, nullptr},
        {QZVShareTargetQQ, NotInstalled, "QQAPPNotInstall"},
        {QZVShareTargetQQ, NotSupported, "QQAppNotSupport"},
        {QZVShareTargetQQ, Refusing, "WeChatSportRequestFailed"},
        {QZVShareTargetSinaWeibo, Taken, nullptr},
        {QZVShareTargetSinaWeibo, NotInstalled, "WeiboAppNotInstall"},
        {QZVShareTargetSinaWeibo, NotSupported, "WeChatSportRequestFailed"},
        {QZVShareTargetSinaWeibo, Refusing, "WeChatSportRequestFailed"},
    };
    QZVShareSpecViewController *card = showDayCard(today());
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 state %2").arg(kitName(c.target)).arg(int(c.state)).toStdString());
        SocialKitSettings settings;
        settings.installed = c.state != NotInstalled;
        settings.apiSupported = c.state != NotSupported;
        settings.refusing = c.state == Refusing;
        kitOf(c.target)->setSettings(settings);
        // The notice is cleared and the outbox counted before the tap, so each case sees only its
        // own effect.
        clearNotice();
        const qsizetype before = outboxRecords(kitName(c.target)).size();
        tapView(card->shareOperation()->shareButtons().at(c.target));
        advance(1);
        const qsizetype sent = outboxRecords(kitName(c.target)).size() - before;
        if (c.notice) {
            EXPECT_EQ(notice(), LocalizedString(QString::fromLatin1(c.notice)));
            EXPECT_EQ(sent, 0);
        } else {
            EXPECT_EQ(sent, 1);
        }
        kitOf(c.target)->setSettings({});
    }
}

TEST_F(ShareOperationTest, TakenSharesLeaveThePictureItsThumbnailAndTheMicroblogTag)
{
    QZVShareSpecViewController *card = showDayCard(today());
    // The expected picture size is the content frame at screen scale, the same for every kit.
    const QSize pictureSize = (card->baseView()->frame().size() * ui::Window::screenScale()).toSize();
    // Four taps in order: chat, friends, QQ and microblog, each followed by one second.
    for (qint64 target : {QZVShareTargetWeChat, QZVShareTargetFriends, QZVShareTargetQQ, QZVShareTargetSinaWeibo}) {
        tapView(card->shareOperation()->shareButtons().at(target));
        advance(1);
    }
    const QList<QJsonObject> wechat = outboxRecords(QStringLiteral("wechat"));
    // Both messenger targets share one kit, giving two records in tap order: scene 0 for chat and
    // scene 1 for friends.
    ASSERT_EQ(wechat.size(), 2);
    for (int scene = 0; scene < 2; ++scene) {
        EXPECT_EQ(wechat.at(scene).value(QLatin1String("scene")).toInt(), scene);
        EXPECT_FALSE(wechat.at(scene).value(QLatin1String("bText")).toBool());
        EXPECT_EQ(outboxImage(wechat.at(scene), "image").size(), pictureSize);
        const QImage thumbnail = outboxImage(wechat.at(scene), "thumbnail");
        const double scale = ui::Window::screenScale();
        // The thumbnail is 200 points high in pixels and no wider than that.
        EXPECT_LE(thumbnail.width(), qRound(200 * scale));
        EXPECT_EQ(thumbnail.height(), qRound(200 * scale));
    }
    const QList<QJsonObject> qq = outboxRecords(QStringLiteral("qq"));
    ASSERT_EQ(qq.size(), 1);
    EXPECT_EQ(outboxImage(qq.first(), "image").size(), pictureSize);
    EXPECT_EQ(outboxImage(qq.first(), "thumbnail").size(), pictureSize); // the preview is the same JPEG
    const QList<QJsonObject> weibo = outboxRecords(QStringLiteral("weibo"));
    ASSERT_EQ(weibo.size(), 1);
    EXPECT_EQ(outboxImage(weibo.first(), "image").size(), pictureSize);
    // userInfo holds exactly one ShareMessage entry.
    EXPECT_EQ(weibo.first().value(QLatin1String("userInfo")).toObject(),
              QJsonObject({{QStringLiteral("ShareMessage"), QStringLiteral("VoskHealth")}}));
    EXPECT_FALSE(weibo.first().value(QLatin1String("shouldOpenWeiboAppInstallPageIfNotInstalled")).toBool());

    // A missing microblog app: the card forbids the install page.
    SocialKitSettings missing;
    // Only installed is turned off. The count is read right after the tap, with no advance, to
    // check that no install page opened.
    missing.installed = false;
    SocialKits::weibo()->setSettings(missing);
    const int pagesBefore = SocialKits::weibo()->installPagesOpened();
    tapView(card->shareOperation()->shareButtons().at(QZVShareTargetSinaWeibo));
    EXPECT_EQ(SocialKits::weibo()->installPagesOpened(), pagesBefore);

    // Two taps, two requests.
    tapView(card->shareOperation()->shareButtons().at(QZVShareTargetQQ));
    tapView(card->shareOperation()->shareButtons().at(QZVShareTargetQQ));
    advance(1);
    EXPECT_EQ(outboxRecords(QStringLiteral("qq")).size(), 3);
}

TEST_F(ShareOperationTest, QQRepliesBecomeNoticesOnlyWhileTheCardIsInSight)
{
    // The routing delegate lives on the stack, so it is unset at the end before it goes out of
    // scope.
    QQRouting routing;
    Application::sharedApplication()->setDelegate(&routing);
    QZVShareSpecViewController *card = showDayCard(today());
    struct Case {
        qint64 status;
        const char *notice;
    };
    LogCapture log;
    // Reply status 0 gives the success notice, -4 the cancelled notice and -1 the failure notice.
    for (const Case &c : {Case{0, "QQ_share_success"}, Case{-4, "QQ_share_was_canceled"}, Case{-1, "failure_to_share_QQ"}}) {
        SocialKitSettings settings;
        settings.replyStatus = c.status;
        SocialKits::qq()->setSettings(settings);
        clearNotice();
        tapView(card->shareOperation()->shareButtons().at(QZVShareTargetQQ));
        advance(1);
        EXPECT_EQ(notice(), LocalizedString(QString::fromLatin1(c.notice))) << c.status;
    }
    // Each of the three replies logs one line with this prefix.
    EXPECT_EQ(log.count(QStringLiteral("QQShare onResp:")), 3);

    // Covered by another screen, the card hears nothing.
    navigation->pushViewController(new BaseViewController, false);
    settle();
    clearNotice();
    SocialKits::qq()->setSettings({});
    // The URL carries status 0, which gave the success notice while the card was on top. The
    // helper still reports the URL as handled, but the covered card shows no notice.
    EXPECT_TRUE(TencentSDKHelper::handleOpenURL(QUrl(QStringLiteral("tencent3846150273://share?status=0&result=0"))));
    EXPECT_TRUE(notice().isEmpty());
    Application::sharedApplication()->setDelegate(nullptr);
}

TEST_F(ShareOperationTest, MessengerAndMicroblogRepliesReachTheCardThroughTheApplication)
{
    // The store lookup URL points at loopback port 1 for this test only and is removed at the end,
    // after the delegate is released.
    qputenv("QZV_STORE_LOOKUP_URL", "http://127.0.0.1:1");
    auto delegate = std::make_unique<QZVAppDelegate>();
    Application::sharedApplication()->setDelegate(delegate.get());
    // The delegate is set before becomeActive, so the activation reaches the app delegate.
    Application::sharedApplication()->becomeActive();
    QZVShareSpecViewController *card = showDayCard(today());

    SocialKitSettings cancelled;
    // Reply status -2 gives the messenger's cancel notice.
    cancelled.replyStatus = -2;
    SocialKits::wechat()->setSettings(cancelled);
    clearNotice();
    tapView(card->shareOperation()->shareButtons().at(QZVShareTargetWeChat));
    advance(1);
    EXPECT_EQ(notice(), LocalizedString(QStringLiteral("weixin_share_cancel")));

    clearNotice();
    // The microblog kit keeps its default settings, and its success notice comes back through the
    // app delegate.
    tapView(card->shareOperation()->shareButtons().at(QZVShareTargetSinaWeibo));
    advance(1);
    EXPECT_EQ(notice(), LocalizedString(QStringLiteral("weibo_share_success")));

    // The delegate is cleared before it is destroyed, so the application never keeps a pointer to
    // a freed delegate.
    Application::sharedApplication()->setDelegate(nullptr);
    delegate.reset();
    qunsetenv("QZV_STORE_LOOKUP_URL");
}

} // namespace
