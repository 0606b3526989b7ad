/*
 * Checks the user-profile singleton, QZVUserInfo, and the value fixes of its base class,
 * QZVBaseModel. The profile lives in UserDefaults as one dictionary under 'userInfoDicKey'. The
 * first start writes the defaults there, saveUserInfo writes the current values, and
 * Singletons::resetAll followed by sharedUserInfo reads them back as a restart would. Server data
 * arrives as a map through setAttributes, whose keys are mapped to properties and whose values are
 * normalised to texts or integers, then bounded and filtered. Further tests cover logout, gender
 * text, the stride, distance and calorie formulas, and the avatar picture file.
 */
#include "platform/Environment.h"
#include "platform/Singletons.h"
#include "platform/UserDefaults.h"
#include "store/profile/QZVUserInfo.h"
#include "support/EventLoopWait.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QThread>

class QZVUserInfoTest : public TestWorld
{
protected:
    static QZVUserInfo *profile() { return QZVUserInfo::sharedUserInfo(); }
    // Reads the stored dictionary directly from UserDefaults rather than through the singleton's
    // properties.
    static QVariantMap stored() { return UserDefaults::standard().dictionaryForKey(QStringLiteral("userInfoDicKey")); }
};

TEST_F(QZVUserInfoTest, FirstStartStoresTheDefaultsAtOnce)
{
    // The key is absent until the singleton is first fetched, and that fetch itself must write the
    // defaults.
    EXPECT_FALSE(UserDefaults::standard().hasKey(QStringLiteral("userInfoDicKey")));
    QZVUserInfo *info = profile();
    EXPECT_FALSE(info->isUserAccountEnable());
    EXPECT_FALSE(info->needRefreashRanking());
    const QVariantMap saved = stored();
    const struct {
        const char *key;
        QVariant value;
    } table[] = {
        {"userIDKey", QString("")},           {"usernameKey", QString("")},        {"userAvatarIDKey", 6},
        {"userSexKey", 0},                    {"userBirthYearKey", 1995},          {"userHeightKey", 170},
        {"userWeightKey", 65},                {"userWeightNewKey", 0},             {"userSportStepTargetKey", 10000},
        {"userFavouriteSportsKey", QStringLiteral("1")}, {"sUserLoginStyleKey", 0}, {"userConsigneeLocationKey", QString("")},
    };
    // Values are compared as texts, so a stored 170 and '170' match.
    for (const auto &row : table) {
        SCOPED_TRACE(row.key);
        ASSERT_TRUE(saved.contains(QLatin1String(row.key)));
        EXPECT_EQ(saved.value(QLatin1String(row.key)).toString(), row.value.toString());
    }
    // Never filled from a server: the two avatar URLs have no value and no key.
    EXPECT_FALSE(saved.contains(QStringLiteral("sUserCustomAvatarUrlKey")));
    EXPECT_FALSE(info->QQOrWeiboAvatarUrl().isValid());
    // Twenty keys in all; the table checks twelve of them.
    EXPECT_EQ(saved.size(), 20);
}

TEST_F(QZVUserInfoTest, StepTargetIsBoundedAfterAServerFill)
{
    const struct {
        QVariant step;
        qint64 target;
    } table[] = {
        {3000, 5000},  {4999, 5000},           {5000, 5000},  {59999, 59999}, {60000, 59999},
        {80000, 59999}, {QStringLiteral("12000"), 12000}, {QVariant::fromValue(nullptr), 5000}, {12000.9, 12000},
    };
    // Below 5000 the target is raised to 5000, and from 60000 up it is cut to 59999. A text is
    // parsed, a null reads as 0 and is raised, and 12000.9 is truncated to 12000. The stored type
    // is a 64-bit integer for every row.
    for (const auto &row : table) {
        SCOPED_TRACE(row.step.toString().toStdString());
        profile()->setAttributes({{QStringLiteral("step"), row.step}});
        EXPECT_EQ(profile()->sportStepTarget().typeId(), QMetaType::LongLong);
        EXPECT_EQ(profile()->sportStepTarget().toLongLong(), row.target);
    }
}

