/*
 * Reads the account facts from the saved profile dictionary in the user defaults.
 */
#include "ProfileFacts.h"

#include "platform/UserDefaults.h"

namespace {

QVariantMap savedProfile()
{
    return UserDefaults::standard().dictionaryForKey(QStringLiteral("userInfoDicKey"));
}

} // namespace

namespace ProfileFacts {

bool isUserAccountEnable()
{
    return !savedProfile().value(QStringLiteral("userIDKey")).toString().isEmpty();
}

qint64 sportStepTarget()
{
    const QVariant target = savedProfile().value(QStringLiteral("userSportStepTargetKey"));
    // An absent target gives 10000.
    return target.isValid() ? target.toLongLong() : 10000;
}

} // namespace ProfileFacts
