// The forms of the four account screens as the account server receives them, and the
// checks that stop a request before it is sent.

#include "account/RegistrationTestWorld.h"

#include "account/QZVEmailEnrollViewController.h"
#include "account/QZVEnrollViewController.h"
#include "account/QZVFindEmailPwdViewController.h"
#include "account/QZVFindPwdViewController.h"
#include "server/AMPostUrlRequest.h"
#include "store/helpers/BOAssistor.h"
#include "support/LogCapture.h"

#include <QByteArray>

namespace {

class AccountFormsTest : public RegistrationTestWorld
{
protected:
    // "devinfo" back to the text it was made from.
    static QString decodedDeviceInfo(const QString &devinfo)
    {
        // The form's "devinfo" is undone in two layers: amDeviceInfoDecode yields Base64 text,
        // which is then read back as UTF-8, giving the app-info JSON or the device id the cases
        // expect.
        return QString::fromUtf8(QByteArray::fromBase64(AMPostUrlRequest::amDeviceInfoDecode(devinfo).toLatin1()));
    }

    // The screen opened by name, its fields filled, the token set, the button tapped.
    AccountFormController *openAndFill(const QString &name, const QStringList &fields)
    {
        // The screen is filled before its token is set, and only the phone sign-up and phone reset
        // screens match a cast; the e-mail screens get no token.
        auto *screen = open<AccountFormController>(name);
        fill(screen, fields);
        // The tokens are the fixed values the "sign-up" and "reset" cases expect as their "token"
        // form value.
        if (auto *enroll = dynamic_cast<QZVEnrollViewController *>(screen))
            enroll->setEnrollToken(QStringLiteral("T-enroll"));
        if (auto *reset = dynamic_cast<QZVFindPwdViewController *>(screen))
            reset->setResetPwdToken(QStringLiteral("T-reset"));
        return screen;
    }
    static ui::Button *codeButton(AccountFormController *screen)
    {
        // The static_cast holds only for screens with a code button; it is called just for cases
        // whose codeButton is true, all on "enroll" or "find-password".
        return static_cast<PhoneCodeFormController *>(screen)->codeButton();
    }
};

TEST_F(AccountFormsTest, SixFormsCarryExactlyTheirKeysWithTheSignInOrder)
{
    // The code requests send this JSON as their device info; the sign-up and e-mail forms send the
    // device id instead.
    const QString appInfo = QStringLiteral("{\"packName\":\"%1\"}").arg(BOAssistor::appBundleID());
    const QString udid = BOAssistor::deviceUDID();
    const QString phone = QStringLiteral("13800138000");
    // Blanks at both ends and inside prove the password reaches the form as typed, neither trimmed
    // nor hashed.
    const QString typed = QStringLiteral(" pass word ");
    const struct {
        const char *what;
        QString screen;
        bool codeButton;
        QString path;
        QMap<QString, QString> form; // without "sign" and "devinfo"
        QString deviceInfo;          // the text "devinfo" encodes, or none
        QStringList signedOrder;
    } cases[] = {
        {"sign-up code", "enroll", true, "lapi/getrandcode",
         {{"uid", phone}, {"codetype", "userreg"}}, appInfo, {"uid", "codetype"}},
        {"reset code", "find-password", true, "lapi/getrandcode",
         {{"uid", phone}, {"codetype", "resetpasswd"}}, appInfo, {"uid", "codetype"}},
        {"sign-up", "enroll", false, "lapi/signup",
         {{"passwd", typed}, {"regtype", "randreg"}, {"randcode", "123456"}, {"token", "T-enroll"}}, udid,
         {"token", "passwd", "regtype", "devinfo", "randcode"}},
        {"reset", "find-password", false, "lapi/resetpass",
         {{"passwd", typed}, {"randcode", "123456"}, {"token", "T-reset"}}, QString(),
         {"token", "passwd", "randcode"}},
        {"e-mail sign-up", "email-enroll", false, "lapi/getmail",
         {{"passwd", typed}, {"mail", "a.b@c.cn"}, {"codetype", "userreg"}}, udid, {"mail", "codetype", "devinfo"}},
        {"e-mail recovery", "find-email-password", false, "lapi/getmail",
         {{"mail", "a.b@c.cn"}, {"codetype", "findpasswd"}}, udid, {"mail", "codetype", "devinfo"}},
    };
    refuseEverything();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // E-mail screens take an address and, when the form has "passwd", the password; phone
        // screens take number, code and password, and the code "123456" is what every expected
        // "randcode" holds.
        const bool mail = c.screen.contains(QStringLiteral("email"));
        const QStringList fields = mail ? (c.form.contains("passwd") ? QStringList{"a.b@c.cn", typed}
                                                                     : QStringList{"a.b@c.cn"})
                                        : QStringList{phone, "123456", typed};
        AccountFormController *screen = openAndFill(c.screen, fields);
        // The capture starts after filling, so the log check at the end sees only what the tap
        // wrote.
        LogCapture log;
        ASSERT_TRUE(tapAndWaitForReply(c.codeButton ? codeButton(screen) : screen->mainButton()));

        const AccountServerPeer::Request received = lastRequest();
        EXPECT_EQ(received.path, c.path);
        // Expected keys are the form keys plus "sign" and, when device info is expected,
        // "devinfo", sorted to match QMap order; the "reset code" case gives codetype, devinfo,
        // sign, uid.
        QStringList expectedKeys = c.form.keys();
        expectedKeys << QStringLiteral("sign");
        if (!c.deviceInfo.isEmpty())
            expectedKeys << QStringLiteral("devinfo");
        expectedKeys.sort();
        EXPECT_EQ(received.form.keys(), expectedKeys);
        // Exact equality: a trimmed or altered value fails here, naming its key.
        for (auto it = c.form.cbegin(); it != c.form.cend(); ++it)
            EXPECT_EQ(received.form.value(it.key()), it.value()) << qPrintable(it.key());
        // An empty deviceInfo means "devinfo" must be absent, which the key check has already
        // proved.
        if (!c.deviceInfo.isEmpty()) {
            EXPECT_EQ(decodedDeviceInfo(received.form.value("devinfo")), c.deviceInfo);
        }
        // The sign is recomputed from the received values in the case's signedOrder; for "sign-up"
        // that is token, passwd, regtype, devinfo, randcode, with devinfo in its encoded form.
        QVariantList signedValues;
        for (const QString &key : c.signedOrder)
            signedValues << received.form.value(key);
        EXPECT_EQ(received.form.value("sign"), AMPostUrlRequest::amSignInfoCreateWithInfos(signedValues));
        // signValid is the peer's own verdict on the sign, independent of the recomputation above.
        EXPECT_TRUE(received.signValid);
        // Only the "sign-up code" case may log the device-info line; "reset code" sends the same
        // app info but must not log it.
        EXPECT_EQ(log.contains(QStringLiteral("deviceInfoString:") + appInfo), c.screen == "enroll" && c.codeButton);
    }
}

