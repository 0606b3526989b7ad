/*
 * Runs the login screen and every sign-in path behind it. An account login, a QQ sign-in or a
 * Weibo sign-in each ends in an account id from the server; the id, name and gender are held in
 * the Temple fields, the profile is downloaded, and then either the downloaded profile is kept or
 * a new one is uploaded, after which LoginSyncEnd runs the login sync and reports back.
 * m_requestOutstanding marks a request in flight so that the app becoming active does not hide the
 * HUD early, and cleanTempleInfo runs before each attempt so nothing from an earlier one carries
 * over. The register and find-password buttons open an action sheet whose choice pushes one of
 * four form screens.
 */
#include "QZVLoginViewController.h"

#include "LoginProfile.h"
#include "LoginReply.h"
#include "LoginSyncEnd.h"
#include "QZVEmailEnrollViewController.h"
#include "QZVEnrollViewController.h"
#include "QZVFindEmailPwdViewController.h"
#include "QZVFindPwdViewController.h"

#include "server/AMPostUrlRequest.h"
#include "AccountReply.h"
#include "server/QZVMessageCode.h"
#include "server/social/TencentSDKHelper.h"

#include "platform/AppFonts.h"
#include "platform/Localization.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/net/URLConnectionError.h"
#include "platform/social/SocialKits.h"
#include "platform/social/TencentOAuth.h"
#include "platform/social/WeiboKit.h"
#include "platform/ui/TextField.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ImageCreation.h"
#include "shell/categories/ViewGeometry.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOAssistor.h"
#include "store/helpers/JsonParse.h"
#include "store/helpers/MD5Encode.h"
#include "store/profile/QZVUserInfo.h"

#include <QPointer>
#include <QTimer>

namespace {

// Layout values for the input block, the login button and the social row, in the base view's
// coordinates.
constexpr double blockMargin = 28;
constexpr double blockTopGap = 60;
constexpr double blockStartHeight = 10;
constexpr double iconHolderExtraWidth = 12;
constexpr double loginSeparatorHeight = 0.5;
constexpr qint64 loginSeparatorColor = 0xE1E1E1;
constexpr double fieldLeft = 8;
constexpr double loginFieldHeight = 30;
constexpr double fieldSeparatorGap = 2;
constexpr double separatorFieldGap = 16;
constexpr double smallFontSize = 12;
constexpr qint64 findPasswordColor = 0xCBCBCB;
constexpr qint64 findPasswordHighlightColor = 0xE23674;
constexpr QSizeF loginButtonSize(280, 40);
constexpr double loginButtonGap = 30;
constexpr double loginFontSize = 18;
const ui::EdgeInsets loginButtonCapInsets{19, 20, 19, 20};
constexpr double thirdPartyLabelGap = 50;
constexpr qint64 captionColor = 0xACACAC;
constexpr double socialButtonGap = 24;
constexpr double captionHeight = 20;
constexpr double captionGap = 10;
constexpr double contentBottomGap = 20;

// 1000 and 10000 are the avatar ids userInfoDownloadComplete looks for; 6 is the id it gives a
// 10000 profile that has no custom address.
constexpr qint64 loginSocialAvatarID = 1000;
constexpr qint64 customAvatarID = 10000;
constexpr qint64 loginDefaultAvatarID = 6;

// Builds the small caption used for the third-party heading and the two social captions; the
// caller sizes and places it.
ui::Label *captionLabel(const QString &caption)
{
    auto *label = new ui::Label;
    label->setBackgroundColor(Qt::transparent);
    label->setFont(ui::Font::systemFont(smallFontSize));
    label->setTextColor(Hex::colorWithHex(captionColor));
    label->setText(caption);
    return label;
}

// Wraps a field icon in a transparent view 12 wider than the image, so the typed text starts that
// far past the icon; the holder itself takes no touches.
ui::View *iconHolder(const QString &imageName)
{
    auto *icon = new ui::ImageView(ui::Image::named(imageName));
    const QRectF frame = icon->frame();
    auto *holder = new ui::View(QRectF(frame.topLeft(), QSizeF(frame.width() + iconHolderExtraWidth, frame.height())));
    holder->setBackgroundColor(Qt::transparent);
    holder->setUserInteractionEnabled(false);
    holder->addSubview(icon);
    return holder;
}

} // namespace

QZVLoginViewController::~QZVLoginViewController()
{
    // Weibo requests started with this controller as their receiver are cancelled when it is
    // destroyed.
    SocialKits::weibo()->cancelRequests(this);
}

void QZVLoginViewController::localDataInitialize()
{
    // Starts with no social flags, Weibo token or pending profile values.
    cleanTempleInfo();
}

void QZVLoginViewController::navigationBarItemsLoad()
{
    setTitleText(LocalizedString("login_title"));
    m_registerButton = new ui::Button;
    m_registerButton->setTitle(LocalizedString("register"));
    m_registerButton->setTitleColor(Qt::white);
    m_registerButton->setTitleColor(Qt::gray, ui::ControlStateHighlighted);
    m_registerButton->setTitleColor(Qt::gray, ui::ControlStateDisabled);
    m_registerButton->sizeToFit();
    // The register button and the find-password button open the same kind of sheet, each with its
    // own two choices.
    m_registerButton->addTarget(ui::TouchUpInside, [this] { enrollButtonTap(); }, this);
    navigationItem()->setRightBarButtonItem(new ui::BarButtonItem(m_registerButton));
}

