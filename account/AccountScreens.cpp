/*
 * Registers the five account screens by name in the shared screen registry. Each entry gets an
 * empty second field, a description, and a factory that ignores its text argument and builds a
 * fresh screen on every call.
 */
#include "AccountScreens.h"

#include "account/QZVEmailEnrollViewController.h"
#include "account/QZVEnrollViewController.h"
#include "account/QZVFindEmailPwdViewController.h"
#include "account/QZVFindPwdViewController.h"
#include "account/QZVLoginViewController.h"

#include "shell/screens/ScreenRegistry.h"

namespace AccountScreens {

namespace {

// The template gives one registration path for any screen type, so each entry differs only in its
// type, name and description.
template <class Screen>
void addScreen(const QString &name, const QString &description)
{
    // The factory returns a new, unowned screen each time it is called; it never reuses an earlier
    // instance.
    ScreenRegistry::sharedRegistry()->add(name, QString(), description,
                                          [](const QString &) -> ui::ViewController * { return new Screen; });
}

} // namespace

void registerScreens()
{
    addScreen<QZVLoginViewController>(QStringLiteral("login"),
                                      QStringLiteral("Login by account and password, then the account's profile and records"));
    addScreen<QZVEnrollViewController>(QStringLiteral("enroll"),
                                       QStringLiteral("Sign-up by phone: number, verification code, password"));
    addScreen<QZVFindPwdViewController>(QStringLiteral("find-password"),
                                        QStringLiteral("Password reset by phone with a verification code"));
    addScreen<QZVEmailEnrollViewController>(QStringLiteral("email-enroll"),
                                            QStringLiteral("Sign-up by e-mail address and password"));
    addScreen<QZVFindEmailPwdViewController>(QStringLiteral("find-email-password"),
                                             QStringLiteral("Password recovery by e-mail"));
}

} // namespace AccountScreens