// One typing of a screen's fields under a network state; the cases of a run are tried in order on
// one screen.
struct CheckCase {
    const char *what;
    bool network;
    QStringList fields;
    const char *noticeKey; // nullptr: the request goes out
};

class AccountChecksTest : public AccountFormsTest
{
protected:
    // Runs the cases on one screen: a refused case shows only its notice, sends nothing and
    // shows no HUD; a passing one is sent.
    void runChecks(const QString &name, bool codeButtonTapped, const QList<CheckCase> &cases)
    {
        // The screen is opened once and its button reused, so each case must give every field a
        // value; the order of cases also shows which check wins when several would fail.
        refuseEverything();
        AccountFormController *screen = open<AccountFormController>(name);
        ui::Button *button = codeButtonTapped ? codeButton(screen) : screen->mainButton();
        for (const CheckCase &c : cases) {
            SCOPED_TRACE(c.what);
            setNetwork(c.network);
            fill(screen, c.fields);
            // Counted before the tap: a refused case must leave the count unchanged, a passing one
            // raise it by exactly one.
            const qsizetype sent = accountServer.requests().size();
            if (c.noticeKey) {
                tapView(button);
                EXPECT_EQ(notice(), text(c.noticeKey));
                EXPECT_FALSE(waiting());
                // The short wait gives a request that slipped through time to reach the peer
                // before the count is compared.
                QTest::qWait(20);
                EXPECT_EQ(accountServer.requests().size(), sent);
            } else {
                ASSERT_TRUE(tapAndWaitForReply(button));
                EXPECT_EQ(accountServer.requests().size(), sent + 1);
            }
        }
    }
};

// One emoji is a surrogate pair, two UTF-16 units, so "abc" plus it is 5 units and "abcd" plus it
// is 6: the length check counts units, not characters.
const QString emoji = QStringLiteral("\U0001F600");