TEST_F(QZVUserInfoTest, FavouriteSportsKeepKnownKindsInNumericOrder)
{
    const struct {
        QVariant favourites;
        const char *result;
    } table[] = {
        {QStringLiteral(" 10,2,99 "), "2,10"},
        {QStringLiteral("\n34,9\t"), "9,34"},
        {QStringLiteral(""), "1"},
        {QStringLiteral("   "), "1"},
        {QStringLiteral("99,100"), "1"},
        {QStringLiteral("3,3"), "3,3"},          // duplicates stay
        {QStringLiteral("abc,0,5"), "0,5,abc"},  // both read as kind 0, which exists
        {5, "5"},                                // a number becomes its text
        {0, "1"},                                // the number 0 is the empty text
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.favourites.toString().toStdString());
        // The list is trimmed of surrounding white space, entries that name no known kind (such as
        // 99 or 100) are dropped, and the rest are ordered by number. An empty result falls back
        // to '1'.
        profile()->setAttributes({{QStringLiteral("favoriteSport"), row.favourites}});
        EXPECT_EQ(profile()->favouriteSports().toString(), QLatin1String(row.result));
    }
}

TEST_F(QZVUserInfoTest, ServerValuesAreNormalisedToTextsAndNumbers)
{
    profile()->setSignature(QStringLiteral("kept"));
    profile()->setAttributes({
        {QStringLiteral("accountId"), 12345},
        {QStringLiteral("name"), QStringLiteral("Li%20Lei")},
        {QStringLiteral("height"), QStringLiteral("172.5")},
        {QStringLiteral("weight"), QVariant::fromValue(nullptr)},
        {QStringLiteral("weightN"), QStringLiteral("x7")},
        {QStringLiteral("qq"), QStringLiteral("100%")},           // broken escape: no value, then ""
        {QStringLiteral("email"), QStringLiteral("%E5%BC%A0")},   // UTF-8 bytes
        {QStringLiteral("headimgId"), 1000},
        {QStringLiteral("calorie"), 300},                         // no such property
        {QStringLiteral("headImg"), QStringLiteral("iVBORw0KGgo")}, // not a picture
    });
    QZVUserInfo *info = profile();
    // A number becomes its text, and a non-empty ID turns the account on.
    EXPECT_EQ(info->userID(), QVariant(QStringLiteral("12345")));
    EXPECT_TRUE(info->isUserAccountEnable());
    // Percent escapes are decoded: '%20' gives a space.
    EXPECT_EQ(info->username().toString(), QStringLiteral("Li Lei"));
    // The height '172.5' keeps only its integer part.
    EXPECT_EQ(info->height(), QVariant(qint64(172)));
    // A null and the unparsable 'x7' both read as 0.
    EXPECT_EQ(info->weight(), QVariant(qint64(0)));
    EXPECT_EQ(info->weightNew(), QVariant(qint64(0)));
    EXPECT_EQ(info->snsQQNumber(), QVariant(QString("")));
    EXPECT_EQ(info->snsEmail().toString(), QStringLiteral("张"));
    EXPECT_EQ(info->avatarID(), QVariant(qint64(1000)));
    // A property the fill does not mention keeps its value.
    EXPECT_EQ(info->signature().toString(), QStringLiteral("kept"));
    // A headImg text that is no picture leaves the custom image null.
    EXPECT_TRUE(info->customAvatarImage().isNull());
    // Absent from the server and never set: the avatar URLs become empty texts too.
    EXPECT_EQ(info->customAvatarUrl(), QVariant(QString("")));

    info->setAttributes({{QStringLiteral("accountId"), 0}});
    // Account ID 0 becomes the empty text, which turns the account off again.
    EXPECT_EQ(info->userID(), QVariant(QString("")));
    EXPECT_FALSE(info->isUserAccountEnable());
}

