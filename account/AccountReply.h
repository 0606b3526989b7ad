#pragma once

#include <QString>
#include <QVariant>

// What the registration screens read from an account server reply. A reply counts as read
// only when it is a JSON object whose "result" is a number or a decimal text; anything else
// confirms nothing and is handled as a refusal.
struct AccountReply
{
    bool readable = false;
    qint64 result = 0;
    QString desc;
    QString token;

    static AccountReply fromReply(const QVariant &reply);
    // The whole reply as compact JSON, for the log.
    static QString describe(const QVariant &reply);

    bool succeeded() const { return readable && result == 0; }
    // The notice of a refusal: the server's "desc" as it comes (an empty one shows nothing);
    // for an unreadable reply without "desc", "network_error".
    QString refusalNotice() const;
};
