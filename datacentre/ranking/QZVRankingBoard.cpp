/*
 * Holds and fills the ranking state for one screen: a list of periods, each pairing a reply key
 * for the ranked list with a key for the account's own entry. A screen calls localDataInitialize
 * once, then accountCheck and refreshDecision on appearance; a reply body goes through applyReply.
 * applyReply checks "result", drops zero-step rows, builds the own entry with the profile's
 * present picture, and folds implausible step counts. Only a good reply touches the state. A good
 * reply marks the state obtained and stamps the time that refreshDecision measures against.
 */
#include "QZVRankingBoard.h"

#include "platform/CheckedNumber.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/profile/QZVUserInfo.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Avatar IDs for which ownObjectPictureRefresh puts the profile's own file path or its social
// account's address into the own entry.
constexpr qint64 avatarIDCustom = 10000;
constexpr qint64 avatarIDSocial = 1000;
// Modulus and offset for folding implausible step counts, e.g. 1234567 % 500000 + 500000 = 734567,
// which is always between 500000 and 999999.
constexpr qint64 foldBase = 500000;

const QString stepsKey = QStringLiteral("steps");
const QString accountIdKey = QStringLiteral("accountId");
const QString headImgUrlKey = QStringLiteral("headImgUrl");
const QString headimgIdKey = QStringLiteral("headimgId");

// Wraps one reply object in a new shared entry. The lists and the own entries point at these, so
// later fixes edit them in place.
QZVUserRankingInfoPtr rankingInfo(const QVariantMap &object)
{
    auto info = std::make_shared<QZVUserRankingInfo>();
    info->setAttributes(object);
    return info;
}

qint64 integerOf(const QVariant &value)
{
    return QZVBaseModel::numberValueFix(value).toLongLong();
}

} // namespace

// One Period per key pair, kept in the pairs' order, so period(i) belongs to the i-th pair. Every
// list and own entry starts empty.
QZVRankingBoard::QZVRankingBoard(const QList<QPair<QString, QString>> &listAndOwnKeys)
{
    for (const auto &keys : listAndOwnKeys)
        m_periods << Period{keys.first, keys.second, {}, {}};
}

// Resets first and then records the profile's account, so a later accountCheck for the same
// account returns false and keeps the state.
void QZVRankingBoard::localDataInitialize()
{
    reset();
    m_currentAccountID = QZVUserInfo::sharedUserInfo()->userID();
}

void QZVRankingBoard::cleanRankingInfo()
{
    for (Period &period : m_periods) {
        period.infos.clear();
        period.own.reset();
    }
}

void QZVRankingBoard::reset()
{
    cleanRankingInfo();
    m_didObtain = false;
    m_timeMark = 0;
}

bool QZVRankingBoard::accountCheck()
{
    const QVariant account = QZVUserInfo::sharedUserInfo()->userID();
    // Only a stored, non-null ID equal as text counts as the same account. While the stored ID is
    // null, every check resets the state and returns true.
    if (m_currentAccountID.isValid() && !m_currentAccountID.isNull() && m_currentAccountID.toString() == account.toString())
        return false;
    m_currentAccountID = account;
    reset();
    return true;
}

QZVRankingBoard::Refresh QZVRankingBoard::refreshDecision() const
{
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    if (!profile->isUserAccountEnable())
        return Refresh::LoggedOut;
    if (!m_didObtain || profile->needRefreashRanking())
        return Refresh::Request;
    // fabs makes a clock set back by more than the interval ask again too.
    return std::fabs(m_timeMark - BOTimeStampAssistor::getCurrentTime()) > refreshInterval ? Refresh::Request
                                                                                          : Refresh::Nothing;
}

