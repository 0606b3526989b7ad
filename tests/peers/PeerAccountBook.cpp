/*
 * Plays the account server, keeping accounts by login name, verification codes by the token handed
 * out with them, and logs of the short messages and mails it would have sent. Phone sign-up and
 * password reset take two calls: getRandCode issues a token and a six-digit code, and signUp or
 * resetPassword must quote both. refusedCode checks them, and the code is consumed on success.
 * Mail accounts skip codes, since getMail registers at once or mails a new password. login checks
 * the account kind and the lock, counts wrong passwords, and returns the account's details on
 * success.
 */
#include "PeerAccountBook.h"

#include "platform/Clock.h"
#include "store/helpers/MD5Encode.h"

#include <QRandomGenerator>
#include <QUuid>

namespace {

const QString userRegistration = QStringLiteral("userreg");
const QString passwordReset = QStringLiteral("resetpasswd");
const QString phoneKind = QStringLiteral("phone");
const QString mailKind = QStringLiteral("mail");

QVariantMap success(const QString &desc)
{
    return {{QStringLiteral("result"), 0}, {QStringLiteral("desc"), desc}};
}

QVariantMap refusal(const QString &desc)
{
    return {{QStringLiteral("result"), 1}, {QStringLiteral("desc"), desc}};
}

QString randomDigits(int count)
{
    QString digits;
    // Each digit is drawn on its own and leading zeros stay, so six digits may read 048213.
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + QRandomGenerator::global()->bounded(10));
    return digits;
}

