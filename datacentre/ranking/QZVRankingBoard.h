#pragma once

#include "QZVUserRankingInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The ranking state of one ranking screen and the rules that fill it from the data server's
// reply: one period per pair of reply keys (its list and the account's own entry), whether a
// reply was applied and when, and the account the state belongs to. Each screen keeps its own.
class QZVRankingBoard
{
public:
    struct Period {
        QString listKey;
        QString ownKey;
        QZVUserRankingInfoList infos;
        QZVUserRankingInfoPtr own;
    };

    // What an appearance asks for.
    enum class Refresh { LoggedOut, Request, Nothing };

    // Seconds after the last applied reply when an appearance asks again.
    static constexpr double refreshInterval = 600;
    // A step count above this is not believed.
    static constexpr qint64 highestPlausibleSteps = 499999;

    QZVRankingBoard(const QList<QPair<QString, QString>> &listAndOwnKeys);

    const Period &period(qsizetype index) const { return m_periods.at(index); }
    qsizetype periodCount() const { return m_periods.size(); }
    bool didObtain() const { return m_didObtain; }
    double timeMark() const { return m_timeMark; }
    QVariant currentAccountID() const { return m_currentAccountID; }

    // The state of a screen that just loaded: empty, for the profile's account.
    void localDataInitialize();
    // Sets every list and own entry to none.
    void cleanRankingInfo();
    // Empty and not obtained.
    void reset();
    // True (after emptying the state) when the profile's account is not the state's.
    bool accountCheck();
    Refresh refreshDecision() const;
    // Applies a reply body: false, with nothing changed, when it is not a good reply.
    bool applyReply(const QVariant &body);

    // "result" the number 0, or a text of digits only worth 0.
    static bool isSuccessfulReply(const QVariant &body);
    // The entry objects whose "steps" are not 0, in order; an empty list for a value that is
    // not a list. Elements that are not objects are left out.
    static QVariantList deleteZeroStepsItems(const QVariant &items);
    // The reply's own object with the profile's present picture in it.
    static QVariantMap ownObjectPictureRefresh(QVariantMap object);
    // Folds counts of 500000 and more back below 1000000, the largest first in list order,
    // and gives the own entry the count of its row in the list.
    static void invalidRankingInfosFix(const QZVUserRankingInfoList &infos, const QZVUserRankingInfoPtr &accountInfo);

private:
    QList<Period> m_periods;
    bool m_didObtain = false;
    double m_timeMark = 0;
    QVariant m_currentAccountID;
};
