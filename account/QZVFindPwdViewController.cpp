/*
 * Runs the phone password-reset form: number, code and new-password rows, a title-sized code
 * button and an OK button. The reset token is read from the user defaults when the screen starts
 * and written back whenever storeToken changes it, so a code asked for on an earlier visit can
 * still be used. The reset request sends the code and the new password with that token and a
 * signature over all three.
 */
#include "QZVFindPwdViewController.h"

#include "server/AMPostUrlRequest.h"

#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/ui/TextField.h"
#include "shell/categories/Hex.h"
#include "store/helpers/BOAssistor.h"

namespace {

constexpr qint64 findPwdSeparatorColor = 0xDCDCDD;
constexpr int findPwdRows = 3;
constexpr double findPwdContentGapBelowButton = 40;

} // namespace

void QZVFindPwdViewController::localDataInitialize()
{
    // Picks up the token that an earlier code request saved under resetPasswordTokenKey.
    m_resetPwdToken = UserDefaults::standard().stringForKey(QString::fromLatin1(resetPasswordTokenKey));
}

void QZVFindPwdViewController::navigationBarItemsLoad()
{
    setTitleText(LocalizedString(QStringLiteral("retrieve_password")));
}

void QZVFindPwdViewController::subviewsLoad()
{
    addTouchArea(findPwdRows, Hex::colorWithHex(findPwdSeparatorColor));
    addPlainField(0, QStringLiteral("phone_number_registered"));
    addPlainField(1, QStringLiteral("identifying"));
    ui::TextField *password = addPlainField(2, QStringLiteral("new_password"));
    password->setSecureTextEntry(true);
    password->setReturnKeyType(ui::ReturnKeyType::Done);
    addCodeButton(QStringLiteral("get_identifying_code"), CodeButtonStyle::TitleSized);
    addMainButton(QStringLiteral("ok_offset"), findPwdContentGapBelowButton, [this] { certainButtonTap(); });
}

QString QZVFindPwdViewController::codeType() const
{
    return QStringLiteral("resetpasswd");
}

void QZVFindPwdViewController::setResetPwdToken(const QString &token)
{
    // An unchanged token skips the write and the synchronize, so a repeated equal reply leaves the
    // user defaults alone.
    if (token == m_resetPwdToken)
        return;
    m_resetPwdToken = token;
    // Written and synchronized at once, so the next visit's localDataInitialize reads this token.
    UserDefaults::standard().setObject(token, QString::fromLatin1(resetPasswordTokenKey));
    UserDefaults::standard().synchronize();
}

void QZVFindPwdViewController::certainButtonTap()
{
    qDebug("certainButtonTap");
    textInputViews()->allTextInputViewsResignFirstResponder();
    findPassword();
}

void QZVFindPwdViewController::findPassword()
{
    const QString code = fieldText(1);
    const QString password = fieldText(2);
    // Field 0 is not checked: the number only served the code request, and the token stands for it
    // now.
    if (!passesChecks({{networkIsValid(), "netword_disconnect_notice"},
                       {!code.isEmpty() && !password.isEmpty(), "input_identifying_newpassword"},
                       {BOAssistor::passwordLengthIsValid(password), "length_password"}}))
        return;
    const QVariantMap params{
        {QStringLiteral("passwd"), password},
        {QStringLiteral("randcode"), code},
        {QStringLiteral("sign"), AMPostUrlRequest::amSignInfoCreateWithInfos({m_resetPwdToken, password, code})},
        {QStringLiteral("token"), m_resetPwdToken},
    };
    sendRequest(QStringLiteral("lapi/resetpass"), params, [this](const QVariant &reply) { findPasswordComplete(reply); });
}

void QZVFindPwdViewController::findPasswordComplete(const QVariant &reply)
{
    // No success callback: formRequestComplete alone replaces the token and shows the reset HUD
    // before the screen closes.
    formRequestComplete(reply, "findPasswordComplete:%s", QStringLiteral("password_reset_success"));
}