void QZVLoginViewController::subviewsLoad()
{
    inputViewsLoad();
    buttonViewsLoad();
}

void QZVLoginViewController::inputViewsLoad()
{
    // The block spans the view less 28 on each side, e.g. 264 wide in a 320-wide view; its start
    // height of 10 is replaced at the end by the find-password button's bottom.
    const double blockWidth = view()->bounds().width() - 2 * blockMargin;
    auto *block = new ui::Control(QRectF(blockMargin, baseViewBaseHeight() + blockTopGap, blockWidth, blockStartHeight));
    block->setBackgroundColor(Qt::transparent);
    // Taps on the block's empty space go to tapOnSpace.
    block->addTarget(ui::TouchUpInside, [this] { tapOnSpace(); }, this);
    baseView()->addSubview(block);

    // top walks down the block: a 30-high field, a 0.5 separator 2 below it, the next field 16
    // below that. Traced: field 0 from 0 to 30, separator 32 to 32.5, field 1 from 48.5 to 78.5,
    // separator 80.5 to 81, so top ends at 97.
    double top = 0;
    const struct {
        const char *placeholder;
        const char *icon;
        bool secure;
    } rows[] = {{"input_account", "login_avatarIcon", false}, {"input_password", "login_lockIcon", true}};
    for (const auto &row : rows) {
        ui::TextField *input = addField(QRectF(fieldLeft, top, blockWidth - fieldLeft, loginFieldHeight),
                                        QString::fromLatin1(row.placeholder), block);
        input->setTextColor(Hex::colorWithHex(0x323232));
        input->setLeftView(iconHolder(QString::fromLatin1(row.icon)));
        input->setLeftViewMode(ui::TextFieldViewMode::Always);
        input->setSecureTextEntry(row.secure);
        // Next on the account field, Done on the password field.
        input->setReturnKeyType(row.secure ? ui::ReturnKeyType::Done : ui::ReturnKeyType::Next);
        auto *separator =
            new ui::View(QRectF(0, input->frame().bottom() + fieldSeparatorGap, blockWidth, loginSeparatorHeight));
        separator->setBackgroundColor(Hex::colorWithHex(loginSeparatorColor));
        block->addSubview(separator);
        top = separator->frame().bottom() + separatorFieldGap;
    }

    m_findPasswordButton = new ui::Button;
    m_findPasswordButton->titleLabel()->setFont(ui::Font::systemFont(smallFontSize));
    m_findPasswordButton->setTitle(LocalizedString("retrieve_password_offset"));
    m_findPasswordButton->setTitleColor(Hex::colorWithHex(findPasswordColor));
    m_findPasswordButton->setTitleColor(Hex::colorWithHex(findPasswordHighlightColor), ui::ControlStateHighlighted);
    m_findPasswordButton->sizeToFit();
    // Takes the 16 gap back off, so the button's top sits on the last separator's bottom (81 in
    // the trace above), right-aligned to the block.
    ViewGeometry::setTopRight(m_findPasswordButton, QPointF(blockWidth, top - separatorFieldGap));
    m_findPasswordButton->addTarget(ui::TouchUpInside, [this] { findPasswordButtonTap(); }, this);
    block->addSubview(m_findPasswordButton);
    // The block ends at the button, and the base height is moved below the block for
    // buttonViewsLoad to build from.
    ViewGeometry::setHeight(block, m_findPasswordButton->frame().bottom());
    setBaseViewBaseHeight(block->frame().bottom());
}

void QZVLoginViewController::buttonViewsLoad()
{
    const QFont arial = ui::Font::fontWithName(QString::fromLatin1(AppFonts::arialFamily), loginFontSize);
    m_loginButton = ImageCreation::initWithImageName(QStringLiteral("login_btn"), QStringLiteral("login_btnH"),
                                                     loginButtonCapInsets, loginButtonSize,
                                                     LocalizedString("login_offset"), arial, QColor(244, 116, 39));
    // Centred horizontally on the base view, 30 below the height inputViewsLoad left.
    m_loginButton->setFrame(QRectF(QPointF(ViewGeometry::innerCenter(baseView()).x() - loginButtonSize.width() / 2,
                                           baseViewBaseHeight() + loginButtonGap),
                                   loginButtonSize));
    m_loginButton->addTarget(ui::TouchUpInside, [this] { loginButtonTap(); }, this);
    baseView()->addSubview(m_loginButton);

    ui::Label *thirdParty = captionLabel(LocalizedString("third_party_account_login"));
    thirdParty->sizeToFit();
    ViewGeometry::setXCenter(thirdParty, ViewGeometry::innerCenter(baseView()).x());
    ViewGeometry::setTop(thirdParty, m_loginButton->frame().bottom() + thirdPartyLabelGap);
    baseView()->addSubview(thirdParty);
    socialButtonsLoad(thirdParty->frame().bottom() + socialButtonGap);
}

