// The phone sign-up and password-reset screens: replies, tokens, the hand-back, driving
// them with events, and whole sign-ups and resets against the account server peer.

#include "account/RegistrationTestWorld.h"

#include "account/QZVEnrollViewController.h"
#include "account/QZVFindPwdViewController.h"
#include "platform/UserDefaults.h"
#include "shell/hud/BOHUDManager.h"
#include "support/LogCapture.h"

namespace {

// Records every enrollSucceed call as an [account, password] pair, so tests can check both what
// was handed back and how often.
class HandBackRecorder : public QZVEnrollViewControllerDelegate
{
public:
    void enrollSucceed(const QString &account, const QString &password) override
    {
        calls << QStringList{account, password};
    }
    QList<QStringList> calls;
};

// Fixture for the phone sign-up and reset screens. Sign-up screens report to the recorder, and the
// stored reset token can be read back.
class PhoneRegistrationTest : public RegistrationTestWorld
{
protected:
    // The delegate must be set on each new sign-up screen; otherwise its hand-back is not
    // recorded.
    QZVEnrollViewController *openEnroll()
    {
        auto *screen = open<QZVEnrollViewController>(QStringLiteral("enroll"));
        screen->setDelegate(&recorder);
        return screen;
    }
    QZVFindPwdViewController *openReset() { return open<QZVFindPwdViewController>(QStringLiteral("find-password")); }
    bool onTop(ui::ViewController *screen) const { return navigation->topViewController() == screen; }
    // Reads the token through a newly made UserDefaults instead of standard(), so the check sees
    // what was written to the defaults rather than a value held by the screen.
    static QString storedResetToken()
    {
        UserDefaults reloaded;
        return reloaded.stringForKey(QStringLiteral("resetPasswordToken"));
    }
    // The code the peer "sent" last, to the number.
    QString lastCode() const { return accountServer.accounts().shortMessages().constLast().code; }

