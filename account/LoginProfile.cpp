/*
 * Gives a newly created account its fixed starting profile in two forms from one set of constants:
 * the server creation body (creationBody) and the local QZVUserInfo (fillNewProfile).
 * avatarUploadBody reuses the creation body's key set, which keeps a later picture update to the
 * same fields.
 */
#include "LoginProfile.h"

#include "store/profile/QZVUserInfo.h"

#include <QStringList>

namespace LoginProfile {

namespace {

constexpr qint64 defaultAvatarID = 6;
constexpr qint64 socialAvatarID = 1000;
constexpr qint64 defaultBirthYear = 1995;
constexpr qint64 defaultHeight = 170;
constexpr qint64 defaultWeight = 65;
constexpr qint64 defaultWeightTenths = 0;
constexpr qint64 defaultStepTarget = 10000;

const QStringList emptyTextKeys{QStringLiteral("signature"), QStringLiteral("qq"), QStringLiteral("weibo"),
                                QStringLiteral("phone"), QStringLiteral("email"), QStringLiteral("consigneeName"),
                                QStringLiteral("consigneePhone"), QStringLiteral("consigneeLocation")};

} // namespace

QVariantMap creationBody(const NewAccount &account)
{
    // The avatar id and the picture address are the only values that depend on whether the sign-in
    // is social; the rest are the account's own fields or the constants above.
    QVariantMap body{
        {QStringLiteral("headimgId"), account.social ? socialAvatarID : defaultAvatarID},
        {QStringLiteral("account"), account.userID},
        {QStringLiteral("name"), account.username},
        {QStringLiteral("sex"), account.sex},
        {QStringLiteral("birthday"), defaultBirthYear},
        {QStringLiteral("height"), defaultHeight},
        {QStringLiteral("weight"), defaultWeight},
        {QStringLiteral("weightN"), defaultWeightTenths},
        {QStringLiteral("step"), defaultStepTarget},
        {QStringLiteral("favoriteSport"), QStringLiteral("1")},
    };
    // Contact and delivery fields are sent as empty texts rather than left out.
    for (const QString &key : emptyTextKeys)
        body.insert(key, QString());
    // Three cases: not social gives an empty "headImgUrl"; social with an address sends it; social
    // without one leaves the key out.
    if (!account.social)
        body.insert(QStringLiteral("headImgUrl"), QString());
    else if (account.avatarPath)
        body.insert(QStringLiteral("headImgUrl"), *account.avatarPath);
    return body;
}

void fillNewProfile(QZVUserInfo *profile, const NewAccount &account)
{
    profile->setUserID(account.userID);
    profile->setUsername(account.username);
    profile->setSex(account.sex);
    profile->setAvatarID(account.social ? socialAvatarID : defaultAvatarID);
    // The local avatar path follows creationBody: empty unless the sign-in is social, and empty
    // for a social sign-in without an address.
    profile->setAvatarPath(account.social ? account.avatarPath.value_or(QString()) : QString());
    // The social picture's address, which the person centre shows and sends back with a save.
    profile->setQQOrWeiboAvatarUrl(account.social && account.avatarPath ? QVariant(*account.avatarPath) : QVariant());
    profile->setSignature(QString());
    profile->setBirthYear(defaultBirthYear);
    profile->setHeight(defaultHeight);
    profile->setWeight(defaultWeight);
    profile->setWeightNew(defaultWeightTenths);
    profile->setSportStepTarget(defaultStepTarget);
    profile->setFavouriteSports(QStringLiteral("1"));
    // The setters go in the same order as emptyTextKeys, so each empty server field has its local
    // counterpart cleared.
    for (auto setter : {&QZVUserInfo::setSnsQQNumber, &QZVUserInfo::setSnsSinaWeiboNumber,
                        &QZVUserInfo::setSnsPhoneNumber, &QZVUserInfo::setSnsEmail, &QZVUserInfo::setConsigneeName,
                        &QZVUserInfo::setConsigneePhoneNumber, &QZVUserInfo::setConsigneeLocation})
        (profile->*setter)(QString());
}

QVariantMap avatarUploadBody(const QString &userID, const QVariantMap &accountForm, const QString &avatarPath)
{
    QVariantMap body;
    // creationBody({}) is a non-social account, so its key set includes "headImgUrl" along with
    // the 10 fixed keys and the 8 empty-text keys; only those keys found in the downloaded form
    // are copied.
    for (const QString &key : creationBody({}).keys())
        if (accountForm.contains(key))
            body.insert(key, accountForm.value(key));
    if (accountForm.contains(QStringLiteral("calorie")))
        body.insert(QStringLiteral("calorie"), accountForm.value(QStringLiteral("calorie")));
    // These three are set last, so they override whatever the downloaded form held for the
    // account, the avatar id and the address.
    body.insert(QStringLiteral("account"), userID);
    body.insert(QStringLiteral("headimgId"), socialAvatarID);
    body.insert(QStringLiteral("headImgUrl"), avatarPath);
    return body;
}

} // namespace LoginProfile
