/*
 * Tests the sleep share card, a screen pushed on a navigation controller and filled by setFigures
 * with a night's totals, times and date. It draws a 320 by 449 point card above a bar of four
 * share buttons. The fixture logs a user in where needed, opens a fresh card for each case and
 * pops it afterwards. Share kits are registered so that button taps land in ShareOutbox records.
 * The tests cover the totals' fonts and colours, the text lines in English and Chinese, the
 * avatar, the screenshot and thumbnail sizes, what each button sends, QQ replies and how the
 * largest figures fit.
 */
#include "ui/UiTestSupport.h"

#include "peers/LoopbackHttpServer.h"
#include "support/LabelFit.h"
#include "support/LogCapture.h"
#include "support/ShareOutbox.h"

#include "platform/Localization.h"
#include "platform/social/SocialKitResponse.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "server/social/TencentSDKHelper.h"
#include "shell/ShellFonts.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/categories/SharePicture.h"
#include "shell/notice/BONoticeBar.h"
#include "shell/views/BOAvatarView.h"
#include "sleep/monitor/QZVSleepShareViewController.h"
#include "store/profile/QZVAvatarInfo.h"
#include "store/profile/QZVUserInfo.h"

#include <QBuffer>
#include <QPointer>
#include <QTest>

namespace {

// Encodes a 40 by 40 picture of one colour as PNG bytes; the avatar test serves it and recognises
// it again by its size and colour.
QByteArray png(const QColor &colour)
{
    QImage picture(QSize(40, 40), QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class SleepShareCardTest : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        useLanguage("en");
        // Registers the share kits so the share buttons write to the outbox that
        // EachButtonSendsTheCard reads.
        ShareOutbox::registerKits();
        // A plain root screen under which each card is pushed and popped.
        navigation = new BaseNavigationController(new ui::ViewController);
        window->setRootViewController(navigation);
        settle();
    }

    // The default 25500 seconds is 7 * 3600 + 5 * 60, which matches the "7h5min" total text. The
    // other figures are deep sleep, light sleep, asleep time, awake time and the date line. Each
    // call makes a new card, so callers pop the previous one first.
    QZVSleepShareViewController *open(qint64 totalSeconds = 25500)
    {
        card = new QZVSleepShareViewController;
        card->setFigures({totalSeconds, QStringLiteral("7h5min"), QStringLiteral("2h0min"), QStringLiteral("5h5min"),
                          QStringLiteral("23:30"), QStringLiteral("06:35"), QStringLiteral("5.7")});
        navigation->pushViewController(card, false);
        settle();
        return card;
    }

    // Sets the shared user's id and name; the name line then shows the name in place of the
    // placeholder.
    static void logIn(const QString &name)
    {
        QZVUserInfo::sharedUserInfo()->setUserID(QStringLiteral("u1001"));
        QZVUserInfo::sharedUserInfo()->setUsername(name);
    }

    static QString notice() { return BONoticeBar::defaultBar()->noticeText(); }

    // Feeds the QQ helper a share response with the result code as text, and the shown card's
    // notice reports the outcome.
    static void qqReply(const char *result)
    {
        SocialKitResponse response;
        response.kind = SocialKitResponse::Kind::Share;
        response.values = {{"result", QString::fromLatin1(result)},
                           {"errorDescription", QString()},
                           {"type", 2},
                           {"extendInfo", QString()}};
        TencentSDKHelper::sharedSDKHelper()->onResp(response);
    }

    BaseNavigationController *navigation = nullptr;
    // A QPointer, which becomes null if the card is deleted.
    QPointer<QZVSleepShareViewController> card;
};

TEST_F(SleepShareCardTest, TheTotalsFiguresAreLargeAndWhiteInBothLanguages)
{
    // Seconds below a minute are dropped, so 10 h 45 min 59 s shows as 10 and 45; a total under an
    // hour shows 0 hours.
    const struct {
        const char *language;
        qint64 seconds;
        const char *hours, *minutes;
    } cases[] = {
        {"en", 7 * 3600 + 5 * 60, "7", "5"},
        {"zh-Hans", 7 * 3600 + 5 * 60, "7", "5"},
        {"zh-Hans", 10 * 3600 + 45 * 60 + 59, "10", "45"},
        {"en", 45 * 60, "0", "45"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.hours + ":" + c.minutes);
        useLanguage(c.language);
        const QString hours = QString::fromLatin1(c.hours);
        const QString minutes = QString::fromLatin1(c.minutes);
        const QString hourUnit = LocalizedString("sleepHour");
        const ui::AttributedString total = QZVSleepShareViewController::totalSleepText(c.seconds);
        ASSERT_EQ(total.string(), hours + hourUnit + minutes + LocalizedString("sleepMinute"));
        // The minute figures start after the hour figures and the hour unit; for hours "10" and a
        // one-character unit, they start at index 3.
        const int minutesAt = int(hours.size() + hourUnit.size());
        QList<QTextLayout::FormatRange> runs = total.formatRanges(QFont(), Qt::black);
        for (int index = 0; index < total.length(); ++index) {
            // Figure characters must use the 40-point text font and white, and unit characters the
            // 35-point font and the lighter colour.
            const bool figure = index < hours.size() || (index >= minutesAt && index < minutesAt + minutes.size());
            EXPECT_EQ(total.fontAt(index, QFont()), ShellFonts::textFont(figure ? 40 : 35)) << index;
            for (const QTextLayout::FormatRange &run : runs)
                if (index >= run.start && index < run.start + run.length) {
                    // Only runs covering this index are checked; an index no run covers gets no
                    // colour check.
                    EXPECT_EQ(run.format.foreground().color(), figure ? QColor(Qt::white) : QColor(0xC2BAE1)) << index;
                }
        }
    }
}

TEST_F(SleepShareCardTest, NameLineLoggedInAndOut)
{
    open();
    // Logged out, the name line shows the localized placeholder.
    EXPECT_EQ(card->nameLabel()->text(), LocalizedString("username"));
    navigation->popViewController(false);
    settle();
    logIn(QStringLiteral("Ann Lee"));
    open();
    EXPECT_EQ(card->nameLabel()->text(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(card->titleView()->frame(), QRectF(0, 0, 320, 284));
    EXPECT_EQ(card->baseViewBaseHeight(), 449);
    // The 64-point avatar is centred across the card (160 is half of 320) and sits on the title
    // view's bottom edge at 284, half above it and half below.
    EXPECT_EQ(card->avatarView()->frame(), QRectF(160 - 32, 284 - 32, 64, 64));
    EXPECT_EQ(card->dateLabel()->text(), "5.7");
    // The time line joins the asleep and awake figures given to setFigures.
    EXPECT_EQ(card->timeLabel()->text(), QStringLiteral("Asleep 23:30, Awake 06:35"));
}

// The two figure lines join their halves as each language joins two clauses: English with a
// comma and a space, Chinese with the comma alone.
TEST_F(SleepShareCardTest, TheFigureLinesInEachLanguage)
{
    const struct {
        const char *language;
        const char *sleep, *times;
    } cases[] = {
        {"en", "Deep sleep 2h0min, Light sleep 5h5min", "Asleep 23:30, Awake 06:35"},
        {"zh-Hans", "深睡 2h0min,浅睡 5h5min", "入睡 23:30,醒来 06:35"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        useLanguage(c.language);
        open();
        EXPECT_EQ(card->sleepLabel()->text(), QString::fromUtf8(c.sleep));
        EXPECT_EQ(card->timeLabel()->text(), QString::fromUtf8(c.times));
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(SleepShareCardTest, AvatarBuiltInOrFromTheAccountsAddress)
{
    // The server answers only /avatar.png, with the green picture; any other path gets a 404.
    LoopbackHttpServer server([](const LoopbackHttpServer::Request &request) {
        return request.path == "/avatar.png" ? LoopbackHttpServer::Reply::answer(200, "image/png", png(Qt::green))
                                             : LoopbackHttpServer::Reply::answer(404, "text/plain", "no such picture");
    });
    ASSERT_TRUE(server.listen());
    logIn(QStringLiteral("Ann"));
    QZVUserInfo *user = QZVUserInfo::sharedUserInfo();

    // A built-in avatar.
    user->setAvatarID(QStringLiteral("2"));
    // Built-in avatars are named by the avatar id; the name must be non-empty for the image
    // comparison to mean anything.
    const QString builtIn = QZVAvatarInfo::avatarIconNameWithAvatarID(user->avatarID());
    ASSERT_FALSE(builtIn.isEmpty());
    open();
    EXPECT_TRUE(card->avatarView()->image().isSameImage(ui::Image::named(builtIn)));
    navigation->popViewController(false);
    settle();

    // The account's own picture, over the loopback.
    user->setAvatarID(QVariant());
    user->setAvatarPath(server.baseUrl() + "/avatar.png");
    open();
    // The picture arrives asynchronously, so the test waits up to five seconds for the 40-point
    // loaded image.
    ASSERT_TRUE(QTest::qWaitFor([this] { return card->avatarView()->image().size() == QSizeF(40, 40); }, 5000));
    EXPECT_EQ(card->avatarView()->image().bitmap().pixelColor(5, 5), QColor(Qt::green));
    navigation->popViewController(false);
    settle();

    // A picture the server does not have: the placeholder stays.
    user->setAvatarPath(server.baseUrl() + "/gone.png");
    open();
    // Gives the failing download time to come back before the placeholder is checked.
    QTest::qWait(300);
    advance(0);
    EXPECT_TRUE(card->avatarView()->image().isSameImage(ui::Image::named("me_avatar_default")));
}

TEST_F(SleepShareCardTest, ThePictureIsTheCardAloneAtTheScreensScale)
{
    open();
    const double scale = ui::Window::screenScale();
    // A screenshot of the card's base view alone.
    const ui::Image picture = card->screenShotCreateWithView(card->baseView());
    EXPECT_EQ(picture.size(), QSizeF(320, 449)) << "the card's height whatever the screen's";
    // The size in points stays 320 by 449, while the bitmap holds that size times the screen
    // scale, for example 640 by 898 at scale 2.
    EXPECT_EQ(picture.bitmap().size(), QSize(qRound(320 * scale), qRound(449 * scale)));
    EXPECT_TRUE(picture.bitmap().hasAlphaChannel()) << "not opaque";
    // The bar stands on the screen's foot, below the navigation bar's 64 points of the
    // full-screen view; where it covers the card, the picture shows the card's white part.
    const QRectF bar = card->shareBar()->frame();
    // The bar is 56 points tall at the foot of the view, and the view is the window's height less
    // the navigation bar's 64 points.
    EXPECT_EQ(bar, QRectF(0, window->bounds().height() - 64 - 56, 320, 56));
    EXPECT_EQ(bar.bottom(), card->view()->bounds().height());
    ASSERT_LT(bar.top(), 449);
    // Samples the picture half a point below the bar's top and 10 points from the left.
    const QColor underBar = picture.bitmap().pixelColor(QPoint(qRound(10 * scale), int((bar.top() + 0.5) * scale)));
    EXPECT_EQ(underBar, QColor(Qt::white));
    // Four 40-point buttons with 37-point margins leave 320 - 2 * 37 - 4 * 40 = 86 points for the
    // three gaps, so each step is 40 + 86 / 3 and the last button ends 37 points from the right.
    const double lefts[] = {37, 37 + 40 + 86.0 / 3, 37 + 2 * (40 + 86.0 / 3), 37 + 3 * (40 + 86.0 / 3)};
    for (int index = 0; index < 4; ++index) {
        EXPECT_NEAR(card->shareButtons().at(index)->frame().left(), lefts[index], 1e-9) << index;
        EXPECT_EQ(card->shareButtons().at(index)->frame().size(), QSizeF(40, 40));
        EXPECT_EQ(card->shareButtons().at(index)->frame().top(), 8);
    }

    const ui::Image thumbnail = SharePicture::thumbImageCreateWithViewImage(picture, scale);
    // The thumbnail is scaled to 200 points high and keeps the card's ratio, which makes it about
    // 142.5 points wide.
    EXPECT_NEAR(thumbnail.size().height(), 200, 0.5);
    EXPECT_NEAR(thumbnail.size().width(), 320 * 200 / 449.0, 0.5);
    // The measured data size equals the length of the bytes actually shared.
    EXPECT_EQ(SharePicture::imageDataSizeMeasure(picture), quint64(SharePicture::shareImageData(picture).size()));
}

TEST_F(SleepShareCardTest, EachButtonSendsTheCard)
{
    open();
    const QSize cardPixels(qRound(320 * ui::Window::screenScale()), qRound(449 * ui::Window::screenScale()));
    // The buttons are QQ, Weibo and WeChat twice; the two WeChat buttons differ only by scene, 0
    // or 1, and -1 marks a kit without a scene.
    const struct {
        int button;
        const char *kit;
        int scene;
    } cases[] = {{0, "qq", -1}, {1, "weibo", -1}, {2, "wechat", 0}, {3, "wechat", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kit);
        // Emptied for each case so the single record checked is the one this tap made.
        QDir(SocialOutbox::directory()).removeRecursively();
        LogCapture log;
        tapView(card->shareButtons().at(c.button));
        settle();
        const QList<QJsonObject> sent = ShareOutbox::records();
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.first().value("kit").toString(), c.kit);
        EXPECT_EQ(ShareOutbox::image(sent.first(), "image").size(), cardPixels) << "a JPEG of the card";
        if (c.scene >= 0) {
            EXPECT_EQ(sent.first().value("scene").toInt(), c.scene);
            const QImage thumbnail = ShareOutbox::image(sent.first(), "thumbnail");
            // WeChat's thumbnail is 200 points high at the screen scale.
            EXPECT_EQ(thumbnail.height(), qRound(200 * ui::Window::screenScale()));
        } else if (c.button == 1) {
            EXPECT_EQ(sent.first().value("userInfo").toObject().toVariantMap(), (QVariantMap{{"ShareMessage", "kovra"}}));
        } else {
            // QQ gets the full card again as its preview data.
            EXPECT_EQ(ShareOutbox::image(sent.first(), "thumbnail").size(), cardPixels) << "the preview data";
            EXPECT_TRUE(log.contains("ShareImageToQQ SendRequest Succeed!"));
        }
        advance(1); // the trip to the app and back
    }
}

TEST_F(SleepShareCardTest, QQRepliesShowWhileTheCardIsSeen)
{
    open();
    // Result codes "0", "-4" and "-1" map to the success, cancelled and failure notices.
    const struct {
        const char *result;
        const char *notice;
    } cases[] = {{"0", "QQ_share_success"}, {"-4", "QQ_share_was_canceled"}, {"-1", "failure_to_share_QQ"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.result);
        // Cleared so each check sees only the notice from this reply.
        BONoticeBar::defaultBar()->setNoticeText(QString());
        LogCapture log;
        qqReply(c.result);
        EXPECT_EQ(notice(), LocalizedString(c.notice));
        EXPECT_TRUE(log.contains("QQShare onResp:"));
    }

    // Gone from sight: the reply reaches no one.
    navigation->popViewController(false);
    settle();
    // Once popped, the card is no longer the helper's share delegate, so a later reply shows no
    // notice.
    EXPECT_EQ(TencentSDKHelper::sharedSDKHelper()->shareDelegate(), nullptr);
    BONoticeBar::defaultBar()->setNoticeText(QString());
    qqReply("0");
    EXPECT_EQ(notice(), QString());
}

// The longest night with a long name: every line of the card fits within the card's width
// in both languages.
TEST_F(SleepShareCardTest, TheLargestFiguresFitTheCardInBothLanguages)
{
    // A long name tests the width of the name line.
    logIn(QStringLiteral("Alexandrina Wolfeschlegel"));
    for (const char *language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        const QString h = LocalizedString("sleepHour"), m = LocalizedString("sleepMinute");
        card = new QZVSleepShareViewController;
        // 23 h 59 min is the longest total below a day, and the deep and light figures, 12 h 30
        // and 11 h 29, add up to it.
        card->setFigures({23 * 3600 + 59 * 60, "23" + h + "59" + m, "12" + h + "30" + m, "11" + h + "29" + m,
                          QStringLiteral("00:00"), QStringLiteral("23:59"), QStringLiteral("10.0")});
        navigation->pushViewController(card, false);
        settle();
        const double width = card->view()->bounds().width();
        for (const ui::Label *line : {card->totalLabel(), card->dateLabel(), card->nameLabel(), card->sleepLabel(),
                                      card->timeLabel()}) {
            SCOPED_TRACE(line->text().toStdString());
            EXPECT_EQ(LabelFit::overflow(*line), QString());
            // Maps each label's bounds into the card view's coordinates so they can be compared
            // with its width.
            const QRectF frame = line->convertRectToView(line->bounds(), card->view());
            EXPECT_GE(frame.left(), 0);
            EXPECT_LE(frame.right(), width);
        }
        // The sleep and time lines must not crowd each other.
        EXPECT_EQ(LabelFit::crowding({card->sleepLabel(), card->timeLabel()}, 2), QString());
        navigation->popViewController(false);
        settle();
    }
}