void QZVLoginViewController::socialButtonsLoad(double top)
{
    m_qqButton = ImageCreation::initWithImageName(QStringLiteral("login_qqBtn"), QStringLiteral("login_qqBtnH"));
    m_qqButton->setImage(ui::Image::named(QStringLiteral("login_qqBtnDis")), ui::ControlStateDisabled);
    m_sinaWeiboButton =
        ImageCreation::initWithImageName(QStringLiteral("login_sinaWeiboBtn"), QStringLiteral("login_sinaWeiboBtnH"));
    const double width = baseView()->bounds().width();
    // Two fifths of the width the buttons leave free go left of QQ and, mirrored, right of Weibo,
    // so one fifth stays between them. With width 320 and two 60-wide buttons: 200 free, qqLeft
    // 80, QQ spans 80 to 140, Weibo 180 to 240.
    const double qqLeft = (width - ViewGeometry::width(m_qqButton) - ViewGeometry::width(m_sinaWeiboButton)) * 2 / 5;
    ViewGeometry::setOrigin(m_qqButton, QPointF(qqLeft, top));
    ViewGeometry::setTop(m_sinaWeiboButton, top);
    ViewGeometry::setRight(m_sinaWeiboButton, width - qqLeft);
    m_qqButton->addTarget(ui::TouchUpInside, [this] { qqIconButtonTap(); }, this);
    baseView()->addSubview(m_qqButton);
    m_sinaWeiboButton->addTarget(ui::TouchUpInside, [this] { sinaWeiboIconButtonTap(); }, this);
    baseView()->addSubview(m_sinaWeiboButton);

    ui::Label *qqCaption = captionLabel(LocalizedString("qq_login"));
    ui::Label *weiboCaption = captionLabel(LocalizedString("weibo_login"));
    for (ui::Label *caption : {qqCaption, weiboCaption}) {
        caption->setTextAlignment(ui::TextAlignment::Center);
        // Each caption is qqLeft wide and 20 high with centred text, before being placed.
        caption->setFrame(QRectF(0, 0, qqLeft, captionHeight));
        baseView()->addSubview(caption);
    }
    // The QQ caption is centred under its button, its centre 10 below the button's bottom; Weibo's
    // mirrors it across the middle, its left being the width minus the QQ caption's right.
    qqCaption->setCenter(QPointF(ViewGeometry::xCenter(m_qqButton), m_qqButton->frame().bottom() + captionGap));
    ViewGeometry::setYCenter(weiboCaption, ViewGeometry::yCenter(qqCaption));
    ViewGeometry::setLeft(weiboCaption, width - qqCaption->frame().right());
    // The base height counts from the buttons' bottom, not from the captions'.
    setBaseViewBaseHeight(m_qqButton->frame().bottom() + contentBottomGap);
}

void QZVLoginViewController::viewWillAppear(bool animated)
{
    AccountFormController::viewWillAppear(animated);
    // QQ callbacks reach this screen only while it is visible; viewWillDisappear clears the
    // delegate again.
    TencentSDKHelper::sharedSDKHelper()->setLoginDelegate(this);
}

void QZVLoginViewController::viewWillDisappear(bool animated)
{
    AccountFormController::viewWillDisappear(animated);
    TencentSDKHelper::sharedSDKHelper()->setLoginDelegate(nullptr);
}

void QZVLoginViewController::viewDidAppear(bool animated)
{
    AccountFormController::viewDidAppear(animated);
    // Set by enrollSucceed while the sign-up screen was on top; the flag is cleared first, so the
    // filled fields are logged in with only on this one appearance.
    if (m_isEnrollSucceed) {
        m_isEnrollSucceed = false;
        cleanTempleInfo();
        login();
    }
}

void QZVLoginViewController::applicationDidBecomeActive()
{
    // Raised when a QQ or Weibo authorization has just shown the HUD for the user-info request;
    // that first activation only clears the flag and leaves the HUD up.
    if (m_isProcessHUDEnableWhileAppDidBecomeActive) {
        m_isProcessHUDEnableWhileAppDidBecomeActive = false;
        return;
    }
    // A request or the login sync still runs: the HUD keeps the screen from a second start.
    if (m_requestOutstanding || LoginSyncEnd::shared()->running())
        return;
    // Nothing is running, so any HUD still showing is hidden.
    progressHUDHideImmediately();
}

void QZVLoginViewController::cleanTempleInfo()
{
    m_isUseQQLogin = false;
    m_isUseSinaWeiboLogin = false;
    m_isProcessHUDEnableWhileAppDidBecomeActive = false;
    m_avatarPath.clear();
    m_hasAvatarPath = false;
    m_sinaWeiboToken.clear();
    m_userIDTemple = QString();
    m_usernameTemple = QString();
    // The gender starts as the value parsed from this fixed string; a server reply replaces it.
    m_userGenderTemple = QZVUserInfo::userGenderWithGenderString(QStringLiteral("男"));
}

void QZVLoginViewController::loginButtonTap()
{
    qDebug("loginButtonTap");
    textInputViews()->allTextInputViewsResignFirstResponder();
    // Clears the social flags of an earlier QQ or Weibo try, which userInfoDownloadComplete would
    // otherwise read as this login's style.
    cleanTempleInfo();
    login();
}

void QZVLoginViewController::enrollButtonTap()
{
    qDebug("enrollButtonTap");
    showRegistrationSheet("phone_number_register", "email_register");
}

