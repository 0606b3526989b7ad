#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

// What the account server peer knows: the accounts by login name (a phone number or an
// e-mail address), the verification codes it has handed out, and the short messages and
// mails it has "sent". Each operation takes a request's form and gives the JSON reply.
class PeerAccountBook
{
public:
    struct Account {
        QString loginName;
        QString openId;
        QString passwordMd5;
        QString kind;      // "phone" or "mail"
        QString nickname;
        QString sex = QStringLiteral("男");
        int failedLogins = 0;
        double lockedUntil = 0; // seconds since 1970; 0 when not locked
    };
    struct ShortMessage {
        QString number;
        QString code;
        QString text;
    };
    struct Mail {
        QString address;
        QString subject;
        QString text;
    };

    // Wrong passwords an account takes before it is locked, and for how long.
    static constexpr int allowedWrongPasswords = 5;
    static constexpr double lockSeconds = 30 * 60;

    QVariantMap getRandCode(const QMap<QString, QString> &form);
    QVariantMap signUp(const QMap<QString, QString> &form);
    QVariantMap resetPassword(const QMap<QString, QString> &form);
    QVariantMap getMail(const QMap<QString, QString> &form);
    QVariantMap login(const QMap<QString, QString> &form);

    // Makes an account with the password as typed ("phone" or "mail").
    Account &addAccount(const QString &loginName, const QString &password, const QString &kind);
    std::optional<Account> account(const QString &loginName) const;
    void unlock(const QString &loginName);

    QList<ShortMessage> shortMessages() const { return m_shortMessages; }
    QList<Mail> mails() const { return m_mails; }

private:
    struct IssuedCode {
        QString number;
        QString type; // "userreg" or "resetpasswd"
        QString code;
        bool used = false;
    };

    // The refusal when the token stands for no unused code of that type or the code differs;
    // none when the code serves.
    std::optional<QVariantMap> refusedCode(const QMap<QString, QString> &form, const QString &type) const;
    void sendMail(const QString &address, const QString &subject, const QString &text);

    QMap<QString, Account> m_accounts;
    QMap<QString, IssuedCode> m_codesByToken;
    QList<ShortMessage> m_shortMessages;
    QList<Mail> m_mails;
};
