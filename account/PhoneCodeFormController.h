#pragma once

#include "AccountFormController.h"

struct AccountReply;

// The phone twins, sign-up and password reset: a number, a verification code asked for with
// the code button (the reply's "token" stands for the number from then on) and a password.
// The form request carries token, code and password; its success shows the success HUD and
// closes the screen 0.65 s later.
class PhoneCodeFormController : public AccountFormController
{
    Q_OBJECT
public:
    ui::Button *codeButton() const { return m_codeButton; }

    void vCodeButtonTap();
    void vCodeObtain();
    void vCodeObtainComplete(const QVariant &reply);

protected:
    enum class CodeButtonStyle {
        ImageSized,     // the images' own size
        TitleSized,     // stretched images around the title, 15 wider than it
    };

    // "userreg" or "resetpasswd".
    virtual QString codeType() const = 0;
    // The notice for an empty number field.
    virtual const char *emptyNumberNoticeKey() const = 0;
    // Where a successful reply's token goes.
    virtual void storeToken(const QString &token) = 0;
    // The number whose code request gave the current token ("" when none did).
    QString tokenNumber() const { return m_tokenNumber; }
    // Whether the code request logs the device information before encoding it.
    void setLogsDeviceInfo(bool logs) { m_logsDeviceInfo = logs; }

    // The code button at the right end of row 1, centred on the code field, which then ends
    // 6 before it.
    void addCodeButton(const QString &titleKey, CodeButtonStyle style);
    // The reply to the form request: on success the token is replaced, `succeeded` runs and
    // the success HUD with the text closes the screen; otherwise the refusal's notice.
    void formRequestComplete(const QVariant &reply, const char *logFormat, const QString &successTextKey,
                             const std::function<void()> &succeeded = {});

private:
    ui::Button *m_codeButton = nullptr;
    QString m_tokenNumber;
    QString m_pendingCodeNumber;
    bool m_logsDeviceInfo = false;
};