void QZVLoginViewController::findPasswordButtonTap()
{
    qDebug("findPasswordButtonTap");
    showRegistrationSheet("phone_user", "email_user");
}

// The sheet's titles are what actionSheetClickedButtonAtIndex compares, so the keys passed here
// must match the keys it tests.
void QZVLoginViewController::showRegistrationSheet(const char *firstKey, const char *secondKey)
{
    textInputViews()->allTextInputViewsResignFirstResponder();
    auto *sheet = new ui::ActionSheet(QString(), this, LocalizedString("alert_btn_no_install"), QString(),
                                      {LocalizedString(firstKey), LocalizedString(secondKey)});
    sheet->showInView(view());
}

void QZVLoginViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet *sheet, qint64 buttonIndex)
{
    // The choice is found by title rather than index, so both sheets share one handler; the cancel
    // title and any unknown title push nothing.
    const QString title = sheet->buttonTitleAtIndex(buttonIndex);
    ui::ViewController *next = nullptr;
    if (title == LocalizedString("alert_btn_no_install")) {
        qDebug("cancel register");
    } else if (title == LocalizedString("phone_number_register")) {
        auto *enroll = new QZVEnrollViewController;
        // Only the phone sign-up gets this screen as delegate; the e-mail sign-up's delegate stays
        // unset.
        enroll->setDelegate(this);
        next = enroll;
    } else if (title == LocalizedString("email_register")) {
        next = new QZVEmailEnrollViewController;
    } else if (title == LocalizedString("phone_user")) {
        next = new QZVFindPwdViewController;
    } else if (title == LocalizedString("email_user")) {
        next = new QZVFindEmailPwdViewController;
    }
    if (next && navigationController())
        navigationController()->pushViewController(next, true);
}

// Called by the sign-up screen; the login itself waits for viewDidAppear, once this screen is back
// on top.
void QZVLoginViewController::enrollSucceed(const QString &account, const QString &password)
{
    field(0)->setText(account);
    field(1)->setText(password);
    m_isEnrollSucceed = true;
}

void QZVLoginViewController::login()
{
    const QString account = fieldText(0);
    const QString password = fieldText(1);
    if (!passesChecks({{networkIsValid(), "netword_disconnect_notice"},
                       {!account.isEmpty() && !password.isEmpty(), "input_account_password"},
                       {BOAssistor::passwordLengthIsValid(password), "length_password"}}))
        return;
    // The password travels as its MD5, and the signature covers that hash rather than the typed
    // text.
    const QString passwd = MD5Encode::MD5String(password);
    // An account that passes the e-mail check logs in with type "mail", any other with "pelmiro".
    const QString utype = BOAssistor::emailIsValid(account) ? QStringLiteral("mail") : QStringLiteral("pelmiro");
    const QString devinfo = AMPostUrlRequest::amDeviceInfoEncode(BOAssistor::deviceUDID());
    const QVariantMap params{
        {QStringLiteral("uid"), account},
        {QStringLiteral("passwd"), passwd},
        {QStringLiteral("utype"), utype},
        {QStringLiteral("devinfo"), devinfo},
        {QStringLiteral("sign"), AMPostUrlRequest::amSignInfoCreateWithInfos({account, passwd, utype, devinfo})},
    };
    // Set before sending so an activation during the request keeps the HUD; loginComplete or one
    // of the failure hooks clears it.
    m_requestOutstanding = true;
    sendRequest(QStringLiteral("lapi/login"), params, [this](const QVariant &reply) { loginComplete(reply); });
}

void QZVLoginViewController::loginComplete(const QVariant &reply)
{
    m_requestOutstanding = false;
    qDebug("loginComplete:%s", qPrintable(AccountReply::describe(reply)));
    const QString openId = LoginReply::openId(reply);
    if (!LoginReply::succeeded(reply) || openId.isEmpty()) {
        // An accepted reply without an account id would sign in to nobody: a refusal too.
        const QString desc = LoginReply::text(reply, QStringLiteral("desc"));
        failWithNotice(LoginReply::refusalNoticeKey(desc));
        return;
    }
    // The stored name is built by LoginReply::userName from nickname and fs_name.
    m_usernameTemple = LoginReply::userName(LoginReply::text(reply, QStringLiteral("nickname")),
                                            LoginReply::text(reply, QStringLiteral("fs_name")));
    m_userIDTemple = openId;
    m_userGenderTemple = QZVUserInfo::userGenderWithGenderString(LoginReply::text(reply, QStringLiteral("gender")));
    // The account id from the reply now fetches its stored profile.
    userInfoDownloadWithUserID(openId);
}

void QZVLoginViewController::amPostHttpRequestFailed(const QString &path, const NetworkRequestError &result)
{
    m_requestOutstanding = false;
    // A failed request while a Weibo token is held ends that Weibo session too, as
    // authorizeComplete does on a reply.
    if (!m_sinaWeiboToken.isEmpty())
        sinaWeiboOAuthLoginInfoClean();
    AccountFormController::amPostHttpRequestFailed(path, result);
}

void QZVLoginViewController::postUrlRequestFailed(quint64 messageCode, const DataServerRequestError &error)
{
    m_requestOutstanding = false;
    AccountFormController::postUrlRequestFailed(messageCode, error);
}

