/*
 * Keeps the one account profile in memory, reads it from and writes it to the user defaults, and
 * fills it from server dictionaries. The properties table drives four passes over the server-fed
 * values: the fix-ups after a fill, the defaults, the save and the read, each by property name
 * into a mutex-guarded hash. A fill runs on the profile's thread. The base class calls the
 * setters, then the fix-ups make every property a text or a whole number, keep only known
 * favourite sports and clamp the step target. The class functions turn steps into metres and
 * kilocalories from height and weight.
 */
#include "QZVUserInfo.h"

#include "NumericTextOrder.h"

#include "platform/CheckedNumber.h"
#include "platform/Environment.h"
#include "platform/Singletons.h"
#include "platform/UserDefaults.h"
#include "store/helpers/BOAssistor.h"
#include "store/sport/QZVSportTypeInfo.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace {

const QString userInfoDicKey = QStringLiteral("userInfoDicKey");
const QString userLogStyleKey = QStringLiteral("sUserLoginStyleKey");

enum class Kind { Text, Number };

// The server-fed properties: the key each is stored under in "userInfoDicKey", the fix
// that makes it a text or a whole number, and the default value (invalid: the defaults
// leave it alone). In the order the fix-ups and the defaults handle them.
struct Property {
    const char16_t *name;
    const char *storedKey;
    Kind kind;
    QVariant defaultValue;
};

// A function-local static, built once on first use even when several threads reach it together;
// every pass walks it in this order.
const QList<Property> &properties()
{
    static const QList<Property> list = {
        {u"userID", "userIDKey", Kind::Text, QString("")},
        {u"username", "usernameKey", Kind::Text, QString("")},
        {u"signature", "userSignatureKey", Kind::Text, QString("")},
        {u"QQOrWeiboAvatarUrl", "sUserQQOrWeiboAvatarUrlKey", Kind::Text, QVariant()},
        {u"customAvatarUrl", "sUserCustomAvatarUrlKey", Kind::Text, QVariant()},
        {u"avatarID", "userAvatarIDKey", Kind::Number, qint64(6)},
        {u"avatarPath", "userAvatarPathKey", Kind::Text, QString("")},
        {u"sex", "userSexKey", Kind::Number, qint64(0)},
        {u"birthYear", "userBirthYearKey", Kind::Number, qint64(1995)},
        {u"height", "userHeightKey", Kind::Number, qint64(170)},
        {u"weight", "userWeightKey", Kind::Number, qint64(65)},
        {u"weightNew", "userWeightNewKey", Kind::Number, qint64(0)},
        {u"sportStepTarget", "userSportStepTargetKey", Kind::Number, qint64(10000)},
        {u"favouriteSports", "userFavouriteSportsKey", Kind::Text, QStringLiteral("1")},
        {u"snsQQNumber", "userSNSQQNumberKey", Kind::Text, QString("")},
        {u"snsSinaWeiboNumber", "userSNSSinaWeiboNumberKey", Kind::Text, QString("")},
        {u"snsPhoneNumber", "userSNSPhoneNumberKey", Kind::Text, QString("")},
        {u"snsEmail", "userSNSEmailKey", Kind::Text, QString("")},
        {u"consigneeName", "userConsigneeNameKey", Kind::Text, QString("")},
        {u"consigneePhoneNumber", "userConsigneePhoneNumberKey", Kind::Text, QString("")},
        {u"consigneeLocation", "userConsigneeLocationKey", Kind::Text, QString("")},
    };
    return list;
}

QString nameOf(const Property &property)
{
    return QString::fromUtf16(property.name);
}

constexpr qint64 minimumStepTarget = 5000;
constexpr qint64 maximumStepTarget = 59999;

} // namespace

QZVUserInfo *QZVUserInfo::sharedUserInfo()
{
    return SingletonHolder<QZVUserInfo>::instance();
}

QZVUserInfo::QZVUserInfo()
{
    readUserInfo();
    m_needRefreashRanking = false;
}

qint64 QZVUserInfo::userGenderWithGenderString(const QString &gender)
{
    // Any other text, the empty one included, gives 1.
    return (gender == QStringLiteral("男") || gender == QLatin1String("m")) ? 0 : 1;
}

double QZVUserInfo::stepPaceMeasuredWithHeight(double height)
{
    // Strict comparisons; a height that is no number falls through to the longest stride.
    if (height < 155)
        return 0.55;
    if (height < 165)
        return 0.60;
    // Example: 170 cm falls in the band from 165 up to 175, a stride of 0.65 m, so 10000 steps
    // give 6500 m.
    if (height < 175)
        return 0.65;
    if (height < 185)
        return 0.70;
    if (height < 195)
        return 0.75;
    return 0.80;
}