TEST_F(QZVUserInfoTest, ValueFixesFollowThePrintedForm)
{
    const struct {
        QVariant value;
        qint64 number;
        const char *text;
    } table[] = {
        {QVariant(), 0, ""},
        {QVariant::fromValue(nullptr), 0, ""},
        {0, 0, ""},
        {0.0, 0, ""},
        {12345, 12345, "12345"},
        {12.5, 12, "12.5"},
        {QStringLiteral("12.5"), 12, "12.5"},
        {QStringLiteral("  -42abc"), -42, "  -42abc"},
        {QStringLiteral("abc"), 0, "abc"},
        {QStringLiteral("0"), 0, "0"},
        {true, 1, "1"},
        {QStringLiteral("99999999999999999999"), std::numeric_limits<qint64>::max(), "99999999999999999999"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.value.toString().toStdString());
        // numberValueFix reads a leading integer: leading spaces and a sign are accepted, trailing
        // text and a fraction are dropped, and a value past the 64-bit range is clamped to its
        // maximum. stringValueFix prints the value, except that an invalid value, a null and a
        // numeric zero print as the empty text; the text '0' stays as it is.
        EXPECT_EQ(QZVBaseModel::numberValueFix(row.value).toLongLong(), row.number);
        EXPECT_EQ(QZVBaseModel::stringValueFix(row.value), QLatin1String(row.text));
    }
    // Only the exact text '0' is cleared; '00' stays.
    EXPECT_EQ(QZVBaseModel::clearZeroValueString(QStringLiteral("0")), QString(""));
    EXPECT_EQ(QZVBaseModel::clearZeroValueString(QStringLiteral("00")), QStringLiteral("00"));
    // The setter name is 'set', then the attribute name with its first letter upper-cased, then a
    // colon; an initial capital stays as it is.
    EXPECT_EQ(QZVBaseModel::getSetterSelWithAttibuteName(QStringLiteral("avatarID")), QStringLiteral("setAvatarID:"));
    EXPECT_EQ(QZVBaseModel::getSetterSelWithAttibuteName(QStringLiteral("QQOrWeiboAvatarUrl")),
              QStringLiteral("setQQOrWeiboAvatarUrl:"));
    // The base class has no key map: a fill changes nothing.
    QZVBaseModel base;
    base.setAttributes({{QStringLiteral("name"), QStringLiteral("x")}});
    // With an empty key map, no key of the fill reaches a property.
    EXPECT_TRUE(base.attributeMapDictionary().isEmpty());
}

TEST_F(QZVUserInfoTest, FillFromAnotherThreadRunsWithItsFixUpsOnTheMainThread)
{
    QZVUserInfo *info = profile();
    // The fill runs on a worker thread, which is joined and deleted before the checks.
    QThread *worker = QThread::create([info] {
        info->setAttributes({{QStringLiteral("step"), 3000}, {QStringLiteral("favoriteSport"), QStringLiteral("10,2")}});
    });
    worker->start();
    worker->wait();
    delete worker;
    EXPECT_EQ(info->sportStepTarget().toLongLong(), 10000) << "nothing changes before the main thread runs the fill";
    // waitUntil lets the main thread run the posted fill. 3000 is then raised to 5000 and the
    // favourites are reordered, so the fix-ups run together with the fill.
    ASSERT_TRUE(waitUntil([&] { return info->sportStepTarget().toLongLong() == 5000; }));
    EXPECT_EQ(info->favouriteSports().toString(), QStringLiteral("2,10"));
}

TEST_F(QZVUserInfoTest, SavedProfileComesBackAtTheNextStart)
{
    QZVUserInfo *info = profile();
    info->setAttributes({{QStringLiteral("accountId"), QStringLiteral("u1")}, {QStringLiteral("height"), 182},
                         {QStringLiteral("headImgUrl"), QStringLiteral("http://a/b.png")}});
    info->setUserLogStyle(QZVUserLogStyleSinaWeibo);
    // The ranking flag is set before saving, yet it reads false after the restart, so it does not
    // survive a reload.
    info->setNeedRefreashRanking(true);
    info->saveUserInfo();

    Singletons::resetAll();
    QZVUserInfo *again = profile();
    EXPECT_EQ(again->userID().toString(), QStringLiteral("u1"));
    EXPECT_EQ(again->height().toLongLong(), 182);
    // headImgUrl from the server fills customAvatarUrl, which is stored.
    EXPECT_EQ(again->customAvatarUrl().toString(), QStringLiteral("http://a/b.png"));
    EXPECT_EQ(again->userLogStyle(), QZVUserLogStyleSinaWeibo);
    EXPECT_FALSE(again->needRefreashRanking());
}

TEST_F(QZVUserInfoTest, LoggedOutStyleSurvivesAReloadOfTheStoredProfile)
{
    QZVUserInfo *info = profile();
    info->setAttributes({{QStringLiteral("accountId"), QStringLiteral("u1")}});
    info->setUserLogStyle(QZVUserLogStyleLoggedOut);
    info->saveUserInfo();
    // The logged-out style is stored as the number 4 and must read back as that style.
    EXPECT_EQ(stored().value(QStringLiteral("sUserLoginStyleKey")).toLongLong(), 4);

    Singletons::resetAll();
    EXPECT_EQ(profile()->userLogStyle(), QZVUserLogStyleLoggedOut);
}

