/*
 * Fills an entry from one server dictionary: null values are dropped, the base model assigns what
 * is left through the key map, and the three numeric fields are then normalized.
 */
#include "QZVUserRankingInfo.h"

QZVUserRankingInfo::QZVUserRankingInfo(QObject *parent)
    : QZVBaseModel(parent)
{
}

// Server key on the left, property on the right; for example a reply's "steps" lands in stepCount.
QMap<QString, QString> QZVUserRankingInfo::attributeMapDictionary() const
{
    return {
        {QStringLiteral("accountId"), QStringLiteral("userID")},
        {QStringLiteral("name"), QStringLiteral("username")},
        {QStringLiteral("headimgId"), QStringLiteral("avatarID")},
        {QStringLiteral("headImgUrl"), QStringLiteral("avatarPath")},
        {QStringLiteral("count"), QStringLiteral("rankingNumber")},
        {QStringLiteral("steps"), QStringLiteral("stepCount")},
    };
}

void QZVUserRankingInfo::setAttributes(const QVariantMap &dataDic)
{
    // A null value counts as a missing key.
    QVariantMap present;
    for (auto it = dataDic.cbegin(); it != dataDic.cend(); ++it)
        if (it.value().isValid() && !it.value().isNull())
            present.insert(it.key(), it.value());
    QZVBaseModel::setAttributes(present);
    // Runs after the base assignment, so it sees either the reply's value or the unset value left
    // by a missing key.
    attributeFix();
}

void QZVUserRankingInfo::attributeFix()
{
    m_avatarID = numberValueFix(m_avatarID);
    m_rankingNumber = numberValueFix(m_rankingNumber);
    m_stepCount = numberValueFix(m_stepCount);
}
