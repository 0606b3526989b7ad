/*
 * Runs the e-mail sign-up form: two labelled rows, address then password, and a main button that
 * puts the keyboard away and checks the fields before one mail request carries both. The shared
 * mail handling reads the reply; only a refusal is dealt with here, where the server's
 * address-taken text gets its own localized notice and any other refusal the general one.
 */
#include "QZVEmailEnrollViewController.h"

#include "platform/Localization.h"
#include "platform/ui/TextField.h"
#include "shell/categories/Hex.h"
#include "store/helpers/BOAssistor.h"

namespace {

constexpr qint64 separatorColor = 0xE1E1E1;
constexpr int rows = 2;
constexpr double contentGapBelowButton = 20;
// The server's own words for an address that has an account already.
const QString addressTaken = QStringLiteral("邮箱已经存在");

} // namespace

void QZVEmailEnrollViewController::localDataInitialize()
{
    setTitleText(LocalizedString(QStringLiteral("email_register_title")));
}

void QZVEmailEnrollViewController::subviewsLoad()
{
    addTouchArea(rows, Hex::colorWithHex(separatorColor));
    addLabelledField(0, QStringLiteral("email_account"), QStringLiteral("email_hint"));
    ui::TextField *password = addLabelledField(1, QStringLiteral("password"), QStringLiteral("reg_input_password"));
    password->setSecureTextEntry(true);
    password->setReturnKeyType(ui::ReturnKeyType::Done);
    addMainButton(QStringLiteral("register_offset"), contentGapBelowButton, [this] { enrollButtonTap(); });
}

void QZVEmailEnrollViewController::enrollButtonTap()
{
    qDebug("enrollButtonTap");
    textInputViews()->allTextInputViewsResignFirstResponder();
    enroll();
}

void QZVEmailEnrollViewController::enroll()
{
    const QString address = fieldText(0);
    const QString password = fieldText(1);
    // Each pair holds a condition and the notice key for when it is false; nothing is sent unless
    // every condition holds.
    if (!passesChecks({{networkIsValid(), "netword_disconnect_notice"},
                       {!address.isEmpty() && !password.isEmpty(), "all_entries_are_required"},
                       {BOAssistor::emailIsValid(address), "enter_valid_email"},
                       {BOAssistor::passwordLengthIsValid(password), "length_password"}}))
        return;
    // The password rides in the extra parameters beside the address and the "userreg" type, passed
    // on as typed, whereas the login screen sends an MD5 of it.
    sendMailRequest(address, QStringLiteral("userreg"), {{QStringLiteral("passwd"), password}},
                    [this](const QVariant &reply) { emailEnrollComplete(reply); });
}

void QZVEmailEnrollViewController::emailEnrollComplete(const QVariant &reply)
{
    const AccountReply read = mailRequestComplete(reply, "enrollComplete:%s", QStringLiteral("email_register_title"),
                                                  QStringLiteral("email_register_success_alertbody"));
    // On success nothing more is done here.
    if (read.succeeded())
        return;
    // The description is compared only when the reply could be read, so an unreadable reply always
    // falls to the general refusal notice.
    if (read.readable && read.desc == addressTaken)
        setNoticeText(LocalizedString(QStringLiteral("email_account_already_exist")));
    else
        setNoticeText(read.refusalNotice());
}