TEST_F(QZVUserInfoTest, StoredDictionaryWithoutUserIdIsReplacedByTheDefaults)
{
    // A stored dictionary without userIDKey is not used: its height of 190 is ignored and the
    // defaults are written over it.
    UserDefaults::standard().setObject(QVariantMap{{QStringLiteral("userHeightKey"), 190}}, QStringLiteral("userInfoDicKey"));
    EXPECT_EQ(profile()->height().toLongLong(), 170);
    EXPECT_TRUE(stored().contains(QStringLiteral("userIDKey")));
}

TEST_F(QZVUserInfoTest, LogoutReturnsToTheDefaultsButKeepsHowTheAccountSignedIn)
{
    QZVUserInfo *info = profile();
    info->setAttributes({{QStringLiteral("accountId"), QStringLiteral("u1")}, {QStringLiteral("headimgId"), 203},
                         {QStringLiteral("favoriteSport"), QStringLiteral("2,3")},
                         {QStringLiteral("headImgUrl"), QStringLiteral("http://a/c.png")}});
    info->setQQOrWeiboAvatarUrl(QStringLiteral("http://qq/a.png"));
    info->setUserLogStyle(QZVUserLogStyleQQ);
    info->setNeedRefreashRanking(true);
    // Logout puts the defaults back and stores them. As the lines below show, the login style and
    // QQOrWeiboAvatarUrl are kept.
    info->logout();

    EXPECT_EQ(info->userID(), QVariant(QString("")));
    EXPECT_EQ(info->avatarID().toLongLong(), 6);
    EXPECT_EQ(info->favouriteSports().toString(), QStringLiteral("1"));
    EXPECT_EQ(info->userLogStyle(), QZVUserLogStyleQQ);
    EXPECT_EQ(info->QQOrWeiboAvatarUrl().toString(), QStringLiteral("http://qq/a.png"));
    // The ranking flag is cleared.
    EXPECT_FALSE(info->needRefreashRanking());
    const QVariantMap saved = stored();
    EXPECT_EQ(saved.value(QStringLiteral("userIDKey")).toString(), QString(""));
    EXPECT_EQ(saved.value(QStringLiteral("userAvatarIDKey")).toLongLong(), 6);
    EXPECT_EQ(saved.value(QStringLiteral("sUserLoginStyleKey")).toLongLong(), QZVUserLogStyleQQ);
    // The stored custom avatar URL keeps the server's value, even though the rest of the stored
    // profile is back to the defaults.
    EXPECT_EQ(saved.value(QStringLiteral("sUserCustomAvatarUrlKey")).toString(), QStringLiteral("http://a/c.png"));
}

TEST_F(QZVUserInfoTest, GenderFromSocialText)
{
    const struct {
        QString text;
        qint64 gender;
    } table[] = {
        {QStringLiteral("男"), 0}, {QStringLiteral("m"), 0}, {QStringLiteral("M"), 1},
        {QStringLiteral("f"), 1},  {QStringLiteral("女"), 1}, {QString(""), 1},
    };
    // Only the exact texts '男' and lower-case 'm' give 0; every other text, including 'M' and the
    // empty text, gives 1.
    for (const auto &row : table)
        EXPECT_EQ(QZVUserInfo::userGenderWithGenderString(row.text), row.gender) << row.text.toStdString();
}

TEST_F(QZVUserInfoTest, StrideDistanceAndCalorieFormulas)
{
    const struct {
        double height;
        double stride;
    } strides[] = {
        {154.9, 0.55}, {155, 0.60}, {164.99, 0.60}, {165, 0.65}, {174.9, 0.65}, {175, 0.70},
        {185, 0.75},   {194.99, 0.75}, {195, 0.80}, {0, 0.55}, {std::nan(""), 0.80},
    };
    // The stride rises by 0.05 m for each 10 cm band from 155 cm, from 0.55 below 155 up to 0.80
    // at 195 and above. NaN fails every comparison and lands in the top band.
    for (const auto &row : strides)
        EXPECT_DOUBLE_EQ(QZVUserInfo::stepPaceMeasuredWithHeight(row.height), row.stride) << row.height;

    // 170 cm gives a 0.65 m stride, so 10000 steps cover 6500 m.
    EXPECT_DOUBLE_EQ(QZVUserInfo::distanceMeasuredWithHeight(170, 10000), 6500);
    // 496.4375 equals 65 × 6500 × 0.001175, and the other calorie values in this file scale with
    // distance at the same weight.
    EXPECT_DOUBLE_EQ(QZVUserInfo::calorieMeasuredWithWeight(65, 6500), 496.4375);
    // The default profile: 170 cm, 65 kg.
    EXPECT_DOUBLE_EQ(QZVUserInfo::distanceMeasuredWithUserInfo(profile(), 10000), 6500);
    EXPECT_DOUBLE_EQ(QZVUserInfo::calorieMeasuredWithUserInfo(profile(), 10000), 496.4375);
    EXPECT_DOUBLE_EQ(QZVUserInfo::calorieMeasuredWithUserInfo(profile(), 1000), 49.64375);
    // The tenths of a kilogram take no part.
    profile()->setWeightNew(9);
    EXPECT_DOUBLE_EQ(QZVUserInfo::calorieMeasuredWithUserInfo(profile(), 10000), 496.4375);

    // distanceMeasuredWithCalorie inverts the calorie value back to metres; a zero weight or a
    // zero calorie gives 0.
    EXPECT_NEAR(QZVUserInfo::distanceMeasuredWithCalorie(496.4375, 65), 6500, 1e-9);
    EXPECT_EQ(QZVUserInfo::distanceMeasuredWithCalorie(100, 0), 0);
    EXPECT_EQ(QZVUserInfo::distanceMeasuredWithCalorie(0, 65), 0);
}

