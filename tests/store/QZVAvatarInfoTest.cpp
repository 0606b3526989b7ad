/*
 * Checks the fixed avatar catalogue: the chooser list with and without the default avatar, and
 * icon look-up by an id given as number or text. It also checks that the default avatar has id 6,
 * and tests the text order the list is sorted by, which compares runs of digits by their value.
 */
#include "store/profile/QZVAvatarInfo.h"
#include "store/profile/NumericTextOrder.h"
#include "support/TestWorld.h"

class QZVAvatarInfoTest : public TestWorld
{
};

TEST_F(QZVAvatarInfoTest, ChooserListWithoutTheDefaultIsOrderedByNumericId)
{
    const QList<QZVAvatarInfo> infos = QZVAvatarInfo::allLocalAvatarInfos(false);
    // The table checks the first and last position of each group: 6 normal, 8 loser, 11 star and
    // 15 pet avatars make 40.
    ASSERT_EQ(infos.size(), 40);
    struct Expected {
        int position;
        const char *id;
        const char *icon;
    };
    const Expected table[] = {
        {0, "0", "me_avatar_normal_0"},  {5, "5", "me_avatar_normal_5"},  {6, "100", "me_avatar_loser_0"},
        {13, "107", "me_avatar_loser_7"}, {14, "200", "me_avatar_star_0"}, {24, "210", "me_avatar_star_10"},
        {25, "300", "me_avatar_pet_0"},  {39, "314", "me_avatar_pet_14"},
    };
    for (const Expected &row : table) {
        SCOPED_TRACE(row.position);
        EXPECT_EQ(infos.at(row.position).avatarIDString(), QLatin1String(row.id));
        EXPECT_EQ(infos.at(row.position).avatarIconName(), QLatin1String(row.icon));
    }
}

TEST_F(QZVAvatarInfoTest, FullListPutsTheDefaultBetweenFiveAndHundred)
{
    const QList<QZVAvatarInfo> infos = QZVAvatarInfo::allLocalAvatarInfos(true);
    // Adding the default makes 41, and numeric order puts id 6 after 5 and before 100, where plain
    // text order would put "100" before "6".
    ASSERT_EQ(infos.size(), 41);
    EXPECT_EQ(infos.at(5).avatarIDString(), QStringLiteral("5"));
    EXPECT_EQ(infos.at(6).avatarIDString(), QStringLiteral("6"));
    EXPECT_EQ(infos.at(6).avatarIconName(), QStringLiteral("me_avatar_default"));
    EXPECT_EQ(infos.at(7).avatarIDString(), QStringLiteral("100"));
    EXPECT_EQ(QZVAvatarInfo::allLocalAvatarInfosDic().size(), 41);
}

TEST_F(QZVAvatarInfoTest, IconLookUpByNumberOrText)
{
    const struct {
        QVariant id;
        QString icon; // null: not in the catalogue
    } table[] = {
        {210, QStringLiteral("me_avatar_star_10")},
        {QStringLiteral("210"), QStringLiteral("me_avatar_star_10")},
        {qint64(6), QStringLiteral("me_avatar_default")},
        {100.0, QStringLiteral("me_avatar_loser_0")},
        {108, QString()},
        {1000, QString()},
        {10000, QString()},
        {QVariant(), QString()},
    };
    // Ids may be int, text, qint64 or double. 108 lies between groups, and 1000 and 10000 lie
    // beyond them, so like an invalid QVariant they give a null string.
    for (const auto &row : table) {
        SCOPED_TRACE(row.id.toString().toStdString());
        const QString icon = QZVAvatarInfo::avatarIconNameWithAvatarID(row.id);
        EXPECT_EQ(icon, row.icon);
        // A miss must be null, not merely empty.
        EXPECT_EQ(icon.isNull(), row.icon.isNull());
    }
}

TEST_F(QZVAvatarInfoTest, DefaultAvatarIsSix)
{
    const QZVAvatarInfo info = QZVAvatarInfo::defaultAvatarInfo();
    EXPECT_EQ(info.avatarIDString(), QStringLiteral("6"));
    EXPECT_EQ(info.avatarIconName(), QStringLiteral("me_avatar_default"));
    EXPECT_EQ(qint64(QZVAvatarIDDefault), 6);
}

TEST_F(QZVAvatarInfoTest, NumericTextOrderComparesDigitRunsByValue)
{
    // "007" equals "7" because leading zeros leave the value unchanged, and "99" sorts before
    // "abc".
    const struct {
        const char *a;
        const char *b;
        int sign;
    } table[] = {
        {"2", "10", -1}, {"9", "10", -1}, {"6", "100", -1}, {"100", "100", 0}, {"007", "7", 0},
        {"a2", "a10", -1}, {"b", "a", 1}, {"", "1", -1}, {"10", "2", 1}, {"99", "abc", -1},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
        const int order = NumericTextOrder::compare(QString::fromLatin1(row.a), QString::fromLatin1(row.b));
        // Folds any magnitude to -1, 0 or 1, so compare need only get the sign right.
        EXPECT_EQ((order > 0) - (order < 0), row.sign);
    }
}
