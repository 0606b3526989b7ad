/*
 * Builds the reply bodies of the simulated step-ranking messages from the board's accounts, and
 * draws the sample avatar pictures. replyBody picks the periods for the message code and calls
 * list once per period, passing a lambda that reads that period's step field. list sorts a copy of
 * the accounts, turns each one into a map entry, and hands back the asker's own entry through a
 * pointer. The static helpers build the sample board, an asker who is not on the board with steps
 * fixed by its id, and the PNG served for a sample picture name.
 */
#include "RankingBoard.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

// Linear search by account id; an empty board gives false.
bool RankingBoard::contains(const QString &account) const
{
    return std::any_of(m_accounts.cbegin(), m_accounts.cend(), [&](const Account &a) { return a.account == account; });
}

QVariantList RankingBoard::list(const std::function<qint64(const Account &)> &steps, const QString &asker, QVariant *own) const
{
    // Sorting a copy leaves m_accounts in the order the tests set, so every period sorts from the
    // same start.
    QList<Account> sorted = m_accounts;
    // Highest steps come first. stable_sort keeps board order among equal step counts, so tied
    // accounts still get distinct places in that order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Account &a, const Account &b) { return steps(a) > steps(b); });
    QVariantList entries;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const Account &account = sorted.at(i);
        // The place follows position alone: two accounts tied at 0 steps still get, for example,
        // places 11 and 12.
        const qint64 place = i + 1;
        // Every other entry carries its numbers as text.
        const bool asText = i % 2 == 1;
        // Entries at odd indices (places 2, 4, 6 and so on) send the avatar id, place and steps as
        // decimal strings; the other entries send them as numbers.
        const QVariantMap entry{
            {QStringLiteral("accountId"), account.account},
            {QStringLiteral("name"), account.name},
            {QStringLiteral("headimgId"), asText ? QVariant(QString::number(account.avatarId)) : QVariant(account.avatarId)},
            {QStringLiteral("headImgUrl"), account.pictureUrl},
            {QStringLiteral("count"), asText ? QVariant(QString::number(place)) : QVariant(place)},
            {QStringLiteral("steps"), asText ? QVariant(QString::number(steps(account))) : QVariant(steps(account))},
        };
        entries << entry;
        // The asker's object is the same entry as the one on the list, so its number types follow
        // its index. own stays invalid when no account matches.
        if (account.account == asker)
            *own = entry;
    }
    return entries;
}

QVariantMap RankingBoard::replyBody(quint64 code, const QString &account) const
{
    QVariantMap body{{QStringLiteral("result"), 0}};
    struct Period {
        const char *listKey;
        const char *ownKey;
        qint64 Account::*steps;
    };
    // Each period pairs its list key and own-object key with a pointer to the Account field that
    // holds that period's steps.
    static const Period ranking[] = {{"highestStepList", "accountHighestData", &Account::daySteps},
                                     {"sevenDaysStepList", "accountSevenData", &Account::sevenDaySteps},
                                     {"monthStepList", "accountMonthData", &Account::monthSteps}};
    static const Period today[] = {{"todayStepList", "accountTodayStep", &Account::todaySteps}};
    // Any code other than todayRankingCode gets the three-period reply, whether or not it is
    // rankingCode; answers() is the check that a code is a ranking message at all.
    const bool isToday = code == todayRankingCode;
    const Period *periods = isToday ? today : ranking;
    // The loop count must match the chosen table: one period for today, three otherwise.
    for (int i = 0; i < (isToday ? 1 : 3); ++i) {
        const Period &period = periods[i];
        QVariant own;
        // Each list key is present even for an empty board; the own key is added only when the
        // asker is on the board.
        body.insert(QString::fromLatin1(period.listKey),
                    list([&period](const Account &a) { return a.*(period.steps); }, account, &own));
        if (own.isValid())
            body.insert(QString::fromLatin1(period.ownKey), own);
    }
    return body;
}

