// Scenes of the account library's screens: sign-up by phone and e-mail, password reset and
// recovery, each pushed above a plain screen as the login screen pushes it, and the login
// screen itself.

#include "GalleryScene.h"
#include "GalleryStage.h"

#include "account/QZVEmailEnrollViewController.h"
#include "account/QZVEnrollViewController.h"
#include "account/QZVLoginViewController.h"
#include "platform/ui/TextField.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "shell/screens/ScreenRegistry.h"

#include <QVariantMap>

namespace {

AccountFormController *pushed(GalleryStage &stage, const QString &name)
{
    // The plain root screen sits under the pushed screen, so the screen under test always has a
    // screen beneath it to go back to.
    auto *navigation = new BaseNavigationController(new BaseViewController);
    stage.show(navigation);
    // The screen is built from its registry name and cast to the shared form type, so every scene
    // below can fill its fields by index.
    auto *screen = dynamic_cast<AccountFormController *>(ScreenRegistry::sharedRegistry()->create(name));
    navigation->pushViewController(screen, false);
    // Half a second of stage time passes before the caller fills the form or sends it a reply.
    stage.advance(0.5);
    return screen;
}

// The fields filled in, the last one still being edited.
void fill(GalleryStage &stage, AccountFormController *screen, const QStringList &texts)
{
    // Text i goes into field i, so each list's order must follow the screen's field order and must
    // not be longer than its field count.
    for (qsizetype i = 0; i < texts.size(); ++i)
        screen->field(i)->setText(texts.at(i));
    // The list must not be empty: with no texts this would ask for field -1. For "enroll" with
    // three texts, field 2 is the one left editing.
    screen->field(texts.size() - 1)->becomeFirstResponder();
    stage.advance(0.1);
}

struct FormScene {
    const char *name;
    QStringList filled;
};

// Two rows of this table use the same number and a six-digit code as their first two texts;
// "find-email-password" fills its single field.
const FormScene forms[] = {
    {"enroll", {"13800138000", "482913", "secret"}},
    {"find-password", {"13800138000", "482913", "new secret"}},
    {"email-enroll", {"runner@example.com", "secret"}},
    {"find-email-password", {"runner@example.com"}},
    {"login", {"13800138000", "secret"}},
};

// Runs once during static initialisation and adds two scenes per row, ten in all, named for
// example "account_enroll_empty" and "account_enroll_filled".
const bool formScenesAdded = [] {
    for (const FormScene &form : forms) {
        const QString name = QString::fromLatin1(form.name);
        // Copied so that each scene's lambda carries its own name and texts by value.
        const QStringList filled = form.filled;
        Gallery::add({QStringLiteral("account_%1_empty").arg(name),
                      QStringLiteral("--open %1: the empty form").arg(name),
                      [name](GalleryStage &stage) { pushed(stage, name); }});
        Gallery::add({QStringLiteral("account_%1_filled").arg(name),
                      QStringLiteral("--open %1: every field filled, the last one editing").arg(name),
                      [name, filled](GalleryStage &stage) { fill(stage, pushed(stage, name), filled); }});
    }
    // The value is never read; it exists only so that the lambda above runs.
    return true;
}();

const GalleryRegistration refusedSignUp{{
    QStringLiteral("account_enroll_refused"),
    QStringLiteral("Phone sign-up refused by the server: its text as a notice, the form kept"),
    [](GalleryStage &stage) {
        // The static_cast relies on the "enroll" name creating a QZVEnrollViewController.
        auto *screen = static_cast<QZVEnrollViewController *>(pushed(stage, QStringLiteral("enroll")));
        fill(stage, screen, {"13800138000", "000000", "secret"});
        // Every field gives up focus before the reply arrives, so no field is left editing in the
        // picture.
        screen->textInputViews()->allTextInputViewsResignFirstResponder();
        // The reply is handed straight to the screen as if the server had sent it: a non-zero
        // result together with the text to show.
        screen->enrollComplete(QVariantMap{{QStringLiteral("result"), 1}, {QStringLiteral("desc"), QStringLiteral("验证码错误")}});
        stage.advance(0.5);
    },
}};

const GalleryRegistration signedUp{{
    QStringLiteral("account_enroll_succeeded"),
    QStringLiteral("Phone sign-up accepted: the success HUD before the screen closes"),
    [](GalleryStage &stage) {
        auto *screen = static_cast<QZVEnrollViewController *>(pushed(stage, QStringLiteral("enroll")));
        fill(stage, screen, {"13800138000", "482913", "secret"});
        screen->textInputViews()->allTextInputViewsResignFirstResponder();
        // Result 0 is the accepted case. The shorter wait of 0.3 s catches the HUD before the
        // screen closes.
        screen->enrollComplete(QVariantMap{{QStringLiteral("result"), 0}, {QStringLiteral("desc"), QStringLiteral("注册成功")}});
        stage.advance(0.3);
    },
}};

const GalleryRegistration mailSignedUp{{
    QStringLiteral("account_email-enroll_success-alert"),
    QStringLiteral("E-mail sign-up accepted: the alert that closes the screen when dismissed"),
    [](GalleryStage &stage) {
        auto *screen = static_cast<QZVEmailEnrollViewController *>(pushed(stage, QStringLiteral("email-enroll")));
        fill(stage, screen, {"runner@example.com", "secret"});
        screen->textInputViews()->allTextInputViewsResignFirstResponder();
        // The e-mail reply carries only a result, with no "desc" text.
        screen->emailEnrollComplete(QVariantMap{{QStringLiteral("result"), 0}});
        stage.advance(0.5);
    },
}};

const GalleryRegistration loginSheet{{
    QStringLiteral("account_login_sheet"),
    QStringLiteral("Login screen with the sign-up sheet open (phone or e-mail)"),
    [](GalleryStage &stage) {
        auto *screen = static_cast<QZVLoginViewController *>(pushed(stage, QStringLiteral("login")));
        // No fields are filled; the button tap alone opens the sheet.
        screen->enrollButtonTap();
        stage.advance(0.5);
    },
}};

const GalleryRegistration loginRefused{{
    QStringLiteral("account_login_refused"),
    QStringLiteral("Login refused for a wrong password: the countdown notice, the form kept"),
    [](GalleryStage &stage) {
        auto *screen = static_cast<QZVLoginViewController *>(pushed(stage, QStringLiteral("login")));
        fill(stage, screen, {"13800138000", "secret"});
        screen->textInputViews()->allTextInputViewsResignFirstResponder();
        // Result 1 with a text that the description calls the countdown notice; the typed number
        // and password stay in the form.
        screen->loginComplete(QVariantMap{{QStringLiteral("result"), 1},
                                          {QStringLiteral("desc"), QStringLiteral("密码错误，再输错2次将会锁定帐号。")}});
        stage.advance(0.5);
    },
}};

} // namespace
