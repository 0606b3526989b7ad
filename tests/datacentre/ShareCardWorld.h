#pragma once

#include "ui/UiTestSupport.h"

#include "datacentre/ranking/QZVUserRankingInfo.h"

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QString>

class BaseNavigationController;
class BaseViewController;
class QZVShareSpecViewController;

// The share cards in the phone's window on English texts, with the three kits registered
// and a profile of a logged-in user: a test opens a card over a root screen and taps it.
class ShareCardWorld : public UiTestWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes the screen over a plain root screen and lets it appear.
    void showOverRoot(ui::ViewController *screen);
    QZVShareSpecViewController *showDayCard(qint64 dayStart);
    QZVShareSpecViewController *showRankingCard(const QZVUserRankingInfoPtr &entry, quint64 index = 0);
    static QZVUserRankingInfoPtr entry(const QVariantMap &values);

    static void storeDayTotal(qint64 dayStart, qint64 steps, double distance, double calorie, qint64 status = 0);
    static qint64 today();

    // The notice bar's latest text.
    static QString notice();
    static void clearNotice();
    // The outbox's share records ("<kit>-*.json"), oldest first.
    static QList<QJsonObject> outboxRecords(const QString &kit);
    static QImage outboxImage(const QJsonObject &record, const char *field);
    static QColor pixel(const QImage &image, const QPointF &point, double scale);

    BaseViewController *root = nullptr;
    BaseNavigationController *navigation = nullptr;
};
