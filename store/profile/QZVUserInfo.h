#pragma once

#include "QZVBaseModel.h"

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QVariantHash>

// How the signed-in account signed in; 0 before any sign-in, 4 after a logout.
enum QZVUserLogStyle : qint64 {
    QZVUserLogStyleQQ = 1,
    QZVUserLogStyleSinaWeibo = 2,
    QZVUserLogStyleAccount = 3,
    QZVUserLogStyleLoggedOut = 4,
};

// The one account profile: who is signed in and how, the avatar, body data, the daily
// step target, favourite sports, linked social and contact ids and a delivery address.
// It is kept in the user defaults under "userInfoDicKey", filled from the data server at
// sign-in, and edited by the person centre. Its class functions are the body formulas that
// turn steps into metres and kilocalories.
//
// The server-fed properties hold values as the server sent them until the fix-ups make
// texts of the text properties and whole numbers of the number ones; a property may also
// hold no value (an invalid QVariant). The profile lives on the main thread; `height` and
// `weight` may also be read from other threads (the health store's).
class QZVUserInfo : public QZVBaseModel
{
    Q_OBJECT
public:
    static QZVUserInfo *sharedUserInfo();

    QZVUserInfo();

    // 0 for "男" or "m", otherwise 1.
    static qint64 userGenderWithGenderString(const QString &gender);

    // Body formulas.
    static double stepPaceMeasuredWithHeight(double height); // stride in metres
    static double distanceMeasuredWithHeight(double height, quint64 stepCount);
    static double calorieMeasuredWithWeight(double weight, double distance);
    static double distanceMeasuredWithUserInfo(const QZVUserInfo *userInfo, quint64 stepCount);
    static double calorieMeasuredWithUserInfo(const QZVUserInfo *userInfo, quint64 stepCount);
    static double distanceMeasuredWithCalorie(double calorie, double weight);

    QMap<QString, QString> attributeMapDictionary() const override;
    // The fill, then the fix-ups. Called from another thread, the whole of it moves to the
    // main thread, so that the fix-ups see the filled values.
    void setAttributes(const QVariantMap &dataDic) override;
    void attributeFix();
    void favouriteSportsInfoFix();
    void sportStepTargetInfoFix();

    void saveUserInfo();
    void readUserInfo();
    void userAttributeSetDefaultValue();
    void logout();
    bool isUserAccountEnable() const;

    // Documents/PhotoFile/avatarImage; the folder is made first.
    QString avatarSavePath();
    void saveAvatarImage(const QByteArray &data);
    QImage readAvatarImage();

    bool needRefreashRanking() const { return m_needRefreashRanking; }
    void setNeedRefreashRanking(bool value) { m_needRefreashRanking = value; }
    qint64 userLogStyle() const { return m_userLogStyle; }
    void setUserLogStyle(qint64 value) { m_userLogStyle = value; }
    // Only pictures: the server's "headImg" value never reaches it (no QVariant setter).
    const QImage &customAvatarImage() const { return m_customAvatarImage; }
    void setCustomAvatarImage(const QImage &image) { m_customAvatarImage = image; }

    QVariant username() const { return value(u"username"); }
    Q_INVOKABLE void setUsername(const QVariant &v) { setValue(u"username", v); }
    QVariant userID() const { return value(u"userID"); }
    Q_INVOKABLE void setUserID(const QVariant &v) { setValue(u"userID", v); }
    QVariant signature() const { return value(u"signature"); }
    Q_INVOKABLE void setSignature(const QVariant &v) { setValue(u"signature", v); }
    QVariant customAvatarUrl() const { return value(u"customAvatarUrl"); }
    Q_INVOKABLE void setCustomAvatarUrl(const QVariant &v) { setValue(u"customAvatarUrl", v); }
    QVariant QQOrWeiboAvatarUrl() const { return value(u"QQOrWeiboAvatarUrl"); }
    Q_INVOKABLE void setQQOrWeiboAvatarUrl(const QVariant &v) { setValue(u"QQOrWeiboAvatarUrl", v); }
    QVariant avatarID() const { return value(u"avatarID"); }
    Q_INVOKABLE void setAvatarID(const QVariant &v) { setValue(u"avatarID", v); }
    QVariant avatarPath() const { return value(u"avatarPath"); }
    Q_INVOKABLE void setAvatarPath(const QVariant &v) { setValue(u"avatarPath", v); }
    QVariant sex() const { return value(u"sex"); }
    Q_INVOKABLE void setSex(const QVariant &v) { setValue(u"sex", v); }
    QVariant birthYear() const { return value(u"birthYear"); }
    Q_INVOKABLE void setBirthYear(const QVariant &v) { setValue(u"birthYear", v); }
    QVariant height() const { return value(u"height"); }
    Q_INVOKABLE void setHeight(const QVariant &v) { setValue(u"height", v); }
    QVariant weight() const { return value(u"weight"); }
    Q_INVOKABLE void setWeight(const QVariant &v) { setValue(u"weight", v); }
    QVariant weightNew() const { return value(u"weightNew"); }
    Q_INVOKABLE void setWeightNew(const QVariant &v) { setValue(u"weightNew", v); }
    QVariant sportStepTarget() const { return value(u"sportStepTarget"); }
    Q_INVOKABLE void setSportStepTarget(const QVariant &v) { setValue(u"sportStepTarget", v); }
    QVariant favouriteSports() const { return value(u"favouriteSports"); }
    Q_INVOKABLE void setFavouriteSports(const QVariant &v) { setValue(u"favouriteSports", v); }
    QVariant snsQQNumber() const { return value(u"snsQQNumber"); }
    Q_INVOKABLE void setSnsQQNumber(const QVariant &v) { setValue(u"snsQQNumber", v); }
    QVariant snsSinaWeiboNumber() const { return value(u"snsSinaWeiboNumber"); }
    Q_INVOKABLE void setSnsSinaWeiboNumber(const QVariant &v) { setValue(u"snsSinaWeiboNumber", v); }
    QVariant snsPhoneNumber() const { return value(u"snsPhoneNumber"); }
    Q_INVOKABLE void setSnsPhoneNumber(const QVariant &v) { setValue(u"snsPhoneNumber", v); }
    QVariant snsEmail() const { return value(u"snsEmail"); }
    Q_INVOKABLE void setSnsEmail(const QVariant &v) { setValue(u"snsEmail", v); }
    QVariant consigneeName() const { return value(u"consigneeName"); }
    Q_INVOKABLE void setConsigneeName(const QVariant &v) { setValue(u"consigneeName", v); }
    QVariant consigneePhoneNumber() const { return value(u"consigneePhoneNumber"); }
    Q_INVOKABLE void setConsigneePhoneNumber(const QVariant &v) { setValue(u"consigneePhoneNumber", v); }
    QVariant consigneeLocation() const { return value(u"consigneeLocation"); }
    Q_INVOKABLE void setConsigneeLocation(const QVariant &v) { setValue(u"consigneeLocation", v); }

private:
    QVariant value(QStringView property) const;
    void setValue(QStringView property, const QVariant &value);

    bool m_needRefreashRanking = false;
    qint64 m_userLogStyle = 0;
    QImage m_customAvatarImage;
    QString m_avatarSavePath;
    // The server-fed properties by name. Locked, because the health store's thread reads
    // height and weight while the main thread may replace them.
    mutable QMutex m_valuesMutex;
    QVariantHash m_values;
};
