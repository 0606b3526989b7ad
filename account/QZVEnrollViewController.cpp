/*
 * Runs the phone sign-up form: number, code and password rows, the code button from
 * PhoneCodeFormController and a main button. The sign-up request pairs the typed code and password
 * with the token that the code request stored through storeToken, so a code must be asked for
 * before signing up. On success passBackInfos hands the account and password to the delegate
 * before the screen closes.
 */
#include "QZVEnrollViewController.h"

#include "server/AMPostUrlRequest.h"

#include "platform/Localization.h"
#include "platform/ui/TextField.h"
#include "shell/categories/Hex.h"
#include "store/helpers/BOAssistor.h"

namespace {

constexpr qint64 enrollSeparatorColor = 0xE1E1E1;
constexpr int enrollRows = 3;
constexpr double enrollContentGapBelowButton = 20;

} // namespace

void QZVEnrollViewController::localDataInitialize()
{
    // Each new screen starts without a token, so a sign-up tapped before any code request sends an
    // empty token.
    m_enrollToken = QString();
    // Sign-up's code request logs the device information; password reset leaves this off.
    setLogsDeviceInfo(true);
}

void QZVEnrollViewController::navigationBarItemsLoad()
{
    setTitleText(LocalizedString(QStringLiteral("register")));
}

void QZVEnrollViewController::subviewsLoad()
{
    addTouchArea(enrollRows, Hex::colorWithHex(enrollSeparatorColor));
    addLabelledField(0, QStringLiteral("account"), QStringLiteral("phone_hint"));
    addLabelledField(1, QStringLiteral("identifying_code"), QStringLiteral("input_identifying_code"));
    ui::TextField *password = addLabelledField(2, QStringLiteral("password"), QStringLiteral("reg_input_password"));
    password->setSecureTextEntry(true);
    password->setReturnKeyType(ui::ReturnKeyType::Done);
    addCodeButton(QStringLiteral("get_identifying"), CodeButtonStyle::ImageSized);
    addMainButton(QStringLiteral("register_offset"), enrollContentGapBelowButton, [this] { enrollButtonTap(); });
}

QString QZVEnrollViewController::codeType() const
{
    return QStringLiteral("userreg");
}

void QZVEnrollViewController::enrollButtonTap()
{
    qDebug("enrollButtonTap");
    textInputViews()->allTextInputViewsResignFirstResponder();
    enroll();
}

void QZVEnrollViewController::enroll()
{
    const QString number = fieldText(0);
    const QString code = fieldText(1);
    const QString password = fieldText(2);
    // The number must be present and well formed here even though the request itself carries only
    // the token for it.
    if (!passesChecks({{networkIsValid(), "netword_disconnect_notice"},
                       {!number.isEmpty() && !code.isEmpty() && !password.isEmpty(), "all_entries_are_required"},
                       {BOAssistor::phoneNumberIsValid(number), "enter_valid_phone_number"},
                       {BOAssistor::passwordLengthIsValid(password), "length_password"}}))
        return;
    const QString regtype = QStringLiteral("randreg");
    // The one encoded device string is sent on its own and also signed, so both uses must come
    // from this single call.
    const QString devinfo = AMPostUrlRequest::amDeviceInfoEncode(BOAssistor::deviceUDID());
    const QVariantMap params{
        {QStringLiteral("passwd"), password},
        {QStringLiteral("regtype"), regtype},
        {QStringLiteral("devinfo"), devinfo},
        {QStringLiteral("sign"),
         AMPostUrlRequest::amSignInfoCreateWithInfos({m_enrollToken, password, regtype, devinfo, code})},
        {QStringLiteral("randcode"), code},
        {QStringLiteral("token"), m_enrollToken},
    };
    sendRequest(QStringLiteral("lapi/signup"), params, [this](const QVariant &reply) { enrollComplete(reply); });
}

void QZVEnrollViewController::enrollComplete(const QVariant &reply)
{
    // passBackInfos is the success callback, so it runs while the fields still hold the typed
    // password.
    formRequestComplete(reply, "enrollComplete:%s", QStringLiteral("register_success"), [this] { passBackInfos(); });
}

void QZVEnrollViewController::passBackInfos()
{
    // The server made the account for the number of the code request, whatever field 0
    // holds by now.
    const QString account = tokenNumber().isEmpty() ? fieldText(0) : tokenNumber();
    // A screen pushed without a delegate simply passes nothing on.
    if (QZVEnrollViewControllerDelegate *receiver = m_delegate.get())
        receiver->enrollSucceed(account, fieldText(2));
}