QString randomHex()
{
    // Id128 gives the UUID as 32 hex digits with no braces or dashes.
    return QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

QVariantMap PeerAccountBook::getRandCode(const QMap<QString, QString> &form)
{
    const QString number = form.value(QStringLiteral("uid"));
    const QString type = form.value(QStringLiteral("codetype"));
    // An empty number is refused before the type is looked at.
    if (number.isEmpty())
        return refusal(QStringLiteral("手机号不能为空"));
    if (type == userRegistration && m_accounts.contains(number))
        return refusal(QStringLiteral("该手机号已注册"));
    if (type == passwordReset && !m_accounts.contains(number))
        return refusal(QStringLiteral("该手机号未注册"));
    // Only unknown types reach this check, since neither earlier check matched them.
    if (type != userRegistration && type != passwordReset)
        return refusal(QStringLiteral("验证码类型错误"));

    // A new request replaces the number's earlier code of that type.
    for (auto it = m_codesByToken.begin(); it != m_codesByToken.end();) {
        // Used and unused codes alike are dropped, so only the newest token for this number and
        // type can pass.
        if (it->number == number && it->type == type)
            it = m_codesByToken.erase(it);
        else
            ++it;
    }
    const QString token = randomHex();
    const QString code = randomDigits(6);
    m_codesByToken.insert(token, IssuedCode{number, type, code, false});
    // The message is recorded so tests can read the code back from shortMessages.
    m_shortMessages << ShortMessage{number, code, QStringLiteral("您的验证码是%1，请勿告诉他人。").arg(code)};
    QVariantMap reply = success(QStringLiteral("验证码已发送"));
    reply.insert(QStringLiteral("token"), token);
    return reply;
}

std::optional<QVariantMap> PeerAccountBook::refusedCode(const QMap<QString, QString> &form, const QString &type) const
{
    const auto issued = m_codesByToken.constFind(form.value(QStringLiteral("token")));
    // A used code is refused the same way as a missing one, so each code serves once. A code
    // issued for the other type is refused too.
    if (issued == m_codesByToken.cend() || issued->type != type || issued->used)
        return refusal(QStringLiteral("验证码已失效，请重新获取"));
    if (issued->code != form.value(QStringLiteral("randcode")))
        return refusal(QStringLiteral("验证码错误"));
    return std::nullopt;
}

QVariantMap PeerAccountBook::signUp(const QMap<QString, QString> &form)
{
    if (form.value(QStringLiteral("regtype")) != QStringLiteral("randreg"))
        return refusal(QStringLiteral("注册类型错误"));
    if (const auto refused = refusedCode(form, userRegistration))
        return *refused;
    // operator[] finds the existing entry here, because refusedCode has just confirmed it.
    IssuedCode &issued = m_codesByToken[form.value(QStringLiteral("token"))];
    // The number may have gained an account after the code was issued, for example through
    // addAccount.
    if (m_accounts.contains(issued.number))
        return refusal(QStringLiteral("该手机号已注册"));
    // The code is marked used only when sign-up goes through; a refused attempt leaves it valid.
    issued.used = true;
    addAccount(issued.number, form.value(QStringLiteral("passwd")), phoneKind);
    return success(QStringLiteral("注册成功"));
}

QVariantMap PeerAccountBook::resetPassword(const QMap<QString, QString> &form)
{
    if (const auto refused = refusedCode(form, passwordReset))
        return *refused;
    IssuedCode &issued = m_codesByToken[form.value(QStringLiteral("token"))];
    const auto account = m_accounts.find(issued.number);
    if (account == m_accounts.end())
        return refusal(QStringLiteral("用户不存在"));
    issued.used = true;
    // Resetting also clears the failure count and any lock, so the new password works at once.
    account->passwordMd5 = MD5Encode::MD5String(form.value(QStringLiteral("passwd")));
    account->failedLogins = 0;
    account->lockedUntil = 0;
    return success(QStringLiteral("密码重置成功"));
}

QVariantMap PeerAccountBook::getMail(const QMap<QString, QString> &form)
{
    const QString address = form.value(QStringLiteral("mail"));
    const QString type = form.value(QStringLiteral("codetype"));
    if (address.isEmpty())
        return refusal(QStringLiteral("邮箱不能为空"));
    if (type == userRegistration) {
        const QString password = form.value(QStringLiteral("passwd"));
        if (password.isEmpty())
            return refusal(QStringLiteral("密码不能为空"));
        if (m_accounts.contains(address))
            return refusal(QStringLiteral("邮箱已经存在"));
        // Mail registration needs no code; the account is created and welcomed in one call.
        addAccount(address, password, mailKind);
        sendMail(address, QStringLiteral("欢迎注册"), QStringLiteral("您的帐号%1已注册成功，欢迎使用。").arg(address));
        return success(QStringLiteral("注册成功"));
    }
    if (type == QStringLiteral("findpasswd")) {
        const auto account = m_accounts.find(address);
        // A phone account under the same name is refused here.
        if (account == m_accounts.end() || account->kind != mailKind)
            return refusal(QStringLiteral("邮箱未注册"));
        // The new password is mailed as typed, and only its digest is stored.
        const QString password = randomDigits(8);
        account->passwordMd5 = MD5Encode::MD5String(password);
        account->failedLogins = 0;
        account->lockedUntil = 0;
        sendMail(address, QStringLiteral("找回密码"), QStringLiteral("您的新密码是%1，请登录后修改。").arg(password));
        return success(QStringLiteral("邮件已发送"));
    }
    return refusal(QStringLiteral("验证码类型错误"));
}

QVariantMap PeerAccountBook::login(const QMap<QString, QString> &form)
{
    const auto account = m_accounts.find(form.value(QStringLiteral("uid")));
    // Any utype other than mail selects a phone account.
    const QString kind = form.value(QStringLiteral("utype")) == mailKind ? mailKind : phoneKind;
    if (account == m_accounts.end() || account->kind != kind)
        return refusal(QStringLiteral("用户不存在"));
    const double now = Clock::now();
    // While an account is locked, no password is checked and no failure is counted.
    if (account->lockedUntil > now)
        return refusal(QStringLiteral("您的帐号已被锁定，请30分钟后再试。"));
    // A lock that has run out is cleared here.
    account->lockedUntil = 0;
    // The submitted value is compared with the stored digest as it stands, so the form must carry
    // the digest.
    if (form.value(QStringLiteral("passwd")) != account->passwordMd5) {
        ++account->failedLogins;
        // With five allowed, the first wrong password leaves 4 and the fifth leaves 0. That locks
        // the account for lockSeconds and resets the count, so five more tries follow once the
        // lock ends.
        const int left = allowedWrongPasswords - account->failedLogins;
        if (left > 0)
            return refusal(QStringLiteral("密码错误，再输错%1次将会锁定帐号。").arg(left));
        account->failedLogins = 0;
        account->lockedUntil = now + lockSeconds;
        return refusal(QStringLiteral("您的帐号已被锁定，请30分钟后再试。"));
    }
    account->failedLogins = 0;
    QVariantMap reply = success(QStringLiteral("登录成功"));
    reply.insert(QStringLiteral("openid"), account->openId);
    reply.insert(QStringLiteral("nickname"), account->nickname);
    reply.insert(QStringLiteral("gender"), account->sex);
    reply.insert(QStringLiteral("fs_name"), account->loginName);
    return reply;
}

PeerAccountBook::Account &PeerAccountBook::addAccount(const QString &loginName, const QString &password,
                                                      const QString &kind)
{
    Account account;
    account.loginName = loginName;
    account.openId = randomHex().left(16);
    account.passwordMd5 = MD5Encode::MD5String(password);
    account.kind = kind;
    // An existing account under that name is replaced, together with its counters and lock.
    return m_accounts.insert(loginName, account).value();
}

std::optional<PeerAccountBook::Account> PeerAccountBook::account(const QString &loginName) const
{
    const auto found = m_accounts.constFind(loginName);
    if (found == m_accounts.cend())
        return std::nullopt;
    // The caller gets a copy, so changing it leaves the book untouched.
    return *found;
}

void PeerAccountBook::unlock(const QString &loginName)
{
    const auto found = m_accounts.find(loginName);
    // Unknown names are ignored.
    if (found == m_accounts.end())
        return;
    found->failedLogins = 0;
    found->lockedUntil = 0;
}

void PeerAccountBook::sendMail(const QString &address, const QString &subject, const QString &text)
{
    // Nothing leaves the process; mails() returns this log.
    m_mails << Mail{address, subject, text};
}
