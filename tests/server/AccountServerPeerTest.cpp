// The account server peer's accounts: codes, sign-ups, resets, mails and logins with their
// lock, and that scripted replies still win.

#include "server/ServerTestWorld.h"

#include "server/AMPostUrlRequest.h"
#include "platform/Clock.h"
#include "store/helpers/MD5Encode.h"

#include <QSignalSpy>

namespace {

using Form = QMap<QString, QString>;

// Fixture whose helpers reach the account book through accountServer.accounts() by reference, so
// every change a helper makes stays in the book for the rest of the test.
class AccountServerPeerTest : public ServerTestWorld
{
protected:
    PeerAccountBook &book() { return accountServer.accounts(); }
    static int result(const QVariantMap &reply) { return reply.value("result").toInt(); }
    // Hashes the plain password with MD5Encode::MD5String before sending it as passwd, so callers
    // pass plain text. The type defaults to "pelmiro", which does not match an account added as
    // "mail".
    QVariantMap login(const QString &name, const QString &password, const QString &type = "pelmiro")
    {
        return book().login({{"uid", name}, {"utype", type}, {"passwd", MD5Encode::MD5String(password)}});
    }
    // Asks for a code; returns the token.
    QString codeFor(const QString &number, const QString &type)
    {
        const QVariantMap reply = book().getRandCode({{"uid", number}, {"codetype", type}});
        // A refusal is only recorded, with the reply's desc as the message, and the test goes on
        // with whatever token the reply carried.
        EXPECT_EQ(result(reply), 0) << qPrintable(reply.value("desc").toString());
        return reply.value("token").toString();
    }
    // Reads the code from the newest short message in the outbox; constLast needs a non-empty
    // list, so call this only after a granted code request.
    QString lastCode() const { return accountServer.accounts().shortMessages().constLast().code; }
};

// Each case builds its own PeerAccountBook, so no account or outbox from the fixture or an earlier
// case leaks in. userreg is granted only for a number without an account, resetpasswd only for one
// with an account, and any other type is refused.
TEST_F(AccountServerPeerTest, CodeTypesFollowWhetherTheNumberHasAnAccount)
{
    const struct {
        const char *what;
        bool account;
        QString type;
        bool granted;
    } cases[] = {
        {"sign-up of a new number", false, "userreg", true},
        {"sign-up of a known number", true, "userreg", false},
        {"reset of a known number", true, "resetpasswd", true},
        {"reset of a new number", false, "resetpasswd", false},
        {"unknown type", false, "other", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PeerAccountBook fresh;
        if (c.account)
            fresh.addAccount("13800138000", "secret", "phone");
        const QVariantMap reply = fresh.getRandCode({{"uid", "13800138000"}, {"codetype", c.type}});
        // Result 0 means granted; a refusal still carries a non-empty desc but sends no short
        // message.
        EXPECT_EQ(reply.value("result").toInt() == 0, c.granted);
        EXPECT_FALSE(reply.value("desc").toString().isEmpty());
        EXPECT_EQ(fresh.shortMessages().size(), c.granted ? 1 : 0);
        if (c.granted) {
            // A granted reply carries a 32-character token, and the six-digit code appears inside
            // the message text.
            EXPECT_EQ(reply.value("token").toString().size(), 32);
            EXPECT_EQ(fresh.shortMessages().constFirst().number, "13800138000");
            EXPECT_TRUE(QRegularExpression("^\\d{6}$").match(fresh.shortMessages().constFirst().code).hasMatch());
            EXPECT_TRUE(fresh.shortMessages().constFirst().text.contains(fresh.shortMessages().constFirst().code));
        }
    }
}

TEST_F(AccountServerPeerTest, CodeServesOnceAndANewRequestReplacesTheOld)
{
    const QString oldToken = codeFor("13800138000", "userreg");
    const QString oldCode = lastCode();
    // A second request for the same number replaces the first token and code.
    const QString token = codeFor("13800138000", "userreg");
    const QString code = lastCode();
    EXPECT_NE(result(book().signUp({{"token", oldToken}, {"randcode", oldCode}, {"passwd", "p1"}, {"regtype", "randreg"}})), 0)
        << "replaced";
    // Picks a code that surely differs from the real one: if the code is "000000" the guess is
    // "111111", otherwise "000000".
    const QString wrong = code == "000000" ? "111111" : "000000";
    EXPECT_NE(result(book().signUp({{"token", token}, {"randcode", wrong}, {"passwd", "p1"}, {"regtype", "randreg"}})), 0);
    EXPECT_FALSE(book().account("13800138000"));
    // The space in "p 1" is kept, so the stored hash is of exactly that string, and the account
    // created is of kind phone.
    EXPECT_EQ(result(book().signUp({{"token", token}, {"randcode", code}, {"passwd", "p 1"}, {"regtype", "randreg"}})), 0);
    ASSERT_TRUE(book().account("13800138000"));
    EXPECT_EQ(book().account("13800138000")->passwordMd5, MD5Encode::MD5String("p 1")) << "the password as typed";
    EXPECT_EQ(book().account("13800138000")->kind, "phone");

    EXPECT_NE(result(book().resetPassword({{"token", token}, {"randcode", code}, {"passwd", "p2"}})), 0)
        << "a sign-up code neither serves twice nor for a reset";
    // A reset needs its own resetpasswd code, which is now granted because the account exists.
    const QString resetToken = codeFor("13800138000", "resetpasswd");
    EXPECT_EQ(result(book().resetPassword({{"token", resetToken}, {"randcode", lastCode()}, {"passwd", "p2"}})), 0);
    EXPECT_EQ(result(login("13800138000", "p2")), 0);
}

TEST_F(AccountServerPeerTest, WrongPasswordsCountDownToALockThatTimeOrATestLifts)
{
    book().addAccount("13800138000", "secret", "phone");
    // Each of the first four wrong passwords gets a desc counting down the tries left, 4, 3, 2 and
    // then 1.
    for (int left = 4; left >= 1; --left)
        EXPECT_EQ(login("13800138000", "wrong").value("desc").toString(),
                  QStringLiteral("密码错误，再输错%1次将会锁定帐号。").arg(left));
    // The fifth wrong password locks the account.
    const QString locked = login("13800138000", "wrong").value("desc").toString();
    EXPECT_TRUE(locked.startsWith(QStringLiteral("您的帐号已被锁定"))) << qPrintable(locked);
    // While the account is locked, the right password gets the same locked desc.
    EXPECT_EQ(login("13800138000", "secret").value("desc").toString(), locked) << "even the right password";

    // Moves the test clock one second past lockSeconds, which lifts the lock without an unlock
    // call.
    advance(PeerAccountBook::lockSeconds + 1);
    const QVariantMap success = login("13800138000", "secret");
    EXPECT_EQ(result(success), 0);
    // A successful reply carries the stored openId, an empty nickname and the uid as fs_name.
    EXPECT_EQ(success.value("openid").toString(), book().account("13800138000")->openId);
    EXPECT_EQ(success.value("nickname").toString(), "");
    EXPECT_EQ(success.value("gender").toString(), QStringLiteral("男"));
    EXPECT_EQ(success.value("fs_name").toString(), "13800138000");

    // One wrong try followed by the right password: the next wrong try shows 4 tries left again.
    login("13800138000", "wrong");
    EXPECT_EQ(result(login("13800138000", "secret")), 0);
    EXPECT_EQ(login("13800138000", "wrong").value("desc").toString(), QStringLiteral("密码错误，再输错4次将会锁定帐号。"))
        << "a right password resets the count";
    // That try (count 1) plus four more makes five, so the account is locked. unlock then lifts
    // the lock before any time has passed.
    for (int i = 0; i < 4; ++i)
        login("13800138000", "wrong");
    book().unlock("13800138000");
    EXPECT_EQ(result(login("13800138000", "secret")), 0);
}

// A name of another kind gets the same unknown-user desc as a name that does not exist.
TEST_F(AccountServerPeerTest, LoginKnowsTheKindAndUnknownNames)
{
    book().addAccount("a@b.cn", "secret", "mail");
    EXPECT_EQ(login("nobody@b.cn", "secret", "mail").value("desc").toString(), QStringLiteral("用户不存在"));
    EXPECT_EQ(login("a@b.cn", "secret", "pelmiro").value("desc").toString(), QStringLiteral("用户不存在"));
    EXPECT_EQ(result(login("a@b.cn", "secret", "mail")), 0);
}

TEST_F(AccountServerPeerTest, MailSignUpAndRecovery)
{
    // userreg by mail creates the account with the given password. A second userreg for the same
    // address is refused, and findpasswd for an unknown address is refused and sends no mail, so
    // only one mail is sent.
    EXPECT_EQ(result(book().getMail({{"mail", "a@b.cn"}, {"codetype", "userreg"}, {"passwd", "secret"}})), 0);
    EXPECT_EQ(book().getMail({{"mail", "a@b.cn"}, {"codetype", "userreg"}, {"passwd", "x"}}).value("desc").toString(),
              QStringLiteral("邮箱已经存在"));
    EXPECT_NE(result(book().getMail({{"mail", "c@d.cn"}, {"codetype", "findpasswd"}})), 0);
    ASSERT_EQ(book().mails().size(), 1);
    EXPECT_EQ(book().mails().constFirst().address, "a@b.cn");

    EXPECT_EQ(result(book().getMail({{"mail", "a@b.cn"}, {"codetype", "findpasswd"}})), 0);
    ASSERT_EQ(book().mails().size(), 2);
    // findpasswd for a known address sends a second mail and replaces the password, so "secret" no
    // longer logs in.
    EXPECT_NE(result(login("a@b.cn", "secret", "mail")), 0) << "the password was replaced";
}

TEST_F(AccountServerPeerTest, OverHttpScriptedRepliesWinAndOutboxesAreAnnounced)
{
    QSignalSpy messages(&accountServer, &AccountServerPeer::shortMessageSent);
    QSignalSpy mails(&accountServer, &AccountServerPeer::mailSent);
    // Signs the values of the fields listed by signedFields for the path, in that order, and waits
    // until either callback sets done. After an error, answer stays invalid and the caller sees an
    // empty map.
    const auto post = [&](const QString &path, QVariantMap form) {
        QVariantList signedValues;
        for (const QString &field : AccountServerPeer::signedFields(path))
            signedValues << form.value(field);
        form.insert("sign", AMPostUrlRequest::amSignInfoCreateWithInfos(signedValues));
        QVariant answer;
        bool done = false;
        // The comma operator runs both assignments in the one lambda.
        AMPostUrlRequest::amRequestWithUrl(path, form, [&](const QVariant &reply) { answer = reply, done = true; },
                                           [&](const QString &, const NetworkRequestError &) { done = true; });
        EXPECT_TRUE(waitFor([&] { return done; }));
        return answer.toMap();
    };
    EXPECT_EQ(result(post("lapi/getrandcode", {{"uid", "13800138000"}, {"codetype", "userreg"}})), 0);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(result(post("lapi/getmail", {{"mail", "a@b.cn"}, {"codetype", "userreg"}, {"passwd", "p"}})), 0);
    EXPECT_EQ(mails.size(), 1);

    // A scripted reply takes over the path: the desc comes back, no second short message is sent,
    // yet the request is still logged, making three in requests().
    accountServer.setReply("lapi/getrandcode", {{"result", 9}, {"desc", "scripted"}});
    EXPECT_EQ(post("lapi/getrandcode", {{"uid", "13900139000"}, {"codetype", "userreg"}}).value("desc"), "scripted");
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(accountServer.requests().size(), 3);
}

} // namespace
