#pragma once

#include "ShareCardWorld.h"

#include "peers/DataServerPeer.h"

#include <QTest>

class QZVRankingNewController;
class QZVRankingViewController;

// The ranking screens against the data server peer on loopback, with the network usable
// and a logged-in profile: a test sets the peer's board, opens a screen over a root screen
// and waits for its requests.
class RankingWorld : public ShareCardWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    QZVRankingViewController *showRanking();
    QZVRankingNewController *showToday();
    // Covers the top screen with another and goes back to it: one more appearance.
    void appearAgain();
    // Waits (real time) until the peer has received `count` messages of the code.
    bool waitForMessages(quint64 code, int count);
    int messagesOf(quint64 code) const;
    // Lets a reply that is on its way arrive.
    void settleReplies();

    static RankingBoard::Account account(const QString &id, qint64 steps, const QString &name = QString());
    static QVariantMap entryObject(const QString &id, const QVariant &steps, const QVariant &count = 1);

    DataServerPeer dataServer;
};