QList<RankingBoard::Account> RankingBoard::sampleAccounts(const QString &pictureBase)
{
    // Builds "<pictureBase>/pictures/<n>.png". For a base "B", picture(2) is "B/pictures/2.png", a
    // file name that picture() answers.
    const auto picture = [&pictureBase](int n) { return QStringLiteral("%1/pictures/%2.png").arg(pictureBase).arg(n); };
    // Fields in declaration order: id, name, avatar id, picture address, day, seven-day, month and
    // today steps. Only three accounts have a picture address.
    return {
        {QStringLiteral("20001"), QStringLiteral("Chen Jie"), 203, QString(), 23410, 98120, 402331, 12877},
        {QStringLiteral("20002"), QStringLiteral("Wang Fang"), 10000, picture(1), 19877, 110450, 388102, 9021},
        {QStringLiteral("20003"), QStringLiteral("Li Wei"), 104, QString(), 17302, 87654, 350998, 15032},
        {QStringLiteral("20004"), QStringLiteral("Zhao Min"), 1000, picture(2), 15640, 76003, 298876, 7350},
        {QStringLiteral("20005"), QStringLiteral("Liu Yang the long-distance walker of Hangzhou"), 305, QString(), 14011,
         70123, 265432, 6800},
        {QStringLiteral("20006"), QStringLiteral("Sun Lei"), 10000, picture(3), 1203400, 1450000, 1900000, 600123},
        {QStringLiteral("20007"), QStringLiteral("Zhou Ting"), 2, QString(), 12056, 64210, 230117, 5021},
        {QStringLiteral("20008"), QStringLiteral("Wu Hao"), 10000, QString(), 9870, 50007, 199003, 4410},
        {QStringLiteral("20009"), QStringLiteral("Xu Na"), 207, QString(), 8021, 41002, 150432, 3300},
        {QStringLiteral("20010"), QStringLiteral("Ma Jun"), 4, QString(), 0, 12034, 80012, 0},
        {QStringLiteral("20011"), QStringLiteral("Hu Yan"), 110, QString(), 0, 0, 20980, 0},
        {QStringLiteral("20012"), QStringLiteral("Guo Qiang"), 6, QString(), 5012, 30440, 120300, 2200},
    };
}

RankingBoard::Account RankingBoard::askingAccount(const QString &account, const QString &name)
{
    // Steps that stay the same for an id: its digits mixed into a number.
    quint64 seed = 0;
    // For the id "1": seed is 49, so day steps are 49 + 3000 = 3049, seven-day 3049·5 + 49 =
    // 15294, month 15294·4 + 49 = 61225 and today 3049/2 + 100 = 1624. For long ids the unsigned
    // seed wraps modulo 2^64.
    for (QChar c : account)
        seed = seed * 31 + c.unicode();
    Account asker;
    asker.account = account;
    asker.name = name.isEmpty() ? account : name;
    // Day steps fall in 3000..17999. Each longer period builds on the shorter one, so seven-day
    // exceeds day and month exceeds seven-day.
    asker.daySteps = qint64(seed % 15000) + 3000;
    asker.sevenDaySteps = asker.daySteps * 5 + qint64(seed % 977);
    asker.monthSteps = asker.sevenDaySteps * 4 + qint64(seed % 3001);
    asker.todaySteps = asker.daySteps / 2 + 100;
    return asker;
}

QByteArray RankingBoard::picture(const QString &fileName)
{
    // Only a single nonzero digit matches, "1.png" to "9.png"; "0.png", "10.png" or a path give an
    // empty array.
    static const QRegularExpression pattern(QStringLiteral("^([1-9])\\.png$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return {};
    const int n = match.captured(1).toInt();
    QImage image(96, 96, QImage::Format_ARGB32);
    // The hue steps by 67 degrees per number and wraps at 360: 1 gives 67, and 6 gives 402 % 360 =
    // 42.
    image.fill(QColor::fromHsv((n * 67) % 360, 120, 230));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(30, 18, 36, 36));
    // The body ellipse runs from y 60 to 120, past the 96-pixel bottom edge, so only its upper
    // part lands in the image.
    painter.drawEllipse(QRectF(14, 60, 68, 60));
    // Painting ends before the save, so the saved image holds both shapes.
    painter.end();
    QByteArray png;
    // The buffer writes into png, which save fills before it is returned.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
