#pragma once

#include "AccountFormController.h"
#include "AccountReply.h"

#include "platform/ui/AlertViewDelegate.h"

#include <QVariantMap>

// The e-mail twins, sign-up and recovery: one "lapi/getmail" request whose every reply hides
// the HUD at once; a success shows an alert, and the screen closes when the alert goes,
// whatever its button.
class MailFormController : public AccountFormController, public ui::AlertViewDelegate
{
    Q_OBJECT
public:
    void alertViewDidDismissWithButtonIndex(ui::AlertView *alert, qint64 buttonIndex) override;

protected:
    // Posts "lapi/getmail" with the address, "codetype", the encoded device identifier and
    // the sign over mail, codetype and devinfo, plus `extra` (not signed).
    void sendMailRequest(const QString &address, const QString &codeType, const QVariantMap &extra,
                         std::function<void(const QVariant &)> completion);
    // Logs the reply and hides the HUD; a success shows the alert with the title and the
    // message. Returns the reply as read, for the screen's refusal notice.
    AccountReply mailRequestComplete(const QVariant &reply, const char *logFormat, const QString &alertTitleKey,
                                     const QString &alertMessageKey);
};
