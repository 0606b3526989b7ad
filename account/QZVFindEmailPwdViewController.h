#pragma once

#include "MailFormController.h"

// The e-mail password-recovery screen: one address; the server mails the rest, and a
// success alert closes the screen.
class QZVFindEmailPwdViewController : public MailFormController
{
    Q_OBJECT
public:
    QZVFindEmailPwdViewController() = default;

    void navigationBarItemsLoad() override;
    void subviewsLoad() override;

    void certainButtonTap();
    void findEmailPassword();
    void findEmailPasswdComplete(const QVariant &reply);
};