// Sends a data-server message and hands its reply to handler. The QPointer drops the reply if the
// screen is gone by then; the flag is cleared before the handler runs, so the handler may raise it
// again for its next request.
void QZVLoginViewController::sendDataMessage(quint64 code, const QVariantMap &params,
                                             void (QZVLoginViewController::*handler)(const QVariant &))
{
    m_requestOutstanding = true;
    QPointer<QZVLoginViewController> self(this);
    postUrlRequestWithMessageCode(code, QString(), params, [self, handler](const QVariant &body) {
        if (!self)
            return;
        self->m_requestOutstanding = false;
        (self->*handler)(body);
    });
    // Without a network nothing went out.
    if (!networkIsValid())
        m_requestOutstanding = false;
}

void QZVLoginViewController::userInfoDownloadWithUserID(const QString &userID)
{
    sendDataMessage(QZVMessageCodeUserInfoDownload, {{QStringLiteral("account"), userID}},
                    &QZVLoginViewController::userInfoDownloadComplete);
}

void QZVLoginViewController::userInfoDownloadComplete(const QVariant &reply)
{
    qDebug("userInfoDownloadComplete:%s", qPrintable(AccountReply::describe(reply)));
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    // QQ wins over Weibo, and with neither flag set the style is the account login.
    profile->setUserLogStyle(m_isUseQQLogin ? QZVUserLogStyleQQ
                                            : (m_isUseSinaWeiboLogin ? QZVUserLogStyleSinaWeibo : QZVUserLogStyleAccount));
    // errorCode is read with no fallback and result with 0; anything but an errorCode of 0
    // together with a result gives the generic failure.
    const std::optional<qint64> errorCode = LoginReply::code(reply, QStringLiteral("errorCode"), std::nullopt);
    const std::optional<qint64> result = LoginReply::code(reply, QStringLiteral("result"), 0);
    if (!errorCode || *errorCode != 0 || !result) {
        failWithNotice(QStringLiteral("login_fail"));
        return;
    }
    // A nonzero result makes the upload of a new profile follow instead of keeping a downloaded
    // one; a profile whose avatar id is already 1000 first gets the social picture address, or
    // none.
    if (*result != 0) {
        if (profile->avatarID().toLongLong() == loginSocialAvatarID)
            profile->setQQOrWeiboAvatarUrl(m_hasAvatarPath ? QVariant(m_avatarPath) : QVariant());
        userInfoUpload();
        return;
    }
    // The profile is only kept when the login sync can follow.
    if (QZVDataCenter::defaultCenter()->cloudSynchronizeLocked()) {
        failWithNotice(QStringLiteral("login_fail"));
        return;
    }
    QVariantMap form = reply.toMap().value(QStringLiteral("accountForm")).toMap();
    const QString name = form.value(QStringLiteral("name")).toString();
    if (name.contains(QLatin1Char('@')))
        form.insert(QStringLiteral("name"), name.left(name.indexOf(QLatin1Char('@'))));
    profile->setAttributes(form);
    const qint64 avatarID = profile->avatarID().toLongLong();
    const QString customUrl = profile->customAvatarUrl().toString();
    // Three cases: id 1000 without a custom address takes the social picture and, if there is one,
    // sends its address to the server; 1000 or 10000 with a custom address shows that address;
    // 10000 without one falls back to id 6.
    if (avatarID == loginSocialAvatarID && customUrl.isEmpty()) {
        if (m_hasAvatarPath)
            sendAvatarAddress(reply.toMap().value(QStringLiteral("accountForm")).toMap());
        profile->setAvatarPath(m_hasAvatarPath ? QVariant(m_avatarPath) : QVariant());
    } else if ((avatarID == loginSocialAvatarID || avatarID == customAvatarID) && !customUrl.isEmpty()) {
        profile->setAvatarPath(customUrl);
    } else if (avatarID == customAvatarID) {
        profile->setAvatarID(loginDefaultAvatarID);
    }
    profile->setQQOrWeiboAvatarUrl(m_hasAvatarPath ? QVariant(m_avatarPath) : QVariant());
    profile->saveUserInfo();
    // false: an existing account, not one created just now.
    loginCloudSynchronize(false);
}

void QZVLoginViewController::sendAvatarAddress(const QVariantMap &accountForm)
{
    // Only the picture's address changes on the server; the reply changes nothing here.
    DataServerRequestHook::postUrlRequest(
        QZVMessageCodeUserInfoUpload, LoginProfile::avatarUploadBody(m_userIDTemple, accountForm, m_avatarPath),
        [](const QVariant &body) {
            if (LoginReply::code(body, QStringLiteral("errorCode"), 0) != 0)
                qWarning("avatar address upload refused: %s", qPrintable(AccountReply::describe(body)));
        },
        [](quint64, const DataServerRequestError &error) {
            qWarning("avatar address upload failed: %s", qPrintable(error.localizedDescription));
        });
}

void QZVLoginViewController::userInfoUpload()
{
    // An account login never sets m_hasAvatarPath, so its new profile carries no picture.
    LoginProfile::NewAccount account{m_userIDTemple, m_usernameTemple, m_userGenderTemple, social(),
                                     m_hasAvatarPath ? std::optional<QString>(m_avatarPath) : std::nullopt};
    sendDataMessage(QZVMessageCodeUserInfoUpload, LoginProfile::creationBody(account),
                    &QZVLoginViewController::userInfoUploadComplete);
}

