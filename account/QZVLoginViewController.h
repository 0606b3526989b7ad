#pragma once

#include "AccountFormController.h"
#include "QZVEnrollViewControllerDelegate.h"

#include "platform/social/SinaWeiboRequestDelegate.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "shell/app/QZVSinaWeiboAuthReceiver.h"
#include "server/cloudsync/LoginCloudSynchronizeEventDelegate.h"
#include "server/social/TencentSDKLoginDelegate.h"

#include <QVariantMap>

namespace ui {
class Button;
}

// The login screen: account and password, the way to sign-up and password recovery, and the
// after-login road shared by every sign-in: the profile from the data server (or a new one),
// then the login sync that puts the account's records on the phone, then back to the root.
class QZVLoginViewController : public AccountFormController,
                               public QZVEnrollViewControllerDelegate,
                               public LoginCloudSynchronizeEventDelegate,
                               public TencentSDKLoginDelegate,
                               public QZVSinaWeiboAuthReceiver,
                               public SinaWeiboRequestDelegate,
                               public ui::ActionSheetDelegate
{
    Q_OBJECT
public:
    QZVLoginViewController() = default;
    ~QZVLoginViewController() override;

    void localDataInitialize() override;
    void navigationBarItemsLoad() override;
    void subviewsLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void applicationDidBecomeActive() override;

    void cleanTempleInfo();
    void loginButtonTap();
    void enrollButtonTap();
    void findPasswordButtonTap();
    void actionSheetClickedButtonAtIndex(ui::ActionSheet *sheet, qint64 buttonIndex) override;
    void enrollSucceed(const QString &account, const QString &password) override;

    void login();
    void loginComplete(const QVariant &reply);
    void amPostHttpRequestFailed(const QString &path, const NetworkRequestError &result) override;
    void postUrlRequestFailed(quint64 messageCode, const DataServerRequestError &error) override;
    void userInfoDownloadWithUserID(const QString &userID);
    void userInfoDownloadComplete(const QVariant &reply);
    void userInfoUpload();
    void userInfoUploadComplete(const QVariant &reply);
    // `accountCreated`: this sign-in created the account's profile, so the account holds no
    // records yet and the phone's are kept and sent.
    void loginCloudSynchronize(bool accountCreated);
    void loginCloudSynchronizeEventComplete(bool success) override;
    void loginActionSucceed();

    // The QQ sign-in: the kit's authorisation, the user's name, sex and picture, then
    // "lapi/auth" and the after-login road.
    void qqIconButtonTap();
    void authorizeQQToLogin();
    void tencentDidLogin() override;
    void tencentDidNotLogin(bool cancelled) override;
    void tencentDidNotNetWork() override;
    void tencentDidLogout() override;
    void getUserInfoResponse(const SocialKitResponse &response) override;
    void tencentOAuthDoCloseViewController(TencentOAuth *oauth, QObject *viewController) override;
    void tencentOAuthLoginInfoClean();
    TencentOAuth *tencentOAuth() const;
    // The microblog sign-in: the kit's authorisation, the user request, then "lapi/auth";
    // the kit's logout follows the "lapi/auth" reply, which checks the same token.
    void sinaWeiboIconButtonTap();
    void authorizeSinaWeiboToLogin();
    void setSinaWeiboAuthResponse(const SocialKitResponse &response) override;
    void requestDidFinishLoadingWithDataResult(const SinaWeiboRequest &request, const QByteArray &data) override;
    void requestDidFailWithError(const SinaWeiboRequest &request, const URLConnectionError &error) override;
    void sinaWeiboOAuthLoginInfoClean();
    void authorizeWithInfo(const QVariantMap &info);
    void authorizeComplete(const QVariant &reply);

    bool isUseQQLogin() const { return m_isUseQQLogin; }
    bool isUseSinaWeiboLogin() const { return m_isUseSinaWeiboLogin; }
    bool isEnrollSucceed() const { return m_isEnrollSucceed; }
    void setIsEnrollSucceed(bool value) { m_isEnrollSucceed = value; }
    QString userIDTemple() const { return m_userIDTemple; }
    QString usernameTemple() const { return m_usernameTemple; }
    qint64 userGenderTemple() const { return m_userGenderTemple; }
    const QString *avatarPath() const { return m_hasAvatarPath ? &m_avatarPath : nullptr; }

    ui::Button *registerButton() const { return m_registerButton; }
    ui::Button *findPasswordButton() const { return m_findPasswordButton; }
    ui::Button *loginButton() const { return m_loginButton; }
    ui::Button *qqButton() const { return m_qqButton; }
    ui::Button *sinaWeiboButton() const { return m_sinaWeiboButton; }

private:
    void inputViewsLoad();
    void buttonViewsLoad();
    void socialButtonsLoad(double top);
    void showRegistrationSheet(const char *firstKey, const char *secondKey);
    void failWithNotice(const QString &key);
    // Sends a data-server message; the reply reaches the handler only while the screen lives.
    void sendDataMessage(quint64 code, const QVariantMap &params, void (QZVLoginViewController::*handler)(const QVariant &));
    void sendAvatarAddress(const QVariantMap &accountForm);
    bool startSocialSignIn(const char *log);
    QVariantMap authForm(const QString &uid, const QString &token, const QString &utype, const QVariantMap &user) const;
    bool social() const { return m_isUseQQLogin || m_isUseSinaWeiboLogin; }

    bool m_isUseQQLogin = false;
    bool m_isUseSinaWeiboLogin = false;
    bool m_isProcessHUDEnableWhileAppDidBecomeActive = false;
    bool m_isEnrollSucceed = false;
    // A request of the sign-in is on its way: the HUD stays across an activation.
    bool m_requestOutstanding = false;
    QString m_sinaWeiboToken;
    QString m_avatarPath;
    bool m_hasAvatarPath = false;
    QString m_userIDTemple;
    QString m_usernameTemple;
    qint64 m_userGenderTemple = 0;

    ui::Button *m_registerButton = nullptr;
    ui::Button *m_findPasswordButton = nullptr;
    ui::Button *m_loginButton = nullptr;
    ui::Button *m_qqButton = nullptr;
    ui::Button *m_sinaWeiboButton = nullptr;
};