bool QZVRankingBoard::isSuccessfulReply(const QVariant &body)
{
    if (body.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariant result = body.toMap().value(QStringLiteral("result"));
    switch (result.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // Any numeric zero, 0.0 included, is success, and every other number is failure.
        return result.toDouble() == 0;
    case QMetaType::QString: {
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        const QString text = result.toString();
        // Only plain digit strings pass: "000" succeeds, while "0.0", "-0", " 0" and "" fail.
        return digits.match(text).hasMatch() && text.toULongLong() == 0;
    }
    default:
        return false; // missing, null, false, a list or an object
    }
}

bool QZVRankingBoard::applyReply(const QVariant &body)
{
    if (!isSuccessfulReply(body))
        return false;
    const QVariantMap reply = body.toMap();
    // All lists are replaced first. A missing or non-list key leaves that period with an empty
    // list, not its old one.
    for (Period &period : m_periods) {
        QZVUserRankingInfoList infos;
        for (const QVariant &item : deleteZeroStepsItems(reply.value(period.listKey)))
            infos << rankingInfo(item.toMap());
        period.infos = infos;
    }
    for (Period &period : m_periods) {
        const QVariant object = reply.value(period.ownKey);
        // An own value that is not an object becomes an empty map, which has no accountId, so that
        // period's own entry is cleared.
        const QVariantMap own = object.typeId() == QMetaType::QVariantMap ? object.toMap() : QVariantMap();
        if (own.value(accountIdKey).toString().isEmpty())
            period.own.reset();
        else
            period.own = rankingInfo(ownObjectPictureRefresh(own));
    }
    // Runs only after both lists and own entries are set, because the fix copies a folded list
    // count into the own entry.
    for (const Period &period : m_periods)
        invalidRankingInfosFix(period.infos, period.own);
    m_didObtain = true;
    // Clearing the profile's flag, with the new time mark, lets refreshDecision answer Nothing
    // until refreshInterval passes.
    QZVUserInfo::sharedUserInfo()->setNeedRefreashRanking(false);
    m_timeMark = BOTimeStampAssistor::getCurrentTime();
    return true;
}

QVariantList QZVRankingBoard::deleteZeroStepsItems(const QVariant &items)
{
    QVariantList kept;
    if (items.typeId() != QMetaType::QVariantList)
        return kept;
    for (const QVariant &item : items.toList()) {
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        // Rows whose steps read as 0 are dropped, and the rest keep their reply order.
        if (integerOf(item.toMap().value(stepsKey)) != 0)
            kept << item;
    }
    return kept;
}

// Takes the object by value, so the reply map the caller holds is not changed.
QVariantMap QZVRankingBoard::ownObjectPictureRefresh(QVariantMap object)
{
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    const qint64 avatarID = integerOf(profile->avatarID());
    const QString avatarPath = profile->avatarPath().toString();
    const QString socialUrl = profile->QQOrWeiboAvatarUrl().toString();
    if (avatarID == avatarIDCustom && !avatarPath.isEmpty()) {
        if (object.value(headImgUrlKey).toString() != avatarPath)
            object.insert(headImgUrlKey, avatarPath);
    } else if (avatarID == avatarIDSocial && !socialUrl.isEmpty()) {
        if (object.value(headImgUrlKey).toString() != socialUrl)
            object.insert(headImgUrlKey, socialUrl);
    } else if (avatarID != avatarIDCustom && avatarID != avatarIDSocial) {
        object.insert(headimgIdKey, avatarID);
    }
    return object;
}

void QZVRankingBoard::invalidRankingInfosFix(const QZVUserRankingInfoList &infos, const QZVUserRankingInfoPtr &accountInfo)
{
    QZVUserRankingInfoList invalid;
    QList<qint64> folded;
    QZVUserRankingInfoPtr ownRow;
    const QString ownID = accountInfo ? accountInfo->userID().toString() : QString();
    for (const QZVUserRankingInfoPtr &info : infos) {
        const qint64 steps = integerOf(info->stepCount());
        // Counts above highestPlausibleSteps are collected with their folded values. The row
        // itself is not changed yet.
        if (steps > highestPlausibleSteps) {
            invalid << info;
            folded << steps % foldBase + foldBase;
        }
        if (accountInfo && accountInfo->userID().isValid() && info->userID().toString() == ownID)
            ownRow = info;
    }
    // The folded values are sorted largest first and handed out in list order, whichever raw count
    // made them. Example: rows of 1000100 then 600000 fold to 500100 and 600000, so the first row
    // gets 600000 and the second 500100.
    std::sort(folded.begin(), folded.end(), std::greater<qint64>());
    for (qsizetype i = 0; i < invalid.size(); ++i)
        invalid.at(i)->setStepCount(folded.at(i));
    // ownRow is read after folding, so an own entry whose row was folded takes the folded count.
    // With no matching row, the own count stays as the reply gave it.
    if (ownRow)
        accountInfo->setStepCount(ownRow->stepCount());
}