void QZVLoginViewController::userInfoUploadComplete(const QVariant &reply)
{
    qDebug("userInfoUploadComplete:%s", qPrintable(AccountReply::describe(reply)));
    // A reply the channel could not read as an object confirms nothing.
    const bool readable = reply.metaType().id() == QMetaType::QVariantMap;
    if (!readable || LoginReply::code(reply, QStringLiteral("errorCode"), 0) != 0
        || LoginReply::code(reply, QStringLiteral("result"), 0) != 0) {
        failWithNotice(QStringLiteral("login_fail"));
        return;
    }
    // Checked before fillNewProfile, so a locked sync leaves the shared profile unfilled;
    // loginCloudSynchronize checks once more.
    if (QZVDataCenter::defaultCenter()->cloudSynchronizeLocked()) {
        failWithNotice(QStringLiteral("login_fail"));
        return;
    }
    // Fills the profile from the same values the upload body was made of.
    LoginProfile::fillNewProfile(QZVUserInfo::sharedUserInfo(),
                                 {m_userIDTemple, m_usernameTemple, m_userGenderTemple, social(),
                                  m_hasAvatarPath ? std::optional<QString>(m_avatarPath) : std::nullopt});
    QZVUserInfo::sharedUserInfo()->saveUserInfo();
    loginCloudSynchronize(true);
}

void QZVLoginViewController::loginCloudSynchronize(bool accountCreated)
{
    if (QZVDataCenter::defaultCenter()->cloudSynchronizeLocked()) {
        failWithNotice(QStringLiteral("login_fail"));
        return;
    }
    // The shared profile takes the new user id just before the sync starts; LoginSyncEnd reports
    // through loginCloudSynchronizeEventComplete.
    QZVUserInfo::sharedUserInfo()->setUserID(m_userIDTemple);
    LoginSyncEnd::shared()->start(this, this, accountCreated);
}

void QZVLoginViewController::loginCloudSynchronizeEventComplete(bool success)
{
    // The profile and the lock were seen to by LoginSyncEnd; here only what the user sees.
    if (!success) {
        failWithNotice(QStringLiteral("login_fail"));
        return;
    }
    QPointer<QZVLoginViewController> self(this);
    // The success HUD is shown on the next turn of the event loop rather than inside the sync's
    // callback; both steps check the QPointer, and only the HUD's completion pops the stack.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->progressHUDShowWithCompleteText(LocalizedString("login_success"), true, [self] {
                if (self)
                    self->loginActionSucceed();
            });
    });
}

void QZVLoginViewController::loginActionSucceed()
{
    // Pops to the navigation root, leaving this screen and anything over it.
    if (navigationController())
        navigationController()->popToRootViewController(true);
}

void QZVLoginViewController::failWithNotice(const QString &key)
{
    // Each failure ends the same way: the HUD goes at once and the localized notice shows.
    progressHUDHideImmediately();
    setNoticeText(LocalizedString(key));
}

TencentOAuth *QZVLoginViewController::tencentOAuth() const
{
    return TencentSDKHelper::sharedSDKHelper()->tencentOAuth();
}

// Shared first steps of both social buttons: keyboard away, earlier attempt cleared, network
// checked; the caller sets its social flag only on true.
bool QZVLoginViewController::startSocialSignIn(const char *log)
{
    qDebug("%s", log);
    textInputViews()->allTextInputViewsResignFirstResponder();
    cleanTempleInfo();
    if (!networkIsValid()) {
        setNoticeText(LocalizedString("netword_disconnect_notice"));
        return false;
    }
    return true;
}

void QZVLoginViewController::qqIconButtonTap()
{
    if (!startSocialSignIn("qqIconButtonTap"))
        return;
    m_isUseQQLogin = true;
    authorizeQQToLogin();
}

// The user map is sent as a JSON string, and that same string is signed with uid, token and type,
// in that order.
QVariantMap QZVLoginViewController::authForm(const QString &uid, const QString &token, const QString &utype,
                                             const QVariantMap &user) const
{
    const QString data = JsonParse::jsonStringFromObject(user);
    return {{QStringLiteral("uid"), uid},
            {QStringLiteral("passwd"), token},
            {QStringLiteral("utype"), utype},
            {QStringLiteral("data"), data},
            {QStringLiteral("sign"), AMPostUrlRequest::amSignInfoCreateWithInfos({uid, token, utype, data})}};
}

void QZVLoginViewController::authorizeQQToLogin()
{
    // Asks QQ only for the simple user-info permission; false means no authorization started, so
    // the failure shows at once.
    if (!tencentOAuth()->authorize({QStringLiteral("get_simple_userinfo")}))
        failWithNotice(QStringLiteral("authorize_qq_fail"));
}

void QZVLoginViewController::tencentDidLogin()
{
    // The HUD and both flags go up only when a token exists and the user-info call started;
    // getUserInfoResponse brings them down again.
    if (!tencentOAuth()->accessToken().isEmpty() && tencentOAuth()->getUserInfo()) {
        m_isProcessHUDEnableWhileAppDidBecomeActive = true;
        m_requestOutstanding = true;
        progressHUDShowWithText(QString());
        return;
    }
    // A present token means the user-info call is what failed; either way the user sees the same
    // notice.
    if (!tencentOAuth()->accessToken().isEmpty())
        qDebug("self.tencentOAuth getUserInfo failed");
    failWithNotice(QStringLiteral("login_not_success"));
}

