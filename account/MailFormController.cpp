/*
 * Sends the e-mail code request and handles its reply for the e-mail screens. sendMailRequest
 * builds and signs the "lapi/getmail" parameters and passes them to sendRequest. The screen's
 * completion calls mailRequestComplete, whose alert has this controller as delegate, so dismissing
 * the alert pops the screen.
 */
#include "MailFormController.h"

#include "server/AMPostUrlRequest.h"

#include "platform/Localization.h"
#include "platform/ui/AlertView.h"
#include "store/helpers/BOAssistor.h"

void MailFormController::sendMailRequest(const QString &address, const QString &codeType, const QVariantMap &extra,
                                         std::function<void(const QVariant &)> completion)
{
    const QString devinfo = AMPostUrlRequest::amDeviceInfoEncode(BOAssistor::deviceUDID());
    // extra is copied first, so the four keys inserted below replace any entries of the same name
    // in it.
    QVariantMap params = extra;
    params.insert(QStringLiteral("mail"), address);
    params.insert(QStringLiteral("codetype"), codeType);
    params.insert(QStringLiteral("devinfo"), devinfo);
    // The sign covers address, code type and encoded device info in that order, the same values
    // that are sent.
    params.insert(QStringLiteral("sign"), AMPostUrlRequest::amSignInfoCreateWithInfos({address, codeType, devinfo}));
    sendRequest(QStringLiteral("lapi/getmail"), params, std::move(completion));
}

AccountReply MailFormController::mailRequestComplete(const QVariant &reply, const char *logFormat,
                                                     const QString &alertTitleKey, const QString &alertMessageKey)
{
    // The HUD goes before the log and the alert, for success and refusal alike.
    progressHUDHideImmediately();
    // logFormat must hold exactly one %s, which receives the compact JSON of the reply.
    qDebug(logFormat, qPrintable(AccountReply::describe(reply)));
    const AccountReply read = AccountReply::fromReply(reply);
    // Only a readable result of 0 gets the alert; a refusal returns the read reply for the caller
    // to show its notice, and the screen stays open.
    if (read.succeeded()) {
        auto *alert = new ui::AlertView(LocalizedString(alertTitleKey), LocalizedString(alertMessageKey), this,
                                        LocalizedString(QStringLiteral("ok")));
        alert->show();
    }
    return read;
}

void MailFormController::alertViewDidDismissWithButtonIndex(ui::AlertView *alert, qint64 buttonIndex)
{
    Q_UNUSED(alert);
    Q_UNUSED(buttonIndex);
    // Every dismissal pops the screen, whichever button was used.
    popBackEventWillHappen();
}
