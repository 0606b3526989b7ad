/*
 * Adds the phone verification-code flow to the account form. addCodeButton places the code button
 * beside field 1 and narrows that field; a tap leads to vCodeObtain, which checks field 0's number
 * and posts "lapi/getrandcode". vCodeObtainComplete stores the returned token and records which
 * number it belongs to. formRequestComplete handles the screen's final request: it stores its
 * token and, on success, pops the screen after the HUD's completion text.
 */
#include "PhoneCodeFormController.h"

#include "AccountReply.h"

#include "server/AMPostUrlRequest.h"

#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextField.h"
#include "shell/categories/ImageCreation.h"
#include "store/helpers/BOAssistor.h"

#include <QPointer>

namespace {

// Subclasses must create the number field first and the code field second, since these indices
// follow creation order in the form's input list.
constexpr qsizetype numberField = 0;
constexpr qsizetype codeField = 1;
constexpr double codeButtonFontSize = 12;
constexpr double codeFieldButtonGap = 6;
constexpr double titleSizedExtraWidth = 15;
const ui::EdgeInsets titleSizedCapInsets{0, 23, 0, 23};

} // namespace

void PhoneCodeFormController::addCodeButton(const QString &titleKey, CodeButtonStyle style)
{
    const QString normal = QStringLiteral("login_vCodeBtn");
    const QString highlighted = QStringLiteral("login_vCodeBtnH");
    const QFont font = ui::Font::systemFont(codeButtonFontSize);
    // ImageSized keeps the image's own size; the other style stretches the image around its title
    // and adds 15 points: a 60-wide fitted title becomes 75.
    if (style == CodeButtonStyle::ImageSized) {
        m_codeButton = ImageCreation::initWithImageName(normal, highlighted, LocalizedString(titleKey), font, Qt::white);
    } else {
        m_codeButton = ImageCreation::initWithImageName(normal, highlighted, titleSizedCapInsets, QSizeF(),
                                                        LocalizedString(titleKey), font, Qt::white);
        m_codeButton->sizeToFit();
        const QRectF fitted = m_codeButton->frame();
        m_codeButton->setFrame(QRectF(fitted.topLeft(), QSizeF(fitted.width() + titleSizedExtraWidth, fitted.height())));
    }
    // The code field must already exist here; its frame is read without a null check.
    ui::TextField *code = field(codeField);
    const QRectF codeFrame = code->frame();
    const QSizeF size = m_codeButton->frame().size();
    // The button sits against the touch area's right edge and is centred on the code field: area
    // width 327 and button width 80 give x 247.
    const QRectF buttonFrame(QPointF(touchArea()->bounds().width() - size.width(),
                                     codeFrame.center().y() - size.height() / 2),
                             size);
    m_codeButton->setFrame(buttonFrame);
    // The code field then ends 6 before the button: a field starting at x 6 becomes 247 - 6 - 6 =
    // 235 wide.
    code->setFrame(QRectF(codeFrame.topLeft(),
                          QSizeF(buttonFrame.left() - codeFieldButtonGap - codeFrame.left(), codeFrame.height())));
    m_codeButton->addTarget(ui::TouchUpInside, [this] { vCodeButtonTap(); }, this);
    touchArea()->addSubview(m_codeButton);
}

void PhoneCodeFormController::vCodeButtonTap()
{
    qDebug("vCodeButtonTap");
    // The keyboard is dismissed before the checks, so a notice is not covered.
    textInputViews()->allTextInputViewsResignFirstResponder();
    vCodeObtain();
}

void PhoneCodeFormController::vCodeObtain()
{
    const QString number = fieldText(numberField);
    // All three conditions are computed before any is tested; the notice shown is the first
    // failing one, in the order network, empty number, invalid number.
    if (!passesChecks({{networkIsValid(), "netword_disconnect_notice"},
                       {!number.isEmpty(), emptyNumberNoticeKey()},
                       {BOAssistor::phoneNumberIsValid(number), "enter_valid_phone_number"}}))
        return;
    const QString type = codeType();
    const QString deviceInfo = QStringLiteral("{\"packName\":\"%1\"}").arg(BOAssistor::appBundleID());
    if (m_logsDeviceInfo)
        qDebug("deviceInfoString:%s", qPrintable(deviceInfo));
    const QVariantMap params{
        {QStringLiteral("uid"), number},
        {QStringLiteral("codetype"), type},
        {QStringLiteral("sign"), AMPostUrlRequest::amSignInfoCreateWithInfos({number, type})},
        {QStringLiteral("devinfo"), AMPostUrlRequest::amDeviceInfoEncode(deviceInfo)},
    };
    // The number is captured when the request is sent, so later edits to the field do not change
    // which number the reply is tied to.
    sendRequest(QStringLiteral("lapi/getrandcode"), params, [this, number](const QVariant &reply) {
        // The pending number is set only when a reply arrives; a network failure leaves it as it
        // was.
        m_pendingCodeNumber = number;
        vCodeObtainComplete(reply);
    });
}

void PhoneCodeFormController::vCodeObtainComplete(const QVariant &reply)
{
    qDebug("vCodeObtainComplete:%s", qPrintable(AccountReply::describe(reply)));
    const AccountReply read = AccountReply::fromReply(reply);
    progressHUDHideImmediately();
    if (!read.succeeded()) {
        setNoticeText(read.refusalNotice());
        return;
    }
    // m_tokenNumber changes only on success, so it always names the number that the stored token
    // was issued for.
    m_tokenNumber = m_pendingCodeNumber;
    storeToken(read.token);
    // On success the server's desc becomes the notice, even when it is empty.
    setNoticeText(read.desc);
}

void PhoneCodeFormController::formRequestComplete(const QVariant &reply, const char *logFormat,
                                                  const QString &successTextKey,
                                                  const std::function<void()> &succeeded)
{
    qDebug(logFormat, qPrintable(AccountReply::describe(reply)));
    const AccountReply read = AccountReply::fromReply(reply);
    // A refusal hides the HUD at once; a success keeps it up and replaces it with the completion
    // text below.
    if (!read.succeeded()) {
        progressHUDHideImmediately();
        setNoticeText(read.refusalNotice());
        return;
    }
    // The token is stored before the subclass's success step, so that step can already use it.
    storeToken(read.token);
    if (succeeded)
        succeeded();
    QPointer<PhoneCodeFormController> self(this);
    // The screen pops only after the HUD's completion text has finished, and only if the
    // controller still exists.
    progressHUDShowWithCompleteText(LocalizedString(successTextKey), true, [self] {
        if (self)
            self->popBackEventWillHappen();
    });
}
