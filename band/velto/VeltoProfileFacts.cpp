/*
 * Reads each fact from the saved profile dictionary in the user defaults. Every call reads it
 * anew, and the fixed defaults apply only while no profile has been saved. Distance uses a stride
 * chosen by height, and calories use weight times that distance.
 */
#include "VeltoProfileFacts.h"

#include "platform/UserDefaults.h"

#include <QVariantMap>

namespace {

// A saved profile keeps every value it has; one never saved reads as the defaults.
qint64 savedNumber(const char *key, qint64 fallback)
{
    const QVariantMap profile = UserDefaults::standard().dictionaryForKey(QStringLiteral("userInfoDicKey"));
    if (profile.isEmpty())
        return fallback;
    // In a saved profile that lacks this key, the value reads as 0 rather than the fallback.
    return profile.value(QString::fromLatin1(key)).toLongLong();
}

double stride(double height)
{
    if (height < 155)
        return 0.55;
    if (height < 165)
        return 0.60;
    if (height < 175)
        return 0.65;
    if (height < 185)
        return 0.70;
    if (height < 195)
        return 0.75;
    return 0.80;
}

} // namespace

namespace VeltoProfileFacts {

qint64 sex()
{
    return savedNumber("userSexKey", 0);
}

qint64 birthYear()
{
    return savedNumber("userBirthYearKey", 1995);
}

qint64 height()
{
    return savedNumber("userHeightKey", 170);
}

qint64 weight()
{
    return savedNumber("userWeightKey", 65);
}

qint64 sportStepTarget()
{
    return savedNumber("userSportStepTargetKey", 10000);
}

double distanceMeasuredWithStepCount(quint64 stepCount)
{
    return stride(double(float(height()))) * double(stepCount);
}

double calorieMeasuredWithStepCount(quint64 stepCount)
{
    // Example: 170 cm gives a 0.65 m stride, so 10000 steps give 6500 m. At 65 kg, 65 × 6500 ×
    // 1.175 / 1000 ≈ 496.4 kcal.
    return double(float(weight())) * distanceMeasuredWithStepCount(stepCount) * 1.175 / 1000;
}

} // namespace VeltoProfileFacts
