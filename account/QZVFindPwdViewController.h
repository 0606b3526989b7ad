#pragma once

#include "PhoneCodeFormController.h"

// The phone password-reset screen: number, code and new password. Its token is kept in the
// user defaults, so a code asked for on one visit still serves on the next.
class QZVFindPwdViewController : public PhoneCodeFormController
{
    Q_OBJECT
public:
    static constexpr const char *resetPasswordTokenKey = "resetPasswordToken";

    QZVFindPwdViewController() = default;

    void localDataInitialize() override;
    void navigationBarItemsLoad() override;
    void subviewsLoad() override;

    QString resetPwdToken() const { return m_resetPwdToken; }
    // Stores a changed token and writes it to the user defaults at once.
    void setResetPwdToken(const QString &token);

    void certainButtonTap();
    void findPassword();
    void findPasswordComplete(const QVariant &reply);

protected:
    QString codeType() const override;
    const char *emptyNumberNoticeKey() const override { return "phone_hint"; }
    void storeToken(const QString &token) override { setResetPwdToken(token); }

private:
    QString m_resetPwdToken;
};
