/*
 * Puts the account screens into the shell. registerScreens first points the shared data-server
 * request hook at PostUrlRequest, then adds four sign-up and password-recovery screens to the
 * screen registry under fixed names. The hook changes each network error into a
 * DataServerRequestError before a screen's failure handler receives it.
 */
#include "ServerScreens.h"

#include "PostUrlRequest.h"
#include "account/QZVEmailEnrollViewController.h"
#include "account/QZVEnrollViewController.h"
#include "account/QZVFindEmailPwdViewController.h"
#include "account/QZVFindPwdViewController.h"

#include "shell/base/DataServerRequestHook.h"
#include "shell/screens/ScreenRegistry.h"

namespace ServerScreens {

namespace {

// The base screens' request wrapper sends through the data-server channel.
void installDataServerChannel()
{
    // The hook is given two callbacks: a check for whether the network is available, and a sender
    // that passes the message code, parameters and completion on unchanged.
    DataServerRequestHook::install({
        [] { return PostUrlRequest::networkConnectionIsAvailable(); },
        [](quint64 messageCode, const QVariantMap &params, DataServerRequestHook::Completion completion,
           DataServerRequestHook::Failure failure) {
            PostUrlRequest::postUrlRequestWithMessageCode(
                messageCode, params, std::move(completion),
                [failure](quint64 code, const NetworkRequestError &error) {
                    // Without a failure handler the error is dropped, but the request is still
                    // sent.
                    if (failure)
                        failure(code, DataServerRequestError{error.localizedDescription, error.failingURLString});
                });
        },
    });
}

// Each factory builds a new Screen on every call and ignores its string argument. The empty
// QString fills the registry entry's second slot.
template <class Screen>
void addScreen(const QString &name, const QString &description)
{
    ScreenRegistry::sharedRegistry()->add(name, QString(), description,
                                          [](const QString &) -> ui::ViewController * { return new Screen; });
}

} // namespace

void registerScreens()
{
    // The channel is installed before any screen is added, so a screen built from the registry
    // finds its request path already in place.
    installDataServerChannel();
    addScreen<QZVEnrollViewController>(QStringLiteral("enroll"),
                                       QStringLiteral("Sign-up by phone: number, verification code, password"));
    addScreen<QZVFindPwdViewController>(QStringLiteral("find-password"),
                                        QStringLiteral("Password reset by phone with a verification code"));
    addScreen<QZVEmailEnrollViewController>(QStringLiteral("email-enroll"),
                                            QStringLiteral("Sign-up by e-mail address and password"));
    addScreen<QZVFindEmailPwdViewController>(QStringLiteral("find-email-password"),
                                             QStringLiteral("Password recovery by e-mail"));
}

} // namespace ServerScreens
