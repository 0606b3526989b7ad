// The login screen: its form and checks, the account server's replies, the profile from the
// data server or a new one, and the login sync against the file service.

#include "account/LoginTestWorld.h"

#include "account/LoginReply.h"
#include "account/QZVEmailEnrollViewController.h"
#include "account/QZVEnrollViewController.h"
#include "account/QZVFindEmailPwdViewController.h"
#include "account/QZVFindPwdViewController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Window.h"
#include "server/cloudsync/QZVFileResourceManager.h"
#include "store/helpers/BOAssistor.h"

#include <QJsonDocument>
#include <QMetaType>

namespace {

using Step = FileServicePeer::Step;

class LoginScreenTest : public LoginTestWorld
{
protected:
    // A phone account at the peer; its open id.
    QString addPhoneAccount(const QString &number = QStringLiteral("13800138000"),
                            const QString &password = QStringLiteral("secret1"))
    {
        // The account is added with the type "phone"; its open id is what the login reply carries
        // and the stored profile must end up with.
        return accountServer.accounts().addAccount(number, password, QStringLiteral("phone")).openId;
    }
    // True once the login screen has left and the navigation shows its root again.
    bool atRoot() const { return navigation->topViewController() == root; }
};

TEST_F(LoginScreenTest, FormChecksAndTheFormThePeerReceives)
{
    // 48 units is the longest accepted password; the case with one more "p" is refused.
    const QString password48(48, QLatin1Char('p'));
    struct Case {
        QString account;
        QString password;
        const char *notice;  // the notice when nothing is sent
        const char *utype;   // the type sent otherwise
    } cases[] = {
        {"13800138000", "secret1", nullptr, "pelmiro"},
        {"a.b@example.com", "secret1", nullptr, "mail"},
        {" 138 00 ", "123456", nullptr, "pelmiro"},
        {"13800138000", password48, nullptr, "pelmiro"},
        {"13800138000", "12345", "length_password", nullptr},
        {"13800138000", password48 + "p", "length_password", nullptr},
        {"", "secret1", "input_account_password", nullptr},
        {"13800138000", "", "input_account_password", nullptr},
    };
    QZVLoginViewController *screen = openLogin();
    for (const Case &c : cases) {
        // The password is traced by length only, so the 48 and 49 unit cases stay readable.
        SCOPED_TRACE(c.account.toStdString() + " / " + std::to_string(c.password.size()));
        const qsizetype before = accountServer.requests().size();
        fill(screen, {c.account, c.password});
        tapView(screen->loginButton());
        if (c.notice) {
            // Nothing goes out for a refused case, so the screen is only settled, not waited on
            // for a reply.
            settle();
            EXPECT_EQ(notice(), text(c.notice));
            EXPECT_EQ(accountServer.requests().size(), before);
            continue;
        }
        ASSERT_TRUE(waitForEnd());
        ASSERT_EQ(accountServer.requests().size(), before + 1);
        const AccountServerPeer::Request request = lastRequest();
        EXPECT_EQ(request.path, "lapi/login");
        EXPECT_TRUE(request.signValid);
        EXPECT_EQ(request.form.value("uid"), c.account) << "sent as typed";
        // The password travels as the MD5 of the typed text, not the text itself.
        EXPECT_EQ(request.form.value("passwd"), MD5Encode::MD5String(c.password));
        EXPECT_EQ(request.form.value("utype"), QString::fromLatin1(c.utype));
        EXPECT_FALSE(request.form.value("devinfo").isEmpty());
        // The peer holds no accounts in this test, so every sent case ends in its "no such user"
        // refusal.
        EXPECT_EQ(notice(), text("user_not_exist")) << "the peer has no such account";
    }
}

TEST_F(LoginScreenTest, NoNetworkSendsNothing)
{
    QZVLoginViewController *screen = openLogin();
    setNetwork(false);
    // The network state is checked before any request; the account server must see nothing at all.
    logIn(screen, QStringLiteral("13800138000"), QStringLiteral("secret1"));
    settle();
    EXPECT_EQ(notice(), text("netword_disconnect_notice"));
    EXPECT_TRUE(accountServer.requests().isEmpty());
}

TEST(LoginReplyTest, RefusalNotices)
{
    const struct {
        QString desc;
        const char *key;
    } cases[] = {
        {QStringLiteral("密码错误，再输错1次将会锁定帐号。"), "email_login_error1"},
        {QStringLiteral("密码错误，再输错2次将会锁定帐号。"), "email_login_error2"},
        {QStringLiteral("密码错误，再输错3次将会锁定帐号。"), "email_login_error3"},
        {QStringLiteral("密码错误，再输错4次将会锁定帐号。"), "email_login_error4"},
        {QStringLiteral("密码错误"), "password_error"},
        {QStringLiteral("密码错误!"), "login_fail"},
        {QStringLiteral("用户不存在"), "user_not_exist"},
        {QStringLiteral("对不起，您的帐号已被锁定，请30分钟后再试。"), "email_login_error5"},
        {QString(), "login_fail"},
        {QStringLiteral("sign error"), "login_fail"},
    };
    // Only exact texts map to their keys: the same wrong-password text with "!" appended, an empty
    // text or an unknown one all fall back to "login_fail".
    for (const auto &c : cases)
        EXPECT_EQ(LoginReply::refusalNoticeKey(c.desc), QString::fromLatin1(c.key)) << c.desc.toStdString();
}

TEST(LoginReplyTest, UserNames)
{
    const struct {
        const char *nickname;
        const char *fsName;
        QString name;
    } cases[] = {
        {"bob@example.com", "x", QStringLiteral("bob")},
        {"  Ann  ", "x", QStringLiteral("Ann")},
        {" \n ", "carl@mail.cn", QStringLiteral("carl")},
        {"", " 13800138000 ", QStringLiteral("13800138000")},
        {"", "", QStringLiteral("未命名")},
        {"@x", "", QString()},
    };
    // The nickname is trimmed and cut at its "@"; a blank nickname falls back to the second name
    // under the same rules, both empty give the default name, and "@x" with nothing else gives an
    // empty name rather than the default.
    for (const auto &c : cases)
        EXPECT_EQ(LoginReply::userName(QString::fromLatin1(c.nickname), QString::fromLatin1(c.fsName)), c.name)
            << c.nickname << " / " << c.fsName;
}

TEST_F(LoginScreenTest, ServerRefusalsShowTheirNotices)
{
    QZVLoginViewController *screen = openLogin();
    const struct {
        QVariantMap reply;
        const char *notice;
    } cases[] = {
        {{{"result", 1}, {"desc", "密码错误"}}, "password_error"},
        {{{"desc", "密码错误"}}, "password_error"},
        {{{"desc", "whatever"}}, "login_fail"},
        {{{"result", 0}, {"desc", "用户不存在"}}, "user_not_exist"}, // accepted without an account id
        {{{"result", 0}, {"openid", ""}}, "login_fail"},
        {{{"result", 0}, {"openid", 42}}, "login_fail"},
    };
    for (const auto &c : cases) {
        // The scripted reply replaces the login reply for this case, whatever accounts the peer
        // holds.
        accountServer.setReply(QStringLiteral("lapi/login"), c.reply);
        logIn(screen, QStringLiteral("13800138000"), QStringLiteral("secret1"));
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(notice(), text(c.notice)) << c.notice;
        // A refused login must never reach the data server.
        EXPECT_TRUE(dataServer.messages().isEmpty()) << "nothing more sent";
    }
}

TEST_F(LoginScreenTest, NewAccountGetsTheDefaultProfileAndEndsAtTheRoot)
{
    // The data server has no profile for this open id, so the login downloads (102001), finds none
    // and uploads a default profile (101001).
    const QString openId = addPhoneAccount();
    QZVLoginViewController *screen = openLogin();
    logIn(screen, QStringLiteral("13800138000"), QStringLiteral("secret1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !completionText().isEmpty(); }, 10000));
    EXPECT_EQ(completionText(), text("login_success"));
    EXPECT_FALSE(QZVDataCenter::defaultCenter()->cloudSynchronizeLocked());

    ASSERT_EQ(messages(102001).size(), 1);
    EXPECT_EQ(messages(102001).first().body.value("account"), openId);
    ASSERT_EQ(messages(101001).size(), 1);
    QVariantMap body = messages(101001).first().body;
    // These two depend on the device running the test, so they are left out of the comparison.
    body.remove("imsi");
    body.remove("udid");
    const QVariantMap expected{
        {"headimgId", 6}, {"headImgUrl", ""}, {"account", openId}, {"name", "13800138000"}, {"sex", 0},
        {"signature", ""}, {"birthday", 1995}, {"height", 170}, {"weight", 65}, {"weightN", 0}, {"step", 10000},
        {"favoriteSport", "1"}, {"qq", ""}, {"weibo", ""}, {"phone", ""}, {"email", ""}, {"consigneeName", ""},
        {"consigneePhone", ""}, {"consigneeLocation", ""}};
    // The upload must carry exactly these keys, no more and no fewer.
    EXPECT_EQ(QStringList(body.keys()), QStringList(expected.keys()));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // Types matter as well as text: "favoriteSport" must be the string "1", while "sex",
        // "height" and the like must not be strings.
        const bool text = it.value().metaType().id() == QMetaType::QString;
        EXPECT_EQ(body.value(it.key()).metaType().id() == QMetaType::QString, text) << it.key().toStdString();
        EXPECT_EQ(body.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    }

    // The stored profile takes the uploaded defaults, with the phone number as the name.
    EXPECT_EQ(profile()->userID().toString(), openId);
    EXPECT_EQ(profile()->username().toString(), "13800138000");
    EXPECT_EQ(profile()->userLogStyle(), QZVUserLogStyleAccount);
    EXPECT_EQ(profile()->avatarID().toLongLong(), 6);
    EXPECT_EQ(profile()->height().toLongLong(), 170);
    EXPECT_EQ(profile()->weight().toDouble(), 65.0);
    EXPECT_EQ(profile()->birthYear().toLongLong(), 1995);
    EXPECT_EQ(profile()->sportStepTarget().toLongLong(), 10000);
    EXPECT_EQ(profile()->favouriteSports().toString(), "1");
    // One RequireUpload call at the file service means the login started exactly one sync.
    EXPECT_EQ(fileService.calls(Step::RequireUpload).size(), 1) << "one login sync";

    // The screen must not leave at once nor within 0.6 s; after a further 1.1 s of simulated time
    // it has gone.
    EXPECT_FALSE(atRoot());
    advance(0.6);
    settle();
    EXPECT_FALSE(atRoot()) << "0.65 s after the success HUD";
    advance(0.1);
    advance(1.0);
    settle();
    EXPECT_TRUE(atRoot());
}

TEST_F(LoginScreenTest, DownloadedProfileIsKeptWithItsAvatarRules)
{
    const QString openId = addPhoneAccount();
    const struct {
        QVariantMap form;
        qint64 avatarID;
        QString avatarPath;
    } cases[] = {
        {{{"headimgId", 10000}, {"headImgUrl", ""}}, 6, QString()},
        {{{"headimgId", 10000}, {"headImgUrl", "http://pic/1.jpg"}}, 10000, "http://pic/1.jpg"},
        {{{"headimgId", 1000}, {"headImgUrl", "http://pic/2.jpg"}}, 1000, "http://pic/2.jpg"},
        {{{"headimgId", 3}, {"headImgUrl", "http://pic/3.jpg"}}, 3, QString()},
    };
    QZVLoginViewController *screen = openLogin();
    for (const auto &c : cases) {
        QVariantMap form = c.form;
        // A name with "@" checks the cut, and height 181 checks that downloaded values, not
        // defaults, are stored.
        form.insert("name", "dora@example.com");
        form.insert("height", 181);
        dataServer.setProfile(openId, form);
        // Cleared before each login, so the path checked afterwards comes from this case alone.
        profile()->setAvatarPath(QString());
        logIn(screen, QStringLiteral("13800138000"), QStringLiteral("secret1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !completionText().isEmpty(); }, 10000));
        EXPECT_EQ(profile()->username().toString(), "dora") << "cut at the @";
        EXPECT_EQ(profile()->height().toLongLong(), 181);
        EXPECT_EQ(profile()->avatarID().toLongLong(), c.avatarID);
        EXPECT_EQ(profile()->avatarPath().toString(), c.avatarPath);
        EXPECT_TRUE(profile()->QQOrWeiboAvatarUrl().toString().isEmpty()) << "an account login";
        // A profile that was found is only downloaded; no upload may follow.
        EXPECT_TRUE(messages(101001).isEmpty()) << "nothing uploaded";
        // Two simulated seconds let the screen leave; a fresh login screen is pushed and the
        // loop's pointer moves to it.
        advance(2.0);
        settle();
        // Back onto the screen for the next case.
        navigation->pushViewController(screen = new QZVLoginViewController, false);
        settle();
    }
}

TEST_F(LoginScreenTest, DataServerRepliesThatFail)
{
    addPhoneAccount();
    const struct {
        quint64 code;
        QVariantMap body;
    } cases[] = {
        {102001, {{"result", 1}}},                    // no "errorCode"
        {102001, {{"errorCode", 3}}},
        {102001, {{"errorCode", "zero"}}},
        {101001, {{"errorCode", 0}, {"result", 1}}},
        {101001, {{"errorCode", 2}}},
        {101001, {{"result", "none"}}},
    };
    QZVLoginViewController *screen = openLogin();
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf8(QJsonDocument::fromVariant(c.body).toJson(QJsonDocument::Compact)).toStdString());
        dataServer.setReplyBody(c.code, c.body);
        logIn(screen, QStringLiteral("13800138000"), QStringLiteral("secret1"));
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(notice(), text("login_fail"));
        EXPECT_TRUE(profile()->userID().toString().isEmpty()) << "nothing stored";
        EXPECT_TRUE(fileService.calls().isEmpty());
        // The default reply comes back, so one case's script does not leak into the next.
        dataServer.clearReplyBody(c.code);
    }

    // A 101001 reply object without the codes counts as success.
    dataServer.setReplyBody(101001, {});
    logIn(screen, QStringLiteral("13800138000"), QStringLiteral("secret1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !completionText().isEmpty(); }, 10000));
    EXPECT_EQ(profile()->userLogStyle(), QZVUserLogStyleAccount);
    EXPECT_FALSE(profile()->userID().toString().isEmpty());
}

TEST_F(LoginScreenTest, TransportFailuresEndTheRun)
{
    addPhoneAccount();
    QZVLoginViewController *screen = openLogin();
    // A hang-up of the data server ends the run with the network notice after the account server
    // has accepted the login.
    dataServer.setScriptedReply(LoopbackHttpServer::Reply::hangup());
    logIn(screen, QStringLiteral("13800138000"), QStringLiteral("secret1"));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(notice(), text("network_error"));
    // The way of login stays 0: it is set only on a download reply, which never came.
    EXPECT_EQ(profile()->userLogStyle(), 0) << "only a download reply sets the way of login";

    // Now the account server hangs up, so no open id is ever stored.
    accountServer.setScriptedReply(LoopbackHttpServer::Reply::hangup());
    logIn(screen, QStringLiteral("13800138000"), QStringLiteral("secret1"));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(notice(), text("network_error"));
    EXPECT_TRUE(profile()->userID().toString().isEmpty());
}

TEST_F(LoginScreenTest, SyncRunningLeavesTheStoredProfileAlone)
{
    const QString openId = addPhoneAccount();
    profile()->setUsername(QStringLiteral("before"));
    profile()->saveUserInfo();
    QZVLoginViewController *screen = openLogin();
    // One pass with no profile at the data server and one with a profile there; both must leave
    // the stored profile alone.
    for (bool known : {false, true}) {
        SCOPED_TRACE(known ? "downloaded" : "created");
        if (known)
            dataServer.setProfile(openId, {{"name", "server name"}, {"headimgId", 6}});
        // The lock stands for a sync already running; the login must fail rather than wait for it
        // or take it over.
        QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(true);
        logIn(screen, QStringLiteral("13800138000"), QStringLiteral("secret1"));
        // The run is over when the HUD goes away, since the login fails without a completion text.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !waiting(); }, 10000));
        EXPECT_EQ(notice(), text("login_fail"));
        QZVUserInfo stored;
        stored.readUserInfo();
        EXPECT_EQ(stored.username().toString(), "before");
        EXPECT_TRUE(stored.userID().toString().isEmpty());
        EXPECT_TRUE(fileService.calls().isEmpty());
        // The login does not release a lock it did not take; the test clears it itself after each
        // pass.
        EXPECT_TRUE(QZVDataCenter::defaultCenter()->cloudSynchronizeLocked()) << "the running sync's lock";
        QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(false);
    }
}

TEST_F(LoginScreenTest, FailedSyncLogsTheProfileOut)
{
    addPhoneAccount();
    // The upload step hangs up, so the login's sync fails after the account and data servers have
    // accepted.
    fileService.script(Step::Upload, LoopbackHttpServer::Reply::hangup());
    QZVLoginViewController *screen = openLogin();
    logIn(screen, QStringLiteral("13800138000"), QStringLiteral("secret1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fileService.calls().isEmpty(); }, 10000));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(notice(), text("login_fail"));
    // The failed sync releases its lock and logs the profile out, in memory and in storage, and
    // the screen stays.
    EXPECT_FALSE(QZVDataCenter::defaultCenter()->cloudSynchronizeLocked());
    EXPECT_TRUE(profile()->userID().toString().isEmpty()) << "logged out";
    QZVUserInfo stored;
    stored.readUserInfo();
    EXPECT_TRUE(stored.userID().toString().isEmpty());
    EXPECT_FALSE(atRoot());
}

TEST_F(LoginScreenTest, SyncEndsItsLockAfterTheScreenHasGone)
{
    addPhoneAccount();
    // Silence at RequireUpload keeps the login sync waiting, so the screen can be removed while it
    // runs.
    fileService.script(Step::RequireUpload, LoopbackHttpServer::Reply::silence());
    QPointer<QZVLoginViewController> screen = openLogin();
    logIn(screen, QStringLiteral("13800138000"), QStringLiteral("secret1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fileService.calls().isEmpty(); }, 10000));
    EXPECT_TRUE(QZVDataCenter::defaultCenter()->cloudSynchronizeLocked());

    // Becoming active again while the sync waits must keep the HUD up.
    screen->applicationDidBecomeActive();
    EXPECT_TRUE(waiting()) << "the HUD stays while the sync runs";
    navigation->popViewController(false);
    advance(1.0);
    settle();
    // The QPointer turns null only once the popped screen has been destroyed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }, 10000));

    // The sync ends with a failure (the silent service's time-out comes at once).
    fileService.script(Step::RequireUpload, std::nullopt);
    // The delegate's completion is called directly with a failure; with the screen gone it must
    // still release the lock and log the profile out.
    QZVFileResourceManager::defaultManager()->loginDelegate()->loginCloudSynchronizeEventComplete(false);
    EXPECT_FALSE(QZVDataCenter::defaultCenter()->cloudSynchronizeLocked());
    EXPECT_TRUE(profile()->userID().toString().isEmpty()) << "logged out";
}

TEST_F(LoginScreenTest, RegistrationSheetsPushTheirScreens)
{
    QZVLoginViewController *screen = openLogin();
    const struct {
        bool findPassword;
        const char *choice;
        const QMetaObject *pushed;
    } cases[] = {
        {false, "phone_number_register", &QZVEnrollViewController::staticMetaObject},
        {false, "email_register", &QZVEmailEnrollViewController::staticMetaObject},
        {true, "phone_user", &QZVFindPwdViewController::staticMetaObject},
        {true, "email_user", &QZVFindEmailPwdViewController::staticMetaObject},
        {true, "alert_btn_no_install", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.choice);
        tapView(c.findPassword ? screen->findPasswordButton() : screen->registerButton());
        settle();
        ASSERT_EQ(ui::ActionSheet::visibleActionSheets().size(), 1);
        ui::ActionSheet *sheet = ui::ActionSheet::visibleActionSheets().first();
        qint64 index = -1;
        // The index of the button whose title matches the choice's text; with several matches the
        // last one wins.
        for (qint64 i = 0; i < sheet->numberOfButtons(); ++i)
            if (sheet->buttonTitleAtIndex(i) == text(c.choice))
                index = i;
        ASSERT_GE(index, 0);
        sheet->clickButtonAtIndex(index);
        advance(1.0);
        settle();
        ui::ViewController *top = navigation->topViewController();
        // The "alert_btn_no_install" choice pushes nothing and leaves the login screen on top.
        if (!c.pushed) {
            EXPECT_EQ(top, screen);
            continue;
        }
        EXPECT_EQ(top->metaObject(), c.pushed);
        auto *enroll = qobject_cast<QZVEnrollViewController *>(top);
        // Only the phone sign-up screen must have the login screen as its delegate; for the others
        // both sides are null.
        EXPECT_EQ(enroll ? enroll->delegate() : nullptr, enroll ? static_cast<QZVEnrollViewControllerDelegate *>(screen) : nullptr);
        navigation->popViewController(false);
        advance(1.0);
        settle();
    }
}

TEST_F(LoginScreenTest, PhoneSignUpLogsInOnReturn)
{
    addPhoneAccount(QStringLiteral("13900139000"), QStringLiteral("fresh12"));
    QZVLoginViewController *screen = openLogin();
    auto *enroll = new QZVEnrollViewController;
    enroll->setDelegate(screen);
    navigation->pushViewController(enroll, false);
    settle();
    fill(enroll, {QStringLiteral("13900139000"), QStringLiteral("123456"), QStringLiteral("fresh12")});
    // Passing the sign-up back marks the login screen, which logs in with the new number once it
    // is shown again.
    enroll->passBackInfos();
    EXPECT_TRUE(screen->isEnrollSucceed());
    navigation->popViewController(false);
    advance(1.0);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !completionText().isEmpty(); }, 10000));
    // The flag is cleared once that login has run, so a later return does not log in again.
    EXPECT_FALSE(screen->isEnrollSucceed());
    EXPECT_EQ(lastRequest().form.value("uid"), "13900139000");
    EXPECT_EQ(profile()->userLogStyle(), QZVUserLogStyleAccount);
}

TEST_F(LoginScreenTest, ReturnKeysMoveOnWithoutSending)
{
    QZVLoginViewController *screen = openLogin();
    fill(screen, {QStringLiteral("13800138000"), QStringLiteral("secret1")});
    screen->field(0)->becomeFirstResponder();
    // Return in the account field moves the focus to the password field; Return there only drops
    // the focus.
    QTest::keyClick(screen->field(0)->lineEdit(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(screen->field(1)->isFirstResponder());
    QTest::keyClick(screen->field(1)->lineEdit(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(screen->field(1)->isFirstResponder());
    EXPECT_TRUE(accountServer.requests().isEmpty());
}

TEST_F(LoginScreenTest, LayoutAtTwoWidths)
{
    const QSizeF screenSize = ui::Window::screenBounds().size();
    // At 320 the account field is 256 wide (320 - 56 - 8); at 375 it is 311.
    for (double width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        ui::Window::setScreenSize(QSizeF(width, 667));
        QZVLoginViewController *screen = openLogin();
        EXPECT_EQ(screen->titleText(), text("login_title"));
        const QRectF account = screen->field(0)->frame();
        EXPECT_EQ(account, QRectF(8, 0, width - 56 - 8, 30));
        // Field height 30, then 2 + 0.5 + 16 of spacing: the password field starts at 48.5.
        EXPECT_EQ(screen->field(1)->frame().top(), 30 + 2 + 0.5 + 16);
        EXPECT_TRUE(screen->field(1)->secureTextEntry());
        EXPECT_TRUE(screen->field(0)->leftView() && !screen->field(0)->leftView()->hidden());
        EXPECT_EQ(screen->findPasswordButton()->frame().right(), width - 56);
        const QRectF login = screen->loginButton()->frame();
        EXPECT_EQ(login.size(), QSizeF(280, 40));
        EXPECT_DOUBLE_EQ(login.center().x(), width / 2);
        const QRectF qq = screen->qqButton()->frame();
        const QRectF weibo = screen->sinaWeiboButton()->frame();
        // The two login buttons share the leftover width: two fifths before the first, the same
        // after the second, the rest between them.
        EXPECT_DOUBLE_EQ(qq.left(), (width - qq.width() - weibo.width()) * 2 / 5);
        EXPECT_DOUBLE_EQ(weibo.right(), width - qq.left());
        EXPECT_EQ(qq.top(), weibo.top());
        // The base view ends 20 below the bottom of the login buttons.
        EXPECT_EQ(screen->baseViewBaseHeight(), qq.bottom() + 20);
    }
    // The screen size is put back so later tests lay out at the size they expect.
    ui::Window::setScreenSize(screenSize);
}

} // namespace
