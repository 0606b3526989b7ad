/*
 * Checks the parsing and clean-up that QZVRankingBoard applies to ranking replies, from single
 * entries up to whole replies. Entries are built from plain variant maps or from JSON text turned
 * into variants. They then go through the board's static helpers: zero-step filtering, folding of
 * implausible counts, the own picture refresh and the result check. Finally they go through
 * applyReply on a board holding three periods. Each test first sets the shared profile's user ID
 * to 10086, so an entry with that account ID counts as the user's own.
 */
#include "support/TestWorld.h"

#include "datacentre/ranking/QZVRankingBoard.h"
#include "store/profile/QZVUserInfo.h"

#include <QJsonDocument>

namespace {

class RankingReplyTest : public TestWorld
{
protected:
    // The base set-up runs first. The profile ID 10086 set after it is the ID that
    // ownObjectPictureRefresh and applyReply compare account IDs with in the tests below.
    void SetUp() override
    {
        TestWorld::SetUp();
        QZVUserInfo::sharedUserInfo()->setUserID(QStringLiteral("10086"));
    }
    static QZVUserRankingInfoPtr info(const QVariantMap &values)
    {
        auto entry = std::make_shared<QZVUserRankingInfo>();
        entry->setAttributes(values);
        return entry;
    }
    // Gives each step count an account ID of 100 plus its index, so {1200000, 3000} yields IDs
    // "100" and "101". The own-entry check in the folding test relies on row 0 having ID "100".
    static QZVUserRankingInfoList infos(const QList<qint64> &steps)
    {
        QZVUserRankingInfoList list;
        for (qsizetype i = 0; i < steps.size(); ++i)
            list << info({{QStringLiteral("accountId"), QString::number(100 + i)}, {QStringLiteral("steps"), steps.at(i)}});
        return list;
    }
    // Reads stepCount back as plain integers, so comparing with an expected list also checks the
    // order of the rows.
    static QList<qint64> stepsOf(const QZVUserRankingInfoList &list)
    {
        QList<qint64> steps;
        for (const auto &entry : list)
            steps << entry->stepCount().toLongLong();
        return steps;
    }
    // Turns JSON text into the variant form the board reads: objects become QVariantMap and arrays
    // QVariantList.
    static QVariant json(const char *text) { return QJsonDocument::fromJson(text).toVariant(); }
    // Pairs each list key of the reply with the key of its own-entry object. The order gives the
    // period index read through period(i) below: 0 for the highest, 1 for seven days and 2 for the
    // month.
    static QZVRankingBoard rankingBoard()
    {
        return QZVRankingBoard({{QStringLiteral("highestStepList"), QStringLiteral("accountHighestData")},
                                {QStringLiteral("sevenDaysStepList"), QStringLiteral("accountSevenData")},
                                {QStringLiteral("monthStepList"), QStringLiteral("accountMonthData")}});
    }
};

TEST_F(RankingReplyTest, EntryNumbersAlwaysEndAsIntegers)
{
    // The fields arrive as mixed types: a numeric string for the picture ID, a percent-encoded
    // name, a non-numeric step string, a null URL and an unknown key.
    const QZVUserRankingInfoPtr entry = info(json(R"({"accountId": "7", "name": "Li%20Wei", "headimgId": "203",
        "count": 4, "steps": "beyond", "headImgUrl": null, "extra": 1})").toMap());
    EXPECT_EQ(entry->userID().toString(), QStringLiteral("7"));
    EXPECT_EQ(entry->username().toString(), QStringLiteral("Li Wei"));
    EXPECT_EQ(entry->avatarID().toLongLong(), 203);
    EXPECT_EQ(entry->rankingNumber().toLongLong(), 4);
    // A step string that is not a number reads as 0 rather than failing.
    EXPECT_EQ(entry->stepCount().toLongLong(), 0);
    EXPECT_FALSE(entry->avatarPath().isValid());
    // An empty map still yields integer zeros for steps and place, but no user ID.
    const QZVUserRankingInfoPtr bare = info({});
    EXPECT_EQ(bare->stepCount(), QVariant(qint64(0)));
    EXPECT_EQ(bare->rankingNumber(), QVariant(qint64(0)));
    EXPECT_FALSE(bare->userID().isValid());
}

TEST_F(RankingReplyTest, ImplausibleCountsFoldLargestFirstInListOrder)
{
    struct Case {
        QList<qint64> steps;
        QList<qint64> shown;
    };
    // Counts of 1000000 or more lose 500000, so 1200000 shows 700000, while 999999 and below stay
    // as sent. In the three-row case 1100000 folds to 600000. The two large counts are then laid
    // back largest first in rows 0 and 2, while 12 keeps row 1.
    for (const Case &c : {Case{{1000000}, {500000}}, Case{{1200000}, {700000}}, Case{{999999}, {999999}},
                          Case{{500000}, {500000}}, Case{{499999}, {499999}},
                          Case{{1100000, 12, 900000}, {900000, 12, 600000}}}) {
        const QZVUserRankingInfoList list = infos(c.steps);
        // With no own entry passed, only the list changes.
        QZVRankingBoard::invalidRankingInfosFix(list, nullptr);
        EXPECT_EQ(stepsOf(list), c.shown);
    }
    // The own entry takes its row's folded count; outside the list it keeps its own.
    const QZVUserRankingInfoList list = infos({1200000, 3000});
    const QZVUserRankingInfoPtr inside = info({{QStringLiteral("accountId"), QStringLiteral("100")}, {QStringLiteral("steps"), 1200000}});
    QZVRankingBoard::invalidRankingInfosFix(list, inside);
    EXPECT_EQ(inside->stepCount().toLongLong(), 700000);
    const QZVUserRankingInfoPtr outside = info({{QStringLiteral("accountId"), QStringLiteral("999")}, {QStringLiteral("steps"), 1200000}});
    // ID "999" matches no row, so its 1200000 stays unfolded even though the same count in the
    // list folds to 700000.
    QZVRankingBoard::invalidRankingInfosFix(infos({1200000}), outside);
    EXPECT_EQ(outside->stepCount().toLongLong(), 1200000);
}

TEST_F(RankingReplyTest, ZeroStepEntriesAndNonObjectsAreLeftOut)
{
    // Only objects whose steps is a non-zero number or a numeric string survive, in their original
    // order. A 0, a missing key, null and "many" are dropped and "12" is kept. The number, string
    // and nested list in the array are skipped.
    const QVariantList kept = QZVRankingBoard::deleteZeroStepsItems(json(R"([
        {"accountId": "1", "steps": 0}, {"accountId": "2"}, {"accountId": "3", "steps": null},
        {"accountId": "4", "steps": "many"}, {"accountId": "5", "steps": "12"}, 7, "text", [1],
        {"accountId": "6", "steps": 9}])"));
    QStringList ids;
    for (const QVariant &entry : kept)
        ids << entry.toMap().value(QStringLiteral("accountId")).toString();
    EXPECT_EQ(ids, QStringList({QStringLiteral("5"), QStringLiteral("6")}));
    // Input that is not a list, including an object that carries steps, yields an empty list
    // rather than an error.
    for (const char *notAList : {R"({"steps": 3})", "\"list\"", "null"})
        EXPECT_TRUE(QZVRankingBoard::deleteZeroStepsItems(json(notAList)).isEmpty()) << notAList;
    EXPECT_TRUE(QZVRankingBoard::deleteZeroStepsItems(QVariant()).isEmpty());
}

TEST_F(RankingReplyTest, OwnEntryTakesTheProfilesPresentPicture)
{
    struct Case {
        QVariant avatarID;
        const char *avatarPath;
        const char *socialUrl;
        qint64 headimgId;       // after the refresh
        const char *headImgUrl; // after the refresh
    };
    // The sent entry carries the profile's own account ID 10086 with picture ID 5 and an old URL,
    // so each case shows which profile fields override it.
    const QVariantMap sent{{QStringLiteral("accountId"), QStringLiteral("10086")},
                           {QStringLiteral("headimgId"), 5},
                           {QStringLiteral("headImgUrl"), QStringLiteral("http://server/old.png")}};
    // Case by case: 10000 with a stored path takes the path as its URL, and 1000 with a social URL
    // takes that URL. 3 replaces the picture ID and keeps the URL. The string "10000" changes
    // nothing, and neither does 1000 with only a stored path.
    for (const Case &c : {Case{10000, "http://server/mine.png", "", 5, "http://server/mine.png"},
                          Case{1000, "", "http://qq/face.png", 5, "http://qq/face.png"},
                          Case{3, "", "", 3, "http://server/old.png"},
                          Case{QStringLiteral("10000"), "", "http://qq/face.png", 5, "http://server/old.png"},
                          Case{1000, "http://server/mine.png", "", 5, "http://server/old.png"}}) {
        SCOPED_TRACE(c.avatarID.toString().toStdString());
        QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
        profile->setAvatarID(c.avatarID);
        profile->setAvatarPath(QString::fromLatin1(c.avatarPath));
        profile->setQQOrWeiboAvatarUrl(QString::fromLatin1(c.socialUrl));
        const QVariantMap refreshed = QZVRankingBoard::ownObjectPictureRefresh(sent);
        EXPECT_EQ(refreshed.value(QStringLiteral("headimgId")).toLongLong(), c.headimgId);
        EXPECT_EQ(refreshed.value(QStringLiteral("headImgUrl")).toString(), QString::fromLatin1(c.headImgUrl));
    }
}

TEST_F(RankingReplyTest, OnlyAResultOfZeroIsAGoodReply)
{
    struct Case {
        const char *body;
        bool good;
    };
    // The number 0 and a string such as "00" that reads as zero both pass. Empty, space-padded,
    // "0x", boolean, missing, null and array replies all fail.
    for (const Case &c : {Case{R"({"result": 0})", true}, Case{R"({"result": "0"})", true}, Case{R"({"result": "00"})", true},
                          Case{R"({"result": 1})", false}, Case{R"({"result": "1"})", false}, Case{R"({})", false},
                          Case{R"({"result": null})", false}, Case{R"({"result": ""})", false},
                          Case{R"({"result": "0x"})", false}, Case{R"({"result": " 0"})", false},
                          Case{R"({"result": false})", false}, Case{R"([{"result": 0}])", false}, Case{"null", false}})
        EXPECT_EQ(QZVRankingBoard::isSuccessfulReply(json(c.body)), c.good) << c.body;
}

TEST_F(RankingReplyTest, AGoodReplyReplacesEveryListAndOwnEntryABadOneNothing)
{
    QZVRankingBoard board = rankingBoard();
    board.localDataInitialize();
    // In this reply the highest list holds one zero-step entry and the seven-day list key is
    // missing. The seven-day own entry has an empty ID, and the month values are strings above the
    // folding threshold.
    ASSERT_TRUE(board.applyReply(json(R"({"result": "0",
        "highestStepList": [{"accountId": "1", "count": 1, "steps": 9000}, {"accountId": "2", "count": 2, "steps": 0}],
        "monthStepList": [{"accountId": "10086", "count": "1", "steps": "1200000"}],
        "accountHighestData": {"accountId": "10086", "count": 5, "steps": 100},
        "accountSevenData": {"accountId": "", "count": 1, "steps": 100},
        "accountMonthData": {"accountId": "10086", "count": 1, "steps": 1200000}})")));
    EXPECT_EQ(board.period(0).infos.size(), 1);
    EXPECT_TRUE(board.period(1).infos.isEmpty()); // no list key
    ASSERT_TRUE(board.period(0).own);
    EXPECT_EQ(board.period(0).own->rankingNumber().toLongLong(), 5);
    EXPECT_FALSE(board.period(1).own); // empty id
    // The month own entry and the month row for 10086 both fold from 1200000 to 700000.
    EXPECT_EQ(board.period(2).own->stepCount().toLongLong(), 700000);
    EXPECT_EQ(board.period(2).infos.first()->stepCount().toLongLong(), 700000);
    EXPECT_TRUE(board.didObtain());

    const double mark = board.timeMark();
    // Each rejected reply leaves the lists and the time mark untouched, whether it is rejected for
    // result 1, a missing result, an array or null.
    for (const char *bad : {R"({"result": 1, "highestStepList": []})", R"({"highestStepList": []})", "[]", "null"}) {
        EXPECT_FALSE(board.applyReply(json(bad))) << bad;
        EXPECT_EQ(board.period(0).infos.size(), 1) << bad;
        EXPECT_EQ(board.timeMark(), mark);
    }
    // An own object that is no object, on one page only.
    ASSERT_TRUE(board.applyReply(json(R"({"result": 0, "accountHighestData": [1], "accountSevenData":
        {"accountId": "10086", "steps": 3}, "accountMonthData": "me"})")));
    EXPECT_FALSE(board.period(0).own);
    EXPECT_TRUE(board.period(1).own);
    EXPECT_FALSE(board.period(2).own);
    EXPECT_TRUE(board.period(0).infos.isEmpty());
}

} // namespace