TEST_F(AccountChecksTest, SignUpCode)
{
    // The network check comes before the empty check; a fixed-line number with its area code
    // passes like a mobile number.
    runChecks("enroll", true,
              {{"no network before all else", false, {""}, "netword_disconnect_notice"},
               {"empty number", true, {""}, "input_account"},
               {"not a phone number", true, {"12345"}, "enter_valid_phone_number"},
               {"mobile number", true, {"13800138000"}, nullptr},
               {"fixed line with area code", true, {"021-12345678"}, nullptr}});
}

TEST_F(AccountChecksTest, ResetCode)
{
    // Here an empty number shows "phone_hint", not the sign-up screen's "input_account".
    runChecks("find-password", true,
              {{"no network", false, {"13800138000"}, "netword_disconnect_notice"},
               {"empty number", true, {""}, "phone_hint"},
               {"not a phone number", true, {"2380013800"}, "enter_valid_phone_number"},
               {"valid", true, {"13800138000"}, nullptr}});
}

TEST_F(AccountChecksTest, SignUp)
{
    // Order: network, then every field filled (an empty code beats a bad number), then the number,
    // then a password of 6 to 48 units; the code's content is never checked.
    runChecks("enroll", false,
              {{"no network", false, {"", "", ""}, "netword_disconnect_notice"},
               {"empty code before a bad number", true, {"1", "", "secret"}, "all_entries_are_required"},
               {"empty password", true, {"13800138000", "1", ""}, "all_entries_are_required"},
               {"bad number", true, {"1380013800", "1", "secret"}, "enter_valid_phone_number"},
               {"password of 5", true, {"13800138000", "x", "12345"}, "length_password"},
               {"password of 49", true, {"13800138000", "x", QString(49, 'p')}, "length_password"},
               {"emoji makes 5 units", true, {"13800138000", "x", "abc" + emoji}, "length_password"},
               {"code of any form, password of 6", true, {"13800138000", "x", "123456"}, nullptr},
               {"password of 48", true, {"13800138000", "x", QString(48, 'p')}, nullptr},
               {"emoji makes 6 units", true, {"13800138000", "x", "abcd" + emoji}, nullptr}});
}

TEST_F(AccountChecksTest, Reset)
{
    // The reset form never checks the phone field: empty or not a number, it is sent; an empty
    // code or password shows one shared notice.
    runChecks("find-password", false,
              {{"no network", false, {"", "1", "secret"}, "netword_disconnect_notice"},
               {"empty code", true, {"13800138000", "", "secret"}, "input_identifying_newpassword"},
               {"empty password", true, {"13800138000", "1", ""}, "input_identifying_newpassword"},
               {"password of 5", true, {"", "1", "12345"}, "length_password"},
               {"password of 49", true, {"", "1", QString(49, 'p')}, "length_password"},
               {"empty phone field still sent", true, {"", "1", "123456"}, nullptr},
               {"password of 48", true, {"not a number", "1", QString(48, 'p')}, nullptr}});
}

TEST_F(AccountChecksTest, MailSignUp)
{
    // Empty fields are reported before a bad address; the address allows word characters and dots
    // only, needs a dot after the at sign and rejects a trailing blank.
    runChecks("email-enroll", false,
              {{"no network", false, {"a@b.cn", "secret"}, "netword_disconnect_notice"},
               {"empty password before a bad address", true, {"not an address", ""}, "all_entries_are_required"},
               {"empty address", true, {"", "secret"}, "all_entries_are_required"},
               {"no dot after the at sign", true, {"a@bcn", "secret"}, "enter_valid_email"},
               {"a character outside words and dots", true, {"a-b@c.cn", "secret"}, "enter_valid_email"},
               {"a blank", true, {"a@b.cn ", "secret"}, "enter_valid_email"},
               {"password of 5", true, {"a@b.cn", "12345"}, "length_password"},
               {"password of 49", true, {"a@b.cn", QString(49, 'p')}, "length_password"},
               {"password of 6", true, {"a_1.x@b.c.cn", "123456"}, nullptr},
               {"password of 48", true, {"c@d.cn", QString(48, 'p')}, nullptr}});
}

TEST_F(AccountChecksTest, MailRecovery)
{
    // An empty address has its own notice; an address with no dot after the at sign is refused.
    runChecks("find-email-password", false,
              {{"no network", false, {""}, "netword_disconnect_notice"},
               {"empty address", true, {""}, "input_email_account"},
               {"no dot after the at sign", true, {"a@b"}, "enter_valid_email"},
               {"valid", true, {"a@b.cn"}, nullptr}});
}

} // namespace