void QZVLoginViewController::tencentDidNotLogin(bool cancelled)
{
    qDebug("tencentDidNotLogin:%d", cancelled ? 1 : 0);
    // Only a cancel gets a notice; either way the HUD is hidden.
    if (cancelled)
        setNoticeText(LocalizedString("user_cancel_login"));
    progressHUDHideImmediately();
}

void QZVLoginViewController::tencentDidNotNetWork()
{
    setNoticeText(LocalizedString("net_connect_fail_reset_network"));
}

void QZVLoginViewController::tencentDidLogout()
{
    qDebug("tencentDidLogout");
}

void QZVLoginViewController::tencentOAuthDoCloseViewController(TencentOAuth *, QObject *)
{
    // Closes whatever this screen presented when the QQ SDK asks for its view to close.
    dismissViewController(true);
}

void QZVLoginViewController::getUserInfoResponse(const SocialKitResponse &response)
{
    m_requestOutstanding = false;
    qDebug("getUserInfoResponse:%lld", static_cast<long long>(response.statusCode));
    // Status 0 is the only success.
    if (response.statusCode != 0) {
        failWithNotice(QStringLiteral("user_info_get_fail"));
        return;
    }
    qDebug("QQUserInfo:%s", qPrintable(AccountReply::describe(response.values)));
    const QString openId = tencentOAuth()->openId();
    const QString token = tencentOAuth()->accessToken();
    const QVariant nickname = response.values.value(QStringLiteral("nickname"));
    const QVariant picture = response.values.value(QStringLiteral("figureurl_qq_2"));
    // A reply without what the sign-in form is made of sends nothing.
    if (openId.isEmpty() || token.isEmpty() || !nickname.isValid() || !picture.isValid()) {
        tencentOAuthLoginInfoClean();
        failWithNotice(QStringLiteral("user_info_get_fail"));
        return;
    }
    const QVariant gender = response.values.value(QStringLiteral("gender"));
    const QVariantMap user{{QStringLiteral("nickname"), nickname.toString()},
                           {QStringLiteral("gender"), gender.isValid() ? gender.toString() : QStringLiteral("女")},
                           {QStringLiteral("avatarurl"), picture.toString()}};
    const QVariantMap form = authForm(openId, token, QStringLiteral("openqq"), user);
    // The QQ picture address is kept for the profile steps after the download.
    m_avatarPath = picture.toString();
    m_hasAvatarPath = true;
    // The QQ session ends as soon as the form is built; its token lives on only inside the form.
    tencentOAuthLoginInfoClean();
    authorizeWithInfo(form);
}

void QZVLoginViewController::tencentOAuthLoginInfoClean()
{
    TencentSDKHelper::sharedSDKHelper()->logout();
    tencentOAuth()->setOpenId(QString());
    tencentOAuth()->setAccessToken(QString());
}

void QZVLoginViewController::authorizeWithInfo(const QVariantMap &info)
{
    // Without a network nothing is sent, m_requestOutstanding stays false, and the HUD comes down.
    if (!networkIsValid()) {
        failWithNotice(QStringLiteral("netword_disconnect_notice"));
        return;
    }
    m_requestOutstanding = true;
    sendRequest(QStringLiteral("lapi/auth"), info, [this](const QVariant &reply) { authorizeComplete(reply); });
}

void QZVLoginViewController::authorizeComplete(const QVariant &reply)
{
    m_requestOutstanding = false;
    qDebug("authorizeComplete:%s", qPrintable(AccountReply::describe(reply)));
    // A held Weibo token is ended whatever the reply says.
    if (!m_sinaWeiboToken.isEmpty())
        sinaWeiboOAuthLoginInfoClean();
    const QString openId = LoginReply::openId(reply);
    if (!LoginReply::succeeded(reply) || openId.isEmpty()) {
        const QString desc = LoginReply::text(reply, QStringLiteral("desc"));
        progressHUDHideImmediately();
        // The server's desc is shown as it stands; only an accepted reply lacking both an id and a
        // desc gets the localized generic failure.
        setNoticeText(desc.isEmpty() && LoginReply::succeeded(reply) ? LocalizedString("login_fail") : desc);
        return;
    }
    m_userIDTemple = openId;
    const QString nickname = LoginReply::text(reply, QStringLiteral("nickname"));
    // An empty nickname keeps whatever name is already held, such as the Weibo screen name.
    if (!nickname.isEmpty())
        m_usernameTemple = nickname;
    m_userGenderTemple = QZVUserInfo::userGenderWithGenderString(LoginReply::text(reply, QStringLiteral("gender")));
    userInfoDownloadWithUserID(openId);
}

void QZVLoginViewController::sinaWeiboIconButtonTap()
{
    if (!startSocialSignIn("sinaWeiboIconButtonTap"))
        return;
    m_isUseSinaWeiboLogin = true;
    authorizeSinaWeiboToLogin();
}

