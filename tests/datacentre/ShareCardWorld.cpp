/*
 * Sets up the share card screens for tests. SetUp switches to English, registers the three social
 * kits and logs a profile in. TearDown clears the window and the language setting. Helpers open a
 * card on a fresh navigation stack over a plain root and save a day's step totals straight to the
 * database. Others read back what the kits wrote to the local outbox, as JSON records and the
 * image files those records name, and sample pixels at point coordinates.
 */
#include "ShareCardWorld.h"

#include "datacentre/share/QZVShareSpecViewController.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/social/LocalSocialKit.h"
#include "platform/social/QQKit.h"
#include "platform/social/SocialKits.h"
#include "platform/social/WeChatKit.h"
#include "platform/social/WeiboKit.h"
#include "server/social/TencentSDKHelper.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "shell/notice/BONoticeBar.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/profile/QZVUserInfo.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

void ShareCardWorld::SetUp()
{
    UiTestWorld::SetUp();
    TestWorld::useLanguage(QStringLiteral("en"));
    SocialKits::wechat()->registerApp(QStringLiteral("wx93c2e0f5a7b81d6e"));
    SocialKits::weibo()->registerApp(QStringLiteral("2573049318"));
    TencentSDKHelper::sharedSDKHelper()->registerApp(QStringLiteral("3846150273"), QStringLiteral("www.qq.com"));
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    profile->setUserID(QStringLiteral("10086"));
    profile->setUsername(QStringLiteral("Lin"));
}

void ShareCardWorld::TearDown()
{
    // Screens are taken off the window and settled before the language key is dropped and the base
    // teardown runs, so no card is still shown while localisation reloads.
    window->setRootViewController(nullptr);
    settle();
    // Removing the AppleLanguages key and reloading localisation means the next test starts with
    // no such key in the defaults.
    UserDefaults::standard().removeObjectForKey(QStringLiteral("AppleLanguages"));
    Localization::reload();
    UiTestWorld::TearDown();
}

void ShareCardWorld::showOverRoot(ui::ViewController *screen)
{
    // Each call builds a new root and navigation stack, replacing the window's previous one. It
    // also updates the root and navigation fields that tests use to push screens or check the top.
    root = new BaseViewController;
    navigation = new BaseNavigationController(root);
    window->setRootViewController(navigation);
    // Settling after the root is set lets the root appear before the screen is pushed over it. The
    // push is not animated, so one more settle is enough to show the screen.
    settle();
    navigation->pushViewController(screen, false);
    settle();
}

QZVShareSpecViewController *ShareCardWorld::showDayCard(qint64 dayStart)
{
    auto *card = new QZVShareSpecViewController;
    card->setDateBeginningTimeStamp(dayStart);
    showOverRoot(card);
    return card;
}

QZVShareSpecViewController *ShareCardWorld::showRankingCard(const QZVUserRankingInfoPtr &entry, quint64 index)
{
    auto *card = new QZVShareSpecViewController;
    // The ranking flag, entry and row index are all set before showOverRoot, so the card has them
    // before it appears.
    card->setIsRankingPageShare(true);
    card->setAccountRankingInfo(entry);
    card->setTableViewIndex(index);
    showOverRoot(card);
    return card;
}

QZVUserRankingInfoPtr ShareCardWorld::entry(const QVariantMap &values)
{
    auto info = std::make_shared<QZVUserRankingInfo>();
    info->setAttributes(values);
    return info;
}

void ShareCardWorld::storeDayTotal(qint64 dayStart, qint64 steps, double distance, double calorie, qint64 status)
{
    QZVMainPageRecordedInfo record;
    // Each record gets a new key from the data centre. It is saved as an all-sources step
    // statistic, with timeDate and timeStart both set to the day's start.
    record.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
    record.infoType = QZVRecordTypeStepStatistics;
    record.statistics = QZVRecordStatisticsAllSources;
    record.timeDate = dayStart;
    record.timeStart = dayStart;
    record.stepCount = steps;
    record.distance = distance;
    record.calorie = calorie;
    record.infoStatusFlag = status;
    QZVDataCenter::defaultCenter()->saveRecordInfoToDataBaseDirectly(&record);
}

qint64 ShareCardWorld::today()
{
    // The start of today from the timestamp assistor, as qint64 for showDayCard and storeDayTotal.
    return qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
}

QString ShareCardWorld::notice()
{
    return BONoticeBar::defaultBar()->noticeText();
}

void ShareCardWorld::clearNotice()
{
    BONoticeBar::defaultBar()->setNoticeText(QString());
}

QList<QJsonObject> ShareCardWorld::outboxRecords(const QString &kit)
{
    const QDir outbox(LocalSocialKit::outboxDirectory());
    QList<QJsonObject> records;
    // Only files named "<kit>-*.json" are read, sorted by name, so a test's last() is the last
    // name in that order.
    for (const QString &name : outbox.entryList({kit + QStringLiteral("-*.json")}, QDir::Files, QDir::Name)) {
        QFile file(outbox.filePath(name));
        // Unreadable files are skipped. A file whose content is not a JSON object still adds an
        // empty object, so it is counted.
        if (file.open(QIODevice::ReadOnly))
            records << QJsonDocument::fromJson(file.readAll()).object();
    }
    return records;
}

QImage ShareCardWorld::outboxImage(const QJsonObject &record, const char *field)
{
    // The record's field holds a file name relative to the outbox directory, which is joined to
    // that directory here.
    return QImage(QDir(LocalSocialKit::outboxDirectory()).filePath(record.value(QLatin1String(field)).toString()));
}

QColor ShareCardWorld::pixel(const QImage &image, const QPointF &point, double scale)
{
    // The point in points is scaled to pixels and rounded. At scale 2, point (3, 597) reads pixel
    // (6, 1194).
    return image.pixelColor((point * scale).toPoint());
}