TEST_F(QZVUserInfoTest, AvatarPictureFileInPhotoFile)
{
    QZVUserInfo *info = profile();
    // No file has been saved yet, so reading gives a null image.
    EXPECT_TRUE(info->readAvatarImage().isNull());
    const QString path = info->avatarSavePath();
    EXPECT_EQ(path, QDir(dataDirectory()).filePath(QStringLiteral("Documents/PhotoFile/avatarImage")));

    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // saveAvatarImage writes the given bytes to avatarSavePath as they are, and readAvatarImage
    // decodes that file.
    info->saveAvatarImage(png);
    const QImage read = info->readAvatarImage();
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(8, 6));

    // A new picture replaces the old file; bytes that are no picture read as none.
    info->saveAvatarImage(QByteArray("not a picture"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not a picture"));
    EXPECT_TRUE(info->readAvatarImage().isNull());
}

TEST_F(QZVUserInfoTest, StoredNumbersBeyondTheIntegerRangeFallBackToTheDefaults)
{
    // Fetching the profile once writes the default dictionary. It is then copied, altered and
    // written back while no singleton exists.
    profile();
    QVariantMap saved = stored();
    ASSERT_FALSE(saved.isEmpty());
    Singletons::resetAll();
    const struct {
        const char *key;
        QVariant value;
        qint64 expected; // what the property reads after a restart
        bool refused;
    } table[] = {
        {"userHeightKey", 1e30, 170, true},
        {"userBirthYearKey", QStringLiteral("1e30"), 1995, true},
        {"userWeightKey", QStringLiteral("nan"), 65, true},
        {"userSexKey", QStringLiteral("unknown"), 0, true},
        {"userSportStepTargetKey", -1e19, 10000, true},
        {"userAvatarIDKey", QStringLiteral(" 3 "), 3, false},
        {"sUserLoginStyleKey", 1e300, 0, true},
    };
    // Each key gets a value that is not an in-range integer, except ' 3 ', whose surrounding
    // spaces are accepted.
    for (const auto &row : table)
        saved.insert(QLatin1String(row.key), row.value);
    UserDefaults::standard().setObject(saved, QStringLiteral("userInfoDicKey"));
    UserDefaults::standard().synchronize();
    Singletons::resetAll();

    // The capture starts before profile(), so the refusal messages logged while the stored profile
    // loads are seen.
    LogCapture log;
    QZVUserInfo *info = profile();
    const QMap<QString, qint64> read = {
        {QStringLiteral("userHeightKey"), info->height().toLongLong()},
        {QStringLiteral("userBirthYearKey"), info->birthYear().toLongLong()},
        {QStringLiteral("userWeightKey"), info->weight().toLongLong()},
        {QStringLiteral("userSexKey"), info->sex().toLongLong()},
        {QStringLiteral("userSportStepTargetKey"), info->sportStepTarget().toLongLong()},
        {QStringLiteral("userAvatarIDKey"), info->avatarID().toLongLong()},
        {QStringLiteral("sUserLoginStyleKey"), info->userLogStyle()},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(read.value(QLatin1String(row.key)), row.expected);
        // A refused value logs 'Refused number for' with its key, and the property keeps its
        // default. 1e30, -1e19 and 1e300 lie beyond the 64-bit range, and the texts '1e30', 'nan'
        // and 'unknown' are refused as well.
        EXPECT_EQ(log.contains(QStringLiteral("Refused number for %1").arg(QLatin1String(row.key))), row.refused);
    }
}
