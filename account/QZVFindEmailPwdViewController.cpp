/*
 * Runs the e-mail password-recovery form: a single address row and an OK button. After the
 * keyboard goes away, the network, an empty address and the e-mail format are checked in one list;
 * then a mail request of type "findpasswd" goes out with no extra parameters. The shared mail
 * handling reads the reply, and only a refusal is shown here, as a notice.
 */
#include "QZVFindEmailPwdViewController.h"

#include "platform/Localization.h"
#include "shell/categories/Hex.h"
#include "store/helpers/BOAssistor.h"

namespace {

constexpr qint64 findEmailPwdSeparatorColor = 0xDCDCDD;
constexpr int findEmailPwdRows = 1;
constexpr double findEmailPwdContentGapBelowButton = 40;

} // namespace

void QZVFindEmailPwdViewController::navigationBarItemsLoad()
{
    setTitleText(LocalizedString(QStringLiteral("retrieve_password")));
}

void QZVFindEmailPwdViewController::subviewsLoad()
{
    addTouchArea(findEmailPwdRows, Hex::colorWithHex(findEmailPwdSeparatorColor));
    addPlainField(0, QStringLiteral("email_account_placeholder"));
    addMainButton(QStringLiteral("ok_offset"), findEmailPwdContentGapBelowButton, [this] { certainButtonTap(); });
}

void QZVFindEmailPwdViewController::certainButtonTap()
{
    textInputViews()->allTextInputViewsResignFirstResponder();
    findEmailPassword();
}

void QZVFindEmailPwdViewController::findEmailPassword()
{
    const QString address = fieldText(0);
    if (!passesChecks({{networkIsValid(), "netword_disconnect_notice"},
                       {!address.isEmpty(), "input_email_account"},
                       {BOAssistor::emailIsValid(address), "enter_valid_email"}}))
        return;
    // The empty map means the address and the type are all this request carries.
    sendMailRequest(address, QStringLiteral("findpasswd"), {},
                    [this](const QVariant &reply) { findEmailPasswdComplete(reply); });
}

void QZVFindEmailPwdViewController::findEmailPasswdComplete(const QVariant &reply)
{
    const AccountReply read = mailRequestComplete(reply, "findEmailPasswdComplete:%s",
                                                  QStringLiteral("retrieve_password"),
                                                  QStringLiteral("reset_passwd_success_alertbody"));
    // Only a refusal needs work here; nothing is done on success.
    if (!read.succeeded())
        setNoticeText(read.refusalNotice());
}
