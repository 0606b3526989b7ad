#pragma once

#include "PhoneCodeFormController.h"
#include "QZVEnrollViewControllerDelegate.h"

#include "server/cloudsync/DelegateReference.h"

// The phone sign-up screen: number, code and password. On success it hands the number and
// the password to its delegate (the login screen, not owned) and closes. The sign-up token
// lives as long as the screen.
class QZVEnrollViewController : public PhoneCodeFormController
{
    Q_OBJECT
public:
    QZVEnrollViewController() = default;

    void localDataInitialize() override;
    void navigationBarItemsLoad() override;
    void subviewsLoad() override;

    QZVEnrollViewControllerDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(QZVEnrollViewControllerDelegate *delegate) { m_delegate.set(delegate); }
    QString enrollToken() const { return m_enrollToken; }
    void setEnrollToken(const QString &token) { m_enrollToken = token; }

    void enrollButtonTap();
    void enroll();
    void enrollComplete(const QVariant &reply);
    void passBackInfos();

protected:
    QString codeType() const override;
    const char *emptyNumberNoticeKey() const override { return "input_account"; }
    void storeToken(const QString &token) override { setEnrollToken(token); }

private:
    DelegateReference<QZVEnrollViewControllerDelegate> m_delegate;
    QString m_enrollToken;
};
