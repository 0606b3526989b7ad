#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

// The data server's step rankings as tests set them: accounts with a name, an avatar id, a
// picture address and their day, seven-day, month and today steps. A reply lists the board
// by the period's steps, highest first, places 1 to n, with the asking account's own object
// under the own key (none when it is not on the board). Some numbers go out as numeric
// text, as a real server may send them.
class RankingBoard
{
public:
    struct Account {
        QString account;
        QString name;
        qint64 avatarId = 6;
        QString pictureUrl;
        qint64 daySteps = 0;
        qint64 sevenDaySteps = 0;
        qint64 monthSteps = 0;
        qint64 todaySteps = 0;
    };

    static constexpr quint64 rankingCode = 103001;
    static constexpr quint64 todayRankingCode = 301013;

    void setAccounts(const QList<Account> &accounts) { m_accounts = accounts; }
    const QList<Account> &accounts() const { return m_accounts; }
    void addAccount(const Account &account) { m_accounts << account; }
    bool contains(const QString &account) const;

    // Whether the code is one of the two ranking messages.
    static bool answers(quint64 code) { return code == rankingCode || code == todayRankingCode; }
    // The reply body of a ranking message asked by `account`.
    QVariantMap replyBody(quint64 code, const QString &account) const;

    // The sample board of the peers program: a dozen users, some at 0 steps, one above
    // 500000, some with pictures at `pictureBase` + "/pictures/<n>.png".
    static QList<Account> sampleAccounts(const QString &pictureBase);
    // An account that asks and is not on the board, named `name` (its id when empty), with
    // steps derived from its id.
    static Account askingAccount(const QString &account, const QString &name);
    // The PNG of a sample picture ("<n>.png"), empty for another name.
    static QByteArray picture(const QString &fileName);

private:
    QVariantList list(const std::function<qint64(const Account &)> &steps, const QString &asker, QVariant *own) const;

    QList<Account> m_accounts;
};
