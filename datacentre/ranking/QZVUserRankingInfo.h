#pragma once

#include "store/profile/QZVBaseModel.h"

#include <QList>
#include <QVariant>

#include <memory>

// One entry of a step ranking as the data server sends it. After setAttributes the avatar
// id, the place and the step count are always integers (0 for a missing or non-numeric
// value); the id, the nickname and the picture address stay unset when their key is missing.
class QZVUserRankingInfo : public QZVBaseModel
{
    Q_OBJECT
public:
    explicit QZVUserRankingInfo(QObject *parent = nullptr);

    QMap<QString, QString> attributeMapDictionary() const override;
    void setAttributes(const QVariantMap &dataDic) override;
    void attributeFix();

    QVariant userID() const { return m_userID; }
    Q_INVOKABLE void setUserID(const QVariant &value) { m_userID = value; }
    QVariant username() const { return m_username; }
    Q_INVOKABLE void setUsername(const QVariant &value) { m_username = value; }
    QVariant avatarID() const { return m_avatarID; }
    Q_INVOKABLE void setAvatarID(const QVariant &value) { m_avatarID = value; }
    QVariant avatarPath() const { return m_avatarPath; }
    Q_INVOKABLE void setAvatarPath(const QVariant &value) { m_avatarPath = value; }
    QVariant rankingNumber() const { return m_rankingNumber; }
    Q_INVOKABLE void setRankingNumber(const QVariant &value) { m_rankingNumber = value; }
    QVariant stepCount() const { return m_stepCount; }
    Q_INVOKABLE void setStepCount(const QVariant &value) { m_stepCount = value; }

private:
    QVariant m_userID;
    QVariant m_username;
    QVariant m_avatarID;
    QVariant m_avatarPath;
    QVariant m_rankingNumber;
    QVariant m_stepCount;
};

using QZVUserRankingInfoPtr = std::shared_ptr<QZVUserRankingInfo>;
using QZVUserRankingInfoList = QList<QZVUserRankingInfoPtr>;

// The ranking period page.
enum QZVRankingTableIndex : quint64 {
    QZVRankingTableIndexDay = 0,
    QZVRankingTableIndexWeek = 1,
    QZVRankingTableIndexMonth = 2,
};
