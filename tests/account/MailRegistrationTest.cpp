// The e-mail sign-up and recovery screens: replies, the success alert and its dismissal,
// and sign-ups and recoveries against the account server peer.

#include "account/RegistrationTestWorld.h"

#include "account/QZVEmailEnrollViewController.h"
#include "account/QZVFindEmailPwdViewController.h"
#include "platform/ui/AlertView.h"
#include "shell/hud/BOHUDManager.h"
#include "support/LogCapture.h"

namespace {

// Fixture for the e-mail screens: it adds a lookup of the shown alert and a check for which screen
// is on top of the navigation stack.
class MailRegistrationTest : public RegistrationTestWorld
{
protected:
    // Returns the last entry of visibleAlertViews(), or nullptr when no alert is shown, so tests
    // can assert "no alert" by comparing with nullptr.
    static ui::AlertView *alert()
    {
        const QList<ui::AlertView *> alerts = ui::AlertView::visibleAlertViews();
        return alerts.isEmpty() ? nullptr : alerts.constLast();
    }
    // A screen that has been popped is no longer the top controller, so tests use this to tell
    // whether the screen closed.
    bool onTop(ui::ViewController *screen) const { return navigation->topViewController() == screen; }
};

// Checks the layout of both forms against fixed numbers. The recovery form has a single field, so
// field(1) is null, and its base height is 185 against 220 for the sign-up form.
TEST_F(MailRegistrationTest, FormsLaidAsSpecified)
{
    auto *enroll = open<QZVEmailEnrollViewController>("email-enroll");
    EXPECT_EQ(enroll->titleText(), text("email_register_title"));
    EXPECT_EQ(enroll->touchArea()->frame(), QRectF(24, 10, 272, 110));
    EXPECT_EQ(enroll->field(0)->placeholder(), text("email_hint"));
    EXPECT_EQ(enroll->field(1)->frame().bottom(), 106);
    EXPECT_TRUE(enroll->field(1)->secureTextEntry());
    EXPECT_EQ(enroll->field(0)->returnKeyType(), ui::ReturnKeyType::Next);
    EXPECT_EQ(enroll->field(1)->returnKeyType(), ui::ReturnKeyType::Done);
    EXPECT_EQ(enroll->mainButton()->frame(), QRectF(20, 160, 280, 40));
    EXPECT_EQ(enroll->baseViewBaseHeight(), 220);
    EXPECT_EQ(enroll->delegate(), nullptr);

    auto *recovery = open<QZVFindEmailPwdViewController>("find-email-password");
    EXPECT_EQ(recovery->titleText(), text("retrieve_password"));
    EXPECT_EQ(recovery->field(0)->frame(), QRectF(6, 23, 266, 30));
    EXPECT_EQ(recovery->field(0)->textColor(), QColor(Qt::black));
    EXPECT_EQ(recovery->field(0)->returnKeyType(), ui::ReturnKeyType::Next);
    EXPECT_EQ(recovery->field(1), nullptr);
    EXPECT_EQ(recovery->mainButton()->frame(), QRectF(20, 105, 280, 40));
    EXPECT_EQ(recovery->baseViewBaseHeight(), 185);
}

// One server reply together with the outcome expected on each screen. The two notice fields can
// differ because the two screens read the same refusal differently.
struct MailReplyCase {
    const char *what;
    std::optional<QVariantMap> reply;
    QByteArray rawBody;          // served as "application/json" when there is no reply
    bool succeeds;
    QString signUpNotice;        // after a refused sign-up ("": nothing new)
    QString recoveryNotice;      // after a refused recovery
};

// Runs every case on both screens. The sign-up screen turns the exact desc "邮箱已经存在" into the
// localized "already exists" text, while the recovery screen shows the desc as it is. A trailing
// blank stops that match, and a reply that has neither result nor desc falls back to
// network_error.
TEST_F(MailRegistrationTest, RepliesOfBothScreens)
{
    const QString networkError = text("network_error");
    const QString alreadyThere = text("email_account_already_exist");
    const MailReplyCase cases[] = {
        {"success", QVariantMap{{"result", 0}, {"desc", "ok"}}, {}, true, {}, {}},
        {"success as text", QVariantMap{{"result", " 0 "}}, {}, true, {}, {}},
        {"address taken", QVariantMap{{"result", 1}, {"desc", "邮箱已经存在"}}, {}, false, alreadyThere, "邮箱已经存在"},
        {"taken with a blank", QVariantMap{{"result", 1}, {"desc", "邮箱已经存在 "}}, {}, false, "邮箱已经存在 ",
         "邮箱已经存在 "},
        {"other refusal", QVariantMap{{"result", 5}, {"desc", "busy"}}, {}, false, "busy", "busy"},
        {"refusal without desc", QVariantMap{{"result", 5}}, {}, false, {}, {}},
        {"no result", QVariantMap{{"desc", "邮箱已经存在"}}, {}, false, "邮箱已经存在", "邮箱已经存在"},
        {"no result, no desc", QVariantMap{}, {}, false, networkError, networkError},
        {"array", std::nullopt, "[]", false, networkError, networkError},
    };
    // signUp picks, for each case, the completion name expected in the log, the alert texts and
    // the notice column.
    for (const QString name : {"email-enroll", "find-email-password"}) {
        const bool signUp = name == "email-enroll";
        for (const MailReplyCase &c : cases) {
            SCOPED_TRACE(qPrintable(name + ": " + c.what));
            // With no reply map, the raw body is scripted as status 200 with content type
            // "text/html", so the "array" case sends "[]" as an HTML-typed body.
            if (c.reply)
                accountServer.setReply("lapi/getmail", *c.reply);
            else
                accountServer.setScriptedReply(LoopbackHttpServer::Reply::answer(200, "text/html", c.rawBody));
            // Both screens are opened through their shared AccountFormController base, so fill,
            // mainButton and fieldText work the same for each.
            auto *screen = open<AccountFormController>(name);
            fill(screen, {"a@b.cn", "secret"});
            // The count is taken before the tap so that an empty expected notice can be checked as
            // "no new notice" rather than as an empty text.
            const qsizetype noticesBefore = noticesShown();
            LogCapture log;
            ASSERT_TRUE(tapAndWaitForReply(screen->mainButton()));
            // The scripted reply is cleared so it does not answer the requests of the next case or
            // of the other screen.
            accountServer.setScriptedReply(std::nullopt);
            EXPECT_FALSE(waiting());
            EXPECT_TRUE(log.contains(signUp ? "enrollComplete:" : "findEmailPasswdComplete:"));
            // On success there is a titled alert with a single OK button. Advancing 5 s shows the
            // alert does not dismiss itself, and the screen is popped only within 1 s after OK is
            // clicked.
            if (c.succeeds) {
                ASSERT_NE(alert(), nullptr);
                EXPECT_EQ(alert()->title(), text(signUp ? "email_register_title" : "retrieve_password"));
                EXPECT_EQ(alert()->message(),
                          text(signUp ? "email_register_success_alertbody" : "reset_passwd_success_alertbody"));
                EXPECT_EQ(alert()->numberOfButtons(), 1);
                EXPECT_EQ(alert()->buttonTitleAtIndex(0), text("ok"));
                advance(5.0);
                EXPECT_TRUE(onTop(screen)) << "the alert waits for the user";
                alert()->clickButtonAtIndex(0);
                advance(1.0);
                EXPECT_FALSE(onTop(screen));
                continue;
            }
            // A refusal shows no alert, keeps the screen on top and keeps the typed address.
            EXPECT_EQ(alert(), nullptr);
            EXPECT_TRUE(onTop(screen));
            EXPECT_EQ(screen->fieldText(0), "a@b.cn");
            const QString expected = signUp ? c.signUpNotice : c.recoveryNotice;
            if (expected.isEmpty()) {
                EXPECT_EQ(noticesShown(), noticesBefore);
            } else {
                EXPECT_EQ(notice(), expected);
            }
        }
    }
}

// Dismissing the success alert with index 0, -1 or the out-of-range 3 closes the screen in every
// case and leaves the root on top.
TEST_F(MailRegistrationTest, AlertGoneAnyWayClosesTheScreen)
{
    for (const qint64 index : {0, -1, 3}) {
        SCOPED_TRACE(index);
        auto *screen = open<QZVFindEmailPwdViewController>("find-email-password");
        // The completion handler is called directly with result 0, so no request is involved.
        screen->findEmailPasswdComplete(QVariantMap{{"result", 0}});
        ASSERT_NE(alert(), nullptr);
        alert()->dismissWithClickedButtonIndex(index, false);
        advance(1.0);
        EXPECT_EQ(navigation->topViewController(), root.data());
    }
}

// Status 500, and status 200 with an "application/json" content type, are both treated as failed
// requests even though the body says result 0. Each shows network_error, shows no alert, and logs
// the failure with its path and full URL.
TEST_F(MailRegistrationTest, FailuresShowNetworkErrorAndLogThePath)
{
    for (const int status : {500, 200}) {
        SCOPED_TRACE(status);
        accountServer.setScriptedReply(
            LoopbackHttpServer::Reply::answer(status, status == 500 ? "text/html" : "application/json", "{\"result\":0}"));
        auto *screen = open<QZVFindEmailPwdViewController>("find-email-password");
        fill(screen, {"a@b.cn"});
        LogCapture log;
        ASSERT_TRUE(tapAndWaitForReply(screen->mainButton()));
        EXPECT_EQ(notice(), text("network_error"));
        EXPECT_EQ(alert(), nullptr);
        EXPECT_TRUE(log.contains(QStringLiteral("amPostHttpRequestFailed! url:lapi/getmail, Error - Request failed")));
        // The full URL in the log is the server's base URL followed by the request path.
        EXPECT_TRUE(log.contains(accountServer.baseUrl() + QStringLiteral("lapi/getmail")));
    }
}

// The screen is popped and deleted, through the DeferredDelete events, before the reply arrives.
// After the request reaches the server and 100 ms pass, no alert appears even though the server
// still created the account. The leftover HUD is then hidden by hand.
TEST_F(MailRegistrationTest, ReplyAfterTheScreenHasGoneShowsNoAlert)
{
    auto *screen = open<QZVEmailEnrollViewController>("email-enroll");
    fill(screen, {"a@b.cn", "secret"});
    tapView(screen->mainButton());
    navigation->popViewController(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !accountServer.requests().isEmpty(); }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_TRUE(accountServer.accounts().account("a@b.cn").has_value()) << "the server did its part";
    BOHUDManager::defaultManager()->progressHUDHideImmediately();
}

// On the recovery form, Return on its only field ends editing, and no request reaches the server
// within 20 ms.
TEST_F(MailRegistrationTest, ReturnKeyOfTheOnlyFieldClosesTheKeyboardAndSendsNothing)
{
    auto *screen = open<QZVFindEmailPwdViewController>("find-email-password");
    type(screen->field(0), "a@b.cn");
    QTest::keyClick(screen->field(0)->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(screen->field(0)->isFirstResponder());
    QTest::qWait(20);
    EXPECT_TRUE(accountServer.requests().isEmpty());
}

// An end-to-end run: the first sign-up mails a welcome and allows login. A second sign-up with the
// same address is refused with the localized text. Recovery mails a second message whose new
// password replaces the old one.
TEST_F(MailRegistrationTest, SecondSignUpOfOneAddressIsRefusedAndRecoveryMailsANewPassword)
{
    auto *first = open<QZVEmailEnrollViewController>("email-enroll");
    type(first->field(0), "runner@example.com");
    type(first->field(1), "first secret");
    ASSERT_TRUE(tapAndWaitForReply(first->mainButton()));
    ASSERT_NE(alert(), nullptr);
    alert()->clickButtonAtIndex(0);
    advance(1.0);
    ASSERT_EQ(accountServer.accounts().mails().size(), 1) << "a welcome";
    PeerAccountBook &book = accountServer.accounts();
    // loginResult returns the server's result code, and 0 means the login succeeded.
    const auto login = [&](const QString &password) { return loginResult("runner@example.com", password); };
    EXPECT_EQ(login("first secret"), 0);

    auto *second = open<QZVEmailEnrollViewController>("email-enroll");
    fill(second, {"runner@example.com", "other secret"});
    ASSERT_TRUE(tapAndWaitForReply(second->mainButton()));
    EXPECT_EQ(notice(), text("email_account_already_exist"));
    EXPECT_EQ(alert(), nullptr);

    auto *recovery = open<QZVFindEmailPwdViewController>("find-email-password");
    fill(recovery, {"runner@example.com"});
    ASSERT_TRUE(tapAndWaitForReply(recovery->mainButton()));
    ASSERT_NE(alert(), nullptr);
    alert()->clickButtonAtIndex(0);
    ASSERT_EQ(book.mails().size(), 2);
    const PeerAccountBook::Mail mail = book.mails().constLast();
    EXPECT_EQ(mail.address, "runner@example.com");
    // Takes the text after the first "是" up to the first "，". For a mail text "…是ab12cd34，…" the
    // password is "ab12cd34", which is the 8 characters checked below.
    const QString password = mail.text.section(QStringLiteral("是"), 1).section(QStringLiteral("，"), 0, 0);
    EXPECT_EQ(password.size(), 8);
    EXPECT_NE(login("first secret"), 0);
    EXPECT_EQ(login(password), 0);
}

} // namespace