    HandBackRecorder recorder;
};

// Field bottoms follow 55·(i+1)−4, that is 51, 106 and 161, each 30 high. Only the third field
// hides its text and uses Done. The 80×30 code button ends on the area's right edge at 272, is
// centred on the code field and sits 6 to its right. The reset form's base height works out to
// 295.
TEST_F(PhoneRegistrationTest, FormsLaidAsSpecified)
{
    QZVEnrollViewController *enroll = openEnroll();
    EXPECT_EQ(enroll->titleText(), text("register"));
    EXPECT_EQ(enroll->touchArea()->frame(), QRectF(24, 10, 272, 165));
    for (qsizetype i = 0; i < 3; ++i) {
        ui::TextField *field = enroll->field(i);
        EXPECT_EQ(field->frame().bottom(), 55 * (i + 1) - 4) << i;
        EXPECT_EQ(field->frame().height(), 30);
        EXPECT_EQ(field->keyboardType(), ui::KeyboardType::NumbersAndPunctuation);
        EXPECT_EQ(field->autocorrectionType(), ui::TextAutocorrectionType::No);
        EXPECT_EQ(field->autocapitalizationType(), ui::TextAutocapitalizationType::None);
        EXPECT_EQ(field->clearButtonMode(), ui::TextFieldViewMode::WhileEditing);
        EXPECT_EQ(field->secureTextEntry(), i == 2);
        EXPECT_EQ(field->returnKeyType(), i == 2 ? ui::ReturnKeyType::Done : ui::ReturnKeyType::Next);
        EXPECT_EQ(field->tintColor(), QColor(0xE2, 0x36, 0x74));
    }
    EXPECT_EQ(enroll->field(0)->placeholder(), text("phone_hint"));
    const QRectF code = enroll->field(1)->frame();
    const QRectF button = enroll->codeButton()->frame();
    EXPECT_EQ(button.right(), 272) << "ends on the area's right edge";
    EXPECT_EQ(button.size(), QSizeF(80, 30)) << "the images' size";
    EXPECT_EQ(button.center().y(), code.center().y());
    EXPECT_EQ(code.right(), button.left() - 6);
    EXPECT_EQ(enroll->mainButton()->frame(), QRectF(20, 215, 280, 40));
    EXPECT_EQ(enroll->baseViewBaseHeight(), 275);

    QZVFindPwdViewController *reset = openReset();
    EXPECT_EQ(reset->titleText(), text("retrieve_password"));
    EXPECT_EQ(reset->field(0)->frame(), QRectF(6, 23, 266, 30));
    EXPECT_EQ(reset->field(2)->frame(), QRectF(6, 133, 266, 30));
    EXPECT_EQ(reset->field(1)->placeholder(), text("identifying"));
    EXPECT_EQ(reset->codeButton()->frame().right(), 272);
    EXPECT_GT(reset->codeButton()->frame().width(), 15 + 46) << "its title's width and 15 more";
    EXPECT_EQ(reset->baseViewBaseHeight(), 215 + 40 + 40);
}

// A stale "enrollToken" in the defaults is neither read nor overwritten. A refusal keeps the
// current token even when the reply carries one. A success with result "0" replaces it, and a
// success without a token clears it to empty.
TEST_F(PhoneRegistrationTest, CodeTokenKeptOnRefusalAndReplacedBySuccess)
{
    UserDefaults::standard().setObject(QStringLiteral("stale"), QStringLiteral("enrollToken"));
    QZVEnrollViewController *screen = openEnroll();
    EXPECT_EQ(screen->enrollToken(), QString()) << "the sign-up token lives in memory only";
    fill(screen, {"13800138000"});
    ASSERT_TRUE(tapAndWaitForReply(screen->codeButton()));
    const QString first = screen->enrollToken();
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(notice(), QStringLiteral("验证码已发送"));

    accountServer.setReply("lapi/getrandcode", {{"result", 3}, {"desc", "too often"}, {"token", "ignored"}});
    ASSERT_TRUE(tapAndWaitForReply(screen->codeButton()));
    EXPECT_EQ(screen->enrollToken(), first);
    EXPECT_EQ(notice(), QStringLiteral("too often"));

    accountServer.setReply("lapi/getrandcode", {{"result", "0"}, {"desc", "sent"}, {"token", "second"}});
    ASSERT_TRUE(tapAndWaitForReply(screen->codeButton()));
    EXPECT_EQ(screen->enrollToken(), QStringLiteral("second"));

    accountServer.setReply("lapi/getrandcode", {{"result", 0}});
    ASSERT_TRUE(tapAndWaitForReply(screen->codeButton()));
    EXPECT_EQ(screen->enrollToken(), QString()) << "a success without token";
    EXPECT_EQ(UserDefaults::standard().stringForKey(QStringLiteral("enrollToken")), QStringLiteral("stale"));
}

// The reset token is written to the defaults as soon as the code reply arrives. A second screen
// starts from that stored token and sends it in the reset form, and the success, which carries no
// token, clears the stored value.
TEST_F(PhoneRegistrationTest, ResetTokenOutlivesTheScreenInTheDefaults)
{
    accountServer.accounts().addAccount("13800138000", "old secret", "phone");
    QZVFindPwdViewController *first = openReset();
    fill(first, {"13800138000"});
    ASSERT_TRUE(tapAndWaitForReply(first->codeButton()));
    const QString token = first->resetPwdToken();
    EXPECT_FALSE(token.isEmpty());
    EXPECT_EQ(storedResetToken(), token) << "written at once";

    QZVFindPwdViewController *second = openReset();
    EXPECT_EQ(second->resetPwdToken(), token);
    // The number field is left empty here; the request is still sent with the stored token.
    fill(second, {"", lastCode(), "new secret"});
    ASSERT_TRUE(tapAndWaitForReply(second->mainButton()));
    EXPECT_EQ(lastRequest().form.value("token"), token);
    EXPECT_EQ(completionText(), text("password_reset_success"));
    EXPECT_EQ(storedResetToken(), QString()) << "the success carried no token";
}

// Setting the empty token while the current one is empty adds no key to the defaults; a new value
// is written at once.
TEST_F(PhoneRegistrationTest, ResetTokenSetterWritesOnlyChanges)
{
    QZVFindPwdViewController *screen = openReset();
    EXPECT_FALSE(UserDefaults::standard().hasKey("resetPasswordToken"));
    screen->setResetPwdToken(QString());
    EXPECT_FALSE(UserDefaults::standard().hasKey("resetPasswordToken")) << "equal to the current one";
    screen->setResetPwdToken("abc");
    EXPECT_EQ(storedResetToken(), "abc");
}

// One reply scenario shared by the sign-up and reset tests. Fields left out default to status 200
// with a "text/html" content type.
struct ReplyCase {
    const char *what;
    std::optional<QVariantMap> reply; // none: the raw answer below
    int status = 200;
    QByteArray contentType = "text/html";
    QByteArray body;
    bool succeeds = false;
    QString notice;      // shown after the reply ("" : nothing new shown)
    bool failureLogged = false;
};

// LocalizedString is used here because this free function has no fixture and so no text() helper.
// Result 0 and the text "0" both count as success, "zero" as unreadable, and the 500 and
// "application/json" answers as failed requests that are logged.
QList<ReplyCase> formReplyCases()
{
    const QString networkError = LocalizedString("network_error");
    return {
        {"success", QVariantMap{{"result", 0}, {"desc", "ok"}, {"token", "next"}}, 200, "text/html", {}, true, {}},
        {"success as decimal text", QVariantMap{{"result", "0"}}, 200, "text/html", {}, true, {}},
        {"refusal", QVariantMap{{"result", 2}, {"desc", "验证码错误"}}, 200, "text/html", {}, false, "验证码错误"},
        {"refusal without desc", QVariantMap{{"result", 2}}, 200, "text/html", {}, false, {}},
        {"no result", QVariantMap{{"desc", "maybe"}}, 200, "text/html", {}, false, "maybe"},
        {"no result, no desc", QVariantMap{{"token", "x"}}, 200, "text/html", {}, false, networkError},
        {"unreadable result", QVariantMap{{"result", "zero"}}, 200, "text/html", {}, false, networkError},
        {"array", std::nullopt, 200, "text/html", "[0]", false, networkError},
        {"status 500", std::nullopt, 500, "text/html", "{\"result\":0}", false, networkError, true},
        {"application/json", std::nullopt, 200, "application/json", "{\"result\":0}", false, networkError, true},
    };
}

// The token set to "before" survives every failure. A success replaces it with the reply's token,
// which is empty for the decimal-text case since that reply has none. The delegate gets the number
// and password once, and the screen is popped between 0.64 s and 0.66 s.
TEST_F(PhoneRegistrationTest, SignUpReplies)
{
    for (const ReplyCase &c : formReplyCases()) {
        SCOPED_TRACE(c.what);
        recorder.calls.clear();
        if (c.reply)
            accountServer.setReply("lapi/signup", *c.reply);
        else
            accountServer.setScriptedReply(LoopbackHttpServer::Reply::answer(c.status, c.contentType, c.body));
        QZVEnrollViewController *screen = openEnroll();
        screen->setEnrollToken("before");
        fill(screen, {"13800138000", "123456", "secret"});
        const qsizetype noticesBefore = noticesShown();
        LogCapture log;
        ASSERT_TRUE(tapAndWaitForReply(screen->mainButton()));
        accountServer.setScriptedReply(std::nullopt);

        EXPECT_FALSE(waiting());
        if (c.succeeds) {
            EXPECT_EQ(completionText(), text("register_success"));
            EXPECT_EQ(recorder.calls, (QList<QStringList>{{"13800138000", "secret"}}));
            EXPECT_EQ(screen->enrollToken(), c.reply->value("token").toString());
            advance(0.64);
            EXPECT_TRUE(onTop(screen));
            advance(0.02);
            EXPECT_FALSE(onTop(screen)) << "popped 0.65 s after the success";
            // The extra second lets the pop finish before the next case opens a screen.
            advance(1.0);
            continue;
        }
        EXPECT_TRUE(onTop(screen));
        EXPECT_TRUE(recorder.calls.isEmpty());
        EXPECT_EQ(screen->enrollToken(), QStringLiteral("before"));
        EXPECT_EQ(screen->fieldText(2), QStringLiteral("secret"));
        if (c.notice.isEmpty()) {
            EXPECT_EQ(noticesShown(), noticesBefore);
        } else {
            EXPECT_EQ(notice(), c.notice);
        }
        if (c.failureLogged) {
            EXPECT_TRUE(log.contains(QStringLiteral("amPostHttpRequestFailed! url:lapi/signup, Error - Request failed")))
                << qPrintable(log.lines().join('\n'));
        }
        // The completion name is logged only when the reply reached the screen's handler; requests
        // logged as failed never log it.
        EXPECT_EQ(log.contains(QStringLiteral("enrollComplete:")), !c.failureLogged);
    }
}

// The same cases against the reset screen. The token is checked both on the screen and in the
// defaults, and only a success pops the screen within 1 s.
TEST_F(PhoneRegistrationTest, ResetReplies)
{
    for (const ReplyCase &c : formReplyCases()) {
        SCOPED_TRACE(c.what);
        if (c.reply)
            accountServer.setReply("lapi/resetpass", *c.reply);
        else
            accountServer.setScriptedReply(LoopbackHttpServer::Reply::answer(c.status, c.contentType, c.body));
        QZVFindPwdViewController *screen = openReset();
        screen->setResetPwdToken("before");
        fill(screen, {"", "123456", "secret"});
        LogCapture log;
        ASSERT_TRUE(tapAndWaitForReply(screen->mainButton()));
        accountServer.setScriptedReply(std::nullopt);

        // c.reply is dereferenced only for succeeding cases, and every succeeding case has a reply
        // map.
        const QString expectedToken = c.succeeds ? c.reply->value("token").toString() : QStringLiteral("before");
        EXPECT_EQ(screen->resetPwdToken(), expectedToken);
        EXPECT_EQ(storedResetToken(), expectedToken);
        EXPECT_EQ(completionText(), c.succeeds ? text("password_reset_success") : QString());
        if (!c.notice.isEmpty()) {
            EXPECT_EQ(notice(), c.notice);
        }
        advance(1.0);
        EXPECT_EQ(onTop(screen), !c.succeeds);
        EXPECT_EQ(log.contains(QStringLiteral("findPasswordComplete:")), !c.failureLogged);
    }
}

// The code request succeeds without a desc: the token is taken, no notice is added and the HUD is
// gone.
TEST_F(PhoneRegistrationTest, CodeReplyWithoutDescShowsNothingButHidesTheHUD)
{
    QZVFindPwdViewController *screen = openReset();
    accountServer.setReply("lapi/getrandcode", {{"result", 0}, {"token", "t"}});
    fill(screen, {"13800138000"});
    const qsizetype before = noticesShown();
    ASSERT_TRUE(tapAndWaitForReply(screen->codeButton()));
    EXPECT_EQ(noticesShown(), before);
    EXPECT_EQ(screen->resetPwdToken(), "t");
    EXPECT_FALSE(waiting());
}

// Both screens are deleted, as the QPointer proves, before their replies arrive. The sign-up
// screen sends the code request and the sign-up, which is 2 requests, while the reset screen sends
// only the code request. After 100 ms there is no notice, no hand-back, no stored reset token and
// no completion text.
TEST_F(PhoneRegistrationTest, ReplyAfterTheScreenHasGoneChangesNothing)
{
    for (const QString name : {"enroll", "find-password"}) {
        SCOPED_TRACE(qPrintable(name));
        accountServer.setReply("lapi/getrandcode", {{"result", 0}, {"desc", "sent"}, {"token", "late"}});
        accountServer.setReply("lapi/signup", {{"result", 0}, {"desc", "ok"}});
        auto *screen = open<PhoneCodeFormController>(name);
        if (auto *enroll = dynamic_cast<QZVEnrollViewController *>(screen))
            enroll->setDelegate(&recorder);
        fill(screen, {"13800138000", "123456", "secret"});
        QPointer<PhoneCodeFormController> watched(screen);
        tapView(screen->codeButton());
        if (auto *enroll = dynamic_cast<QZVEnrollViewController *>(screen))
            enroll->enroll(); // the spinner covers the button
        const qsizetype expected = name == "enroll" ? 2 : 1;
        navigation->popViewController(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(watched.isNull());
        const qsizetype noticesBefore = noticesShown();
        ASSERT_TRUE(QTest::qWaitFor([&] { return accountServer.requests().size() >= expected; }, 5000));
        QTest::qWait(100);
        EXPECT_EQ(noticesShown(), noticesBefore);
        EXPECT_TRUE(recorder.calls.isEmpty());
        EXPECT_FALSE(UserDefaults::standard().hasKey("resetPasswordToken"));
        EXPECT_TRUE(completionText().isEmpty());
        // The spinner of the request stays with nobody to take it away; clear it for the next case.
        BOHUDManager::defaultManager()->progressHUDHideImmediately();
    }
}

// Return moves the focus from field 0 to 1 to 2, and on the last field it only closes the
// keyboard. Taps on empty space and on the area beside a field also end editing.
TEST_F(PhoneRegistrationTest, ReturnKeysMoveTheFocusAndTheLastOneSendsNothing)
{
    QZVEnrollViewController *screen = openEnroll();
    type(screen->field(0), "13800138000");
    EXPECT_TRUE(screen->field(0)->isFirstResponder());
    QTest::keyClick(screen->field(0)->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(screen->field(1)->isFirstResponder());
    QTest::keyClicks(screen->field(1)->lineEdit(), "1234");
    QTest::keyClick(screen->field(1)->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(screen->field(2)->isFirstResponder());
    QTest::keyClicks(screen->field(2)->lineEdit(), "secret");
    QTest::keyClick(screen->field(2)->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(screen->field(2)->isFirstResponder()) << "the keyboard closes";
    QTest::qWait(20);
    EXPECT_TRUE(accountServer.requests().isEmpty());
    EXPECT_EQ(screen->fieldText(0), "13800138000");
    EXPECT_EQ(screen->fieldText(2), "secret");

    screen->field(1)->becomeFirstResponder();
    tap(QPointF(160, 64 + 10 + 165 + 20)); // empty space between the area and the button
    EXPECT_FALSE(screen->field(1)->isFirstResponder());
    screen->field(1)->becomeFirstResponder();
    tap(QPointF(30, 64 + 10 + 55 + 3)); // on the area, beside the code field
    EXPECT_FALSE(screen->field(1)->isFirstResponder());
}

// Both buttons end editing before they check the input. The one-digit number "1" gets the
// enter_valid_phone_number notice.
TEST_F(PhoneRegistrationTest, ButtonsEndEditingBeforeTheyCheck)
{
    QZVFindPwdViewController *screen = openReset();
    type(screen->field(0), "1");
    LogCapture log;
    tapView(screen->codeButton());
    EXPECT_FALSE(screen->field(0)->isFirstResponder());
    EXPECT_TRUE(log.contains("vCodeButtonTap"));
    EXPECT_EQ(notice(), text("enter_valid_phone_number"));
    screen->field(2)->becomeFirstResponder();
    tapView(screen->mainButton());
    EXPECT_FALSE(screen->field(2)->isFirstResponder());
    EXPECT_TRUE(log.contains("certainButtonTap"));
}

// Editing the number after the code request does not change whom the sign-up is for. The account,
// and the hand-back, use 13800138000 from the code request, and no account exists for 13900139000.
TEST_F(PhoneRegistrationTest, SignUpHandsBackTheNumberOfTheCodeRequest)
{
    QZVEnrollViewController *screen = openEnroll();
    type(screen->field(0), "13800138000");
    ASSERT_TRUE(tapAndWaitForReply(screen->codeButton()));
    screen->field(0)->setText("13900139000");
    fill(screen, {"13900139000", lastCode(), "my secret"});
    ASSERT_TRUE(tapAndWaitForReply(screen->mainButton()));
    EXPECT_EQ(recorder.calls, (QList<QStringList>{{"13800138000", "my secret"}}));
    EXPECT_TRUE(accountServer.accounts().account("13800138000").has_value());
    EXPECT_FALSE(accountServer.accounts().account("13900139000").has_value());
}

// A full sign-up using the code the peer recorded, which returns to the root; the new password
// then logs in with result 0.
TEST_F(PhoneRegistrationTest, SignUpThenLoginAgainstThePeer)
{
    QZVEnrollViewController *screen = openEnroll();
    type(screen->field(0), "13800138000");
    ASSERT_TRUE(tapAndWaitForReply(screen->codeButton()));
    type(screen->field(1), lastCode());
    type(screen->field(2), "pass 123");
    ASSERT_TRUE(tapAndWaitForReply(screen->mainButton()));
    EXPECT_EQ(completionText(), text("register_success"));
    advance(1.0);
    EXPECT_EQ(navigation->topViewController(), root.data());

    ASSERT_TRUE(accountServer.accounts().account("13800138000"));
    EXPECT_EQ(loginResult("13800138000", "pass 123"), 0);
}

// After a reset using the peer's code, the old password fails and the new one logs in with result
// 0.
TEST_F(PhoneRegistrationTest, ResetMakesTheOldPasswordFailAndTheNewPass)
{
    accountServer.accounts().addAccount("13800138000", "old secret", "phone");
    QZVFindPwdViewController *screen = openReset();
    type(screen->field(0), "13800138000");
    ASSERT_TRUE(tapAndWaitForReply(screen->codeButton()));
    fill(screen, {"13800138000", lastCode(), "new secret"});
    ASSERT_TRUE(tapAndWaitForReply(screen->mainButton()));
    EXPECT_EQ(completionText(), text("password_reset_success"));

    EXPECT_NE(loginResult("13800138000", "old secret"), 0);
    EXPECT_EQ(loginResult("13800138000", "new secret"), 0);
}

} // namespace