void QZVLoginViewController::authorizeSinaWeiboToLogin()
{
    const WeiboKit::AuthorizeRequest request{QStringLiteral("all"), WeiboKit::defaultRedirectURI(),
                                             {{QStringLiteral("SSO_Authorize"), QStringLiteral("Kovra")}}};
    if (!SocialKits::weibo()->authorize(request))
        failWithNotice(QStringLiteral("authorize_sina_fail"));
}

void QZVLoginViewController::setSinaWeiboAuthResponse(const SocialKitResponse &response)
{
    // 0 goes on to fetch the user; -1 gets the cancel notice, -3 the refusal notice, any other
    // value the generic failure.
    switch (response.statusCode) {
    case 0:
        // As with QQ: the first flag spares the HUD from the activation on return, and
        // m_requestOutstanding stays up until the user-info request answers.
        m_isProcessHUDEnableWhileAppDidBecomeActive = true;
        m_requestOutstanding = true;
        progressHUDShowWithText(QString());
        m_sinaWeiboToken = response.values.value(QStringLiteral("access_token")).toString();
        SocialKits::weibo()->requestUserInfo(m_sinaWeiboToken, response.values.value(QStringLiteral("uid")).toString(),
                                             this);
        break;
    case -1:
        failWithNotice(QStringLiteral("user_cancel_login"));
        break;
    case -3:
        failWithNotice(QStringLiteral("login_authorize_refuse"));
        break;
    default:
        failWithNotice(QStringLiteral("login_fail"));
        break;
    }
}

void QZVLoginViewController::requestDidFinishLoadingWithDataResult(const SinaWeiboRequest &request,
                                                                   const QByteArray &data)
{
    // The logout's answer needs nothing; any tag other than the user-info one only hides the HUD.
    if (request.tag == QStringLiteral("sinaWeiboAccountLogout"))
        return;
    if (request.tag != QStringLiteral("sinaWeiboGetUserInfo")) {
        progressHUDHideImmediately();
        return;
    }
    m_requestOutstanding = false;
    const QVariantMap user = JsonParse::objectFromJsonString(QString::fromUtf8(data)).toMap();
    qDebug("sinaWeiboHttpRequest didFinishLoadingWithDataResult:%s", qPrintable(AccountReply::describe(user)));
    // Weibo's error code 20003 ends the session and gets its own account notice.
    if (LoginReply::code(user, QStringLiteral("error_code"), 0) == 20003) {
        sinaWeiboOAuthLoginInfoClean();
        failWithNotice(QStringLiteral("user_weibo_account_exception"));
        return;
    }
    const QString uid = LoginReply::text(user, QStringLiteral("idstr"));
    const QVariant name = user.value(QStringLiteral("screen_name"));
    const QVariant picture = user.value(QStringLiteral("profile_image_url"));
    // A reply without what the sign-in form is made of sends nothing.
    if (uid.isEmpty() || m_sinaWeiboToken.isEmpty() || !name.isValid() || !picture.isValid()) {
        sinaWeiboOAuthLoginInfoClean();
        failWithNotice(QStringLiteral("login_fail"));
        return;
    }
    m_usernameTemple = name.toString();
    // Only "m" maps to the first gender string; anything else, a missing value included, maps to
    // the second.
    const QString gender = user.value(QStringLiteral("gender")).toString() == QStringLiteral("m") ? QStringLiteral("男")
                                                                                              : QStringLiteral("女");
    const QVariantMap form = authForm(uid, m_sinaWeiboToken, QStringLiteral("openweibo"),
                                      {{QStringLiteral("nickname"), name.toString()},
                                       {QStringLiteral("gender"), gender},
                                       {QStringLiteral("avatarurl"), picture.toString()}});
    m_avatarPath = picture.toString();
    m_hasAvatarPath = true;
    // authorizeWithInfo raises m_requestOutstanding only when it actually sends, which the next
    // line reads.
    authorizeWithInfo(form);
    if (!m_requestOutstanding && !m_sinaWeiboToken.isEmpty())
        sinaWeiboOAuthLoginInfoClean(); // nothing went out: no reply will end the token
}

void QZVLoginViewController::requestDidFailWithError(const SinaWeiboRequest &request, const URLConnectionError &error)
{
    qWarning("SinaWeiboRequestDidFail(%s):%s", qPrintable(request.tag), qPrintable(error.localizedDescription));
    // Only the user-info request's failure ends the attempt; other Weibo requests, such as the
    // logout, can at most hide the HUD.
    const bool userRequest = request.tag == QStringLiteral("sinaWeiboGetUserInfo");
    if (userRequest)
        m_requestOutstanding = false;
    // A running request or login sync keeps its HUD.
    if (!m_requestOutstanding && !LoginSyncEnd::shared()->running())
        progressHUDHideImmediately();
    if (userRequest) {
        sinaWeiboOAuthLoginInfoClean();
        setNoticeText(LocalizedString("login_fail"));
    }
}

void QZVLoginViewController::sinaWeiboOAuthLoginInfoClean()
{
    // The logout is tagged so that requestDidFinishLoadingWithDataResult ignores its answer;
    // clearing the token afterwards makes every later check of m_sinaWeiboToken see no session.
    SocialKits::weibo()->logOutWithToken(m_sinaWeiboToken, this, QStringLiteral("sinaWeiboAccountLogout"));
    m_sinaWeiboToken.clear();
}