double QZVUserInfo::distanceMeasuredWithHeight(double height, quint64 stepCount)
{
    return stepPaceMeasuredWithHeight(height) * double(stepCount);
}

double QZVUserInfo::calorieMeasuredWithWeight(double weight, double distance)
{
    // Example: 65 kg over 6500 m gives 65 × 6500 × 1.175 / 1000 ≈ 496.4 kcal.
    return weight * distance * 1.175 / 1000;
}

double QZVUserInfo::distanceMeasuredWithUserInfo(const QZVUserInfo *userInfo, quint64 stepCount)
{
    // Read through value(), which takes the mutex, so other threads may call this. No profile, or
    // a height that is no number, gives 0 and so the 0.55 m stride.
    const float height = userInfo ? userInfo->height().toFloat() : 0.0f;
    return distanceMeasuredWithHeight(double(height), stepCount);
}

double QZVUserInfo::calorieMeasuredWithUserInfo(const QZVUserInfo *userInfo, quint64 stepCount)
{
    const float weight = userInfo ? userInfo->weight().toFloat() : 0.0f;
    // With no profile the weight is 0, so the result is 0 whatever the step count.
    return calorieMeasuredWithWeight(double(weight), distanceMeasuredWithUserInfo(userInfo, stepCount));
}

double QZVUserInfo::distanceMeasuredWithCalorie(double calorie, double weight)
{
    // The inverse of calorieMeasuredWithWeight: 496.4375 kcal at 65 kg gives back 6500 m. Zero or
    // negative inputs give 0 instead of dividing.
    if (calorie > 0 && weight > 0)
        return calorie * 1000 / (weight * 1.175);
    return 0;
}

QMap<QString, QString> QZVUserInfo::attributeMapDictionary() const
{
    return {
        {QStringLiteral("accountId"), QStringLiteral("userID")},
        {QStringLiteral("name"), QStringLiteral("username")},
        {QStringLiteral("signature"), QStringLiteral("signature")},
        {QStringLiteral("headImg"), QStringLiteral("customAvatarImage")},
        {QStringLiteral("headImgUrl"), QStringLiteral("customAvatarUrl")},
        {QStringLiteral("headimgId"), QStringLiteral("avatarID")},
        {QStringLiteral("sex"), QStringLiteral("sex")},
        {QStringLiteral("birthday"), QStringLiteral("birthYear")},
        {QStringLiteral("height"), QStringLiteral("height")},
        {QStringLiteral("weight"), QStringLiteral("weight")},
        {QStringLiteral("weightN"), QStringLiteral("weightNew")},
        {QStringLiteral("step"), QStringLiteral("sportStepTarget")},
        {QStringLiteral("calorie"), QStringLiteral("sportCalorieTarget")}, // no such property: ignored
        {QStringLiteral("favoriteSport"), QStringLiteral("favouriteSports")},
        {QStringLiteral("qq"), QStringLiteral("snsQQNumber")},
        {QStringLiteral("weibo"), QStringLiteral("snsSinaWeiboNumber")},
        {QStringLiteral("phone"), QStringLiteral("snsPhoneNumber")},
        {QStringLiteral("email"), QStringLiteral("snsEmail")},
        {QStringLiteral("consigneeName"), QStringLiteral("consigneeName")},
        {QStringLiteral("consigneePhone"), QStringLiteral("consigneePhoneNumber")},
        {QStringLiteral("consigneeLocation"), QStringLiteral("consigneeLocation")},
    };
}

void QZVUserInfo::setAttributes(const QVariantMap &dataDic)
{
    if (QThread::currentThread() != thread()) {
        QPointer<QZVUserInfo> self(this);
        // The dictionary is copied into the call, and the guarded pointer drops the call if the
        // profile is deleted before the queued call runs.
        QMetaObject::invokeMethod(this, [self, dataDic] {
            if (self)
                self->setAttributes(dataDic);
        }, Qt::QueuedConnection);
        return;
    }
    QZVBaseModel::setAttributes(dataDic);
    // Order matters: attributeFix turns favouriteSports into text and the step target into a whole
    // number, which the next two fixes read. A step target with no value becomes 0 here and 5000
    // after the clamp.
    attributeFix();
    favouriteSportsInfoFix();
    sportStepTargetInfoFix();
}

void QZVUserInfo::attributeFix()
{
    for (const Property &property : properties()) {
        const QVariant current = value(property.name);
        // After this every listed property holds a value: text properties at least the empty text,
        // number properties at least 0.
        setValue(property.name, property.kind == Kind::Text ? QVariant(stringValueFix(current)) : numberValueFix(current));
    }
}

