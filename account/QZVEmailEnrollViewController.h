#pragma once

#include "MailFormController.h"
#include "QZVEnrollViewControllerDelegate.h"

#include "server/cloudsync/DelegateReference.h"

// The e-mail sign-up screen: address and password in one request; a success alert closes
// it. Its delegate is kept for the login screen's sake but never called.
class QZVEmailEnrollViewController : public MailFormController
{
    Q_OBJECT
public:
    QZVEmailEnrollViewController() = default;

    void localDataInitialize() override;
    void subviewsLoad() override;

    QZVEnrollViewControllerDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(QZVEnrollViewControllerDelegate *delegate) { m_delegate.set(delegate); }

    void enrollButtonTap();
    void enroll();
    void emailEnrollComplete(const QVariant &reply);

private:
    DelegateReference<QZVEnrollViewControllerDelegate> m_delegate;
};