void QZVUserInfo::favouriteSportsInfoFix()
{
    const QString trimmed = BOAssistor::stringTrim(favouriteSports().toString());
    QString result;
    if (!trimmed.isEmpty()) {
        // Example: "10,2,abc,99" sorts to 2, 10, 99, abc. 99 is no known type and is dropped,
        // while abc reads as type 0 and stays, giving "2,10,abc".
        QStringList items = trimmed.split(QLatin1Char(','));
        std::sort(items.begin(), items.end(), NumericTextOrder::lessThan);
        QStringList known;
        for (const QString &item : items) {
            // Type 0 is a kind too, so "0" and items that are no number stay.
            if (QZVSportTypeInfo::sportTypeInfoWithSportType(numberValueFix(item).toLongLong()))
                known.append(item);
        }
        result = known.join(QLatin1Char(','));
    }
    setFavouriteSports(result.isEmpty() ? QStringLiteral("1") : result);
}

void QZVUserInfo::sportStepTargetInfoFix()
{
    const qint64 target = sportStepTarget().toLongLong();
    // Example: 80000 becomes 59999, and 0 becomes 5000.
    setSportStepTarget(std::clamp(target, minimumStepTarget, maximumStepTarget));
}

void QZVUserInfo::saveUserInfo()
{
    QVariantMap stored;
    {
        // Values are copied under the lock and written out after the lock is released.
        QMutexLocker locker(&m_valuesMutex);
        for (const Property &property : properties()) {
            const QVariant current = m_values.value(nameOf(property));
            // Properties without a value are left out; on the next read the key is missing, so
            // they again end up without a value.
            if (current.isValid() && !current.isNull())
                stored.insert(QLatin1String(property.storedKey), current);
        }
    }
    stored.insert(userLogStyleKey, m_userLogStyle);
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(stored, userInfoDicKey);
    defaults.synchronize();
}

void QZVUserInfo::readUserInfo()
{
    const QVariantMap stored = UserDefaults::standard().dictionaryForKey(userInfoDicKey);
    // A store without "userIDKey" counts as no saved profile, so the defaults are set and written
    // back at once.
    if (!stored.contains(QStringLiteral("userIDKey"))) {
        userAttributeSetDefaultValue();
        saveUserInfo();
        return;
    }
    for (const Property &property : properties()) {
        const QVariant value = stored.value(QLatin1String(property.storedKey));
        if (property.kind == Kind::Number && value.isValid() && !value.isNull()) {
            // A number that is no whole number in range leaves the property at its default.
            const std::optional<qint64> number = CheckedNumber::toInteger(value, property.storedKey);
            setValue(property.name, number ? QVariant(*number) : property.defaultValue);
        } else {
            // Text values go in unchecked; a missing key gives an invalid value, which removes the
            // property.
            setValue(property.name, value);
        }
    }
    m_userLogStyle = stored.contains(userLogStyleKey)
        ? CheckedNumber::toInteger(stored.value(userLogStyleKey), qPrintable(userLogStyleKey)).value_or(0)
        : 0;
}

void QZVUserInfo::userAttributeSetDefaultValue()
{
    m_customAvatarImage = QImage();
    for (const Property &property : properties()) {
        // Entries without a default, the two avatar URLs, keep whatever they hold.
        if (property.defaultValue.isValid())
            setValue(property.name, property.defaultValue);
    }
}

void QZVUserInfo::logout()
{
    // Only the properties and the custom picture are reset; the log style keeps its value and is
    // saved along with the defaults.
    userAttributeSetDefaultValue();
    saveUserInfo();
    m_needRefreashRanking = false;
}

bool QZVUserInfo::isUserAccountEnable() const
{
    // A user id with no value reads as the empty text, so that also counts as signed out.
    return !userID().toString().isEmpty();
}

QString QZVUserInfo::avatarSavePath()
{
    // The path is worked out again on each call and kept in m_avatarSavePath.
    m_avatarSavePath = QDir(Environment::photoFileDirectory()).filePath(QStringLiteral("avatarImage"));
    return m_avatarSavePath;
}

void QZVUserInfo::saveAvatarImage(const QByteArray &data)
{
    const QString path = avatarSavePath();
    // The old file is removed first; if the new file cannot be opened, nothing is written and no
    // error is reported.
    QFile::remove(path);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
}

QImage QZVUserInfo::readAvatarImage()
{
    // A missing or unreadable file gives a null image.
    return QImage(avatarSavePath());
}

QVariant QZVUserInfo::value(QStringView property) const
{
    QMutexLocker locker(&m_valuesMutex);
    return m_values.value(property.toString());
}

void QZVUserInfo::setValue(QStringView property, const QVariant &value)
{
    QMutexLocker locker(&m_valuesMutex);
    // An invalid value removes the entry, so value() gives an invalid QVariant again, the
    // profile's form of no value.
    if (value.isValid())
        m_values.insert(property.toString(), value);
    else
        m_values.remove(property.toString());
}
