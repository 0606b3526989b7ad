// The person centre's working copy of the profile, its input limits, the save (through the
// data server when an account is logged in) and the logout.

#include "QZVPersonCenterViewController.h"

#include "platform/CheckedNumber.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "server/QZVMessageCode.h"
#include "server/cloudsync/QZVFileResourceManager.h"
#include "shell/screens/ScreenRegistry.h"
#include "store/coredata/CoreDataManager.h"
#include "store/coredata/ManagedObjectModel.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOAssistor.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/TextIntegerValue.h"
#include "store/profile/QZVAvatarInfo.h"
#include "store/profile/QZVUserInfo.h"
#include "store/sport/QZVSportTypeInfo.h"

#include <QJsonDocument>

namespace {

// The length limits count QString units, and both step bounds are inclusive: a target of 5000 or
// 59999 passes, while 4999 or 60000 is refused by userInfoLimit.
constexpr qint64 nicknameLimit = 15;
constexpr qint64 signatureLimit = 50;
constexpr qint64 lowestSportTarget = 5000;
constexpr qint64 highestSportTarget = 59999;

// The integer value of a profile field or a reply value: a number or a numeric text; a
// missing value is 0, and so is anything else (refused with a log line).
qint64 integerValue(const QVariant &value, const char *what)
{
    // An invalid or null value returns 0 before reaching CheckedNumber, so a field the profile
    // lacks logs nothing.
    if (!value.isValid() || value.isNull())
        return 0;
    return CheckedNumber::toInteger(value, what).value_or(0);
}

// A text field of the profile; none stays none.
QString textValue(const QVariant &value)
{
    // A missing text stays a null QString rather than an empty one, so userInfoUploadParams can
    // leave its key out.
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

// An empty optional becomes an invalid QVariant, so the profile stores no avatar id instead of id
// 0.
QVariant optionalNumber(std::optional<qint64> number)
{
    return number ? QVariant(*number) : QVariant();
}

} // namespace

// The year text is parsed as an integer; text that does not parse gives 0. Age and birth year are
// converted through this value in both directions.
qint64 QZVPersonCenterViewController::currentYear()
{
    return TextIntegerValue::integerValue(BOTimeStampAssistor::getCurrentYearString(), "current year").value_or(0);
}

// Copies the shared profile into the members that the screen edits. userInfoChangedCheck compares
// those members against the same profile with the same conversions, so an untouched import never
// counts as a change. An avatar id stays empty when the profile has none, which keeps it apart
// from id 0.
void QZVPersonCenterViewController::importUserInfo()
{
    const QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    m_isUserAccountEnable = profile->isUserAccountEnable();
    const QVariant storedAvatarID = profile->avatarID();
    m_avatarID = storedAvatarID.isValid() && !storedAvatarID.isNull()
        ? std::optional<qint64>(integerValue(storedAvatarID, "avatar id"))
        : std::nullopt;
    m_nickName = textValue(profile->username());
    m_isFemale = integerValue(profile->sex(), "sex") != 0;
    // If the current year is 30 more than the stored birth year, the age is 30. A missing birth
    // year reads as 0, which makes the age equal to the current year.
    m_age = currentYear() - integerValue(profile->birthYear(), "birth year");
    m_height = integerValue(profile->height(), "height");
    m_weight = integerValue(profile->weight(), "weight");
    m_weightNew = integerValue(profile->weightNew(), "weight tenths");
    m_sportTarget = integerValue(profile->sportStepTarget(), "step target");
    m_personalSign = textValue(profile->signature());

    m_favouriteSportString = textValue(profile->favouriteSports());
    m_favouriteSports.clear();
    // Each comma-separated part is parsed, and a part that does not parse becomes type 0. A part
    // is kept only if a sport exists for its type. The raw string is kept unchanged, and it is
    // what the change check, the upload and the local save use.
    for (const QString &part : m_favouriteSportString.split(QLatin1Char(','))) {
        const qint64 type = TextIntegerValue::integerValue(part, "favourite sport type").value_or(0);
        if (std::shared_ptr<QZVSportTypeInfo> sport = QZVSportTypeInfo::sportTypeInfoWithSportType(type))
            m_favouriteSports.append(sport);
    }

    m_consigneeLocation = textValue(profile->consigneeLocation());
    m_consigneeName = textValue(profile->consigneeName());
    m_consigneePhone = textValue(profile->consigneePhoneNumber());
    // Avatar and consignee edits are not compared field by field, so these flags are the only way
    // those edits count as a change.
    m_didAvatarInfoModify = false;
    m_didConsigneeInfoModify = false;
}

// Age is converted back to a birth year before comparing, and sex is compared as "stored value is
// 1". The avatar id itself is not compared; only m_didAvatarInfoModify reports an avatar edit.
bool QZVPersonCenterViewController::userInfoChangedCheck() const
{
    const QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    // A text the profile lacks reads as empty, so an untouched empty field is no change.
    return m_isFemale != (integerValue(profile->sex(), "sex") == 1)
        || currentYear() - m_age != integerValue(profile->birthYear(), "birth year")
        || m_height != integerValue(profile->height(), "height")
        || m_weight != integerValue(profile->weight(), "weight")
        || m_weightNew != integerValue(profile->weightNew(), "weight tenths")
        || m_sportTarget != integerValue(profile->sportStepTarget(), "step target")
        || m_nickName != textValue(profile->username())
        || m_personalSign != textValue(profile->signature())
        || m_favouriteSportString != textValue(profile->favouriteSports())
        || m_didConsigneeInfoModify
        || m_didAvatarInfoModify;
}

void QZVPersonCenterViewController::saveInfoButtonTap()
{
    // Every save goes through the input limits first.
    userInfoLimit();
}

// The nickname is trimmed in place, so the trimmed text stays even when the save is refused.
// Checks run in order, and only the first failure is shown, in an alert without a delegate, which
// stops the save. For example, a valid nickname with a target of 4999 shows "least_step".
void QZVPersonCenterViewController::userInfoLimit()
{
    m_nickName = BOAssistor::stringTrim(m_nickName);
    // When the label exists, the length check uses its text, while m_personalSign is what gets
    // saved and uploaded.
    const QString shownSignature = m_signatureLabel ? m_signatureLabel->text() : m_personalSign;
    const char *message = nullptr;
    if (m_nickName.isEmpty())
        message = "nickname_can't_nil";
    else if (m_nickName.size() > nicknameLimit)
        message = "number_of_characters_can't_beyond_7";
    else if (m_sportTarget < lowestSportTarget)
        message = "least_step";
    else if (m_sportTarget > highestSportTarget)
        message = "most_step";
    else if (shownSignature.size() > signatureLimit)
        message = "number_of_characters_can't_beyond_50";
    if (message) {
        showAlert(message, "know", nullptr, false);
        return;
    }
    saveUserInfo();
}

// There are four cases: nothing changed, so close without writing; an account with network, so
// upload; an account without network, so alert; no account, so write locally and close.
void QZVPersonCenterViewController::saveUserInfo()
{
    const bool accountEnabled = QZVUserInfo::sharedUserInfo()->isUserAccountEnable();
    if (!userInfoChangedCheck()) {
        progressHUDShowWithText(QString());
        closeWithText("save_complete");
    } else if (accountEnabled && networkIsValid()) {
        saveUserInfoToServer();
    } else if (accountEnabled) {
        // alertViewClickedButtonAtIndex has no branch for this alert, so either button only closes
        // it.
        m_saveOfflineAlert = showAlert("network_not_availabel", "cancel", "ok", true);
    } else {
        saveUserInfoLocal();
        progressHUDShowWithText(QString());
        closeWithText("save_complete");
    }
}

// Numeric fields are always sent. A text field is sent only when it is non-null, and the birth
// year is computed back from the age.
QVariantMap QZVPersonCenterViewController::userInfoUploadParams() const
{
    const QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    QVariantMap params;
    const auto insertText = [&params](const char *key, const QString &text) {
        if (!text.isNull())
            params.insert(QLatin1String(key), text);
    };
    // The custom photo is sent as base64 PNG only when the avatar is custom and an image is held.
    // A social avatar sends the stored social address instead.
    if (m_avatarID)
        params.insert(QStringLiteral("headimgId"), *m_avatarID);
    if (m_avatarID == QZVAvatarIDCustom && !m_customImage.isNull())
        params.insert(QStringLiteral("headImg"), QString::fromLatin1(m_customImage.pngData().toBase64()));
    if (m_avatarID == QZVAvatarIDSocial)
        insertText("headImgUrl", textValue(profile->QQOrWeiboAvatarUrl()));
    insertText("account", textValue(profile->userID()));
    params.insert(QStringLiteral("sex"), m_isFemale ? 1 : 0);
    params.insert(QStringLiteral("birthday"), currentYear() - m_age);
    params.insert(QStringLiteral("height"), m_height);
    params.insert(QStringLiteral("weight"), m_weight);
    params.insert(QStringLiteral("weightN"), m_weightNew);
    params.insert(QStringLiteral("step"), m_sportTarget);
    insertText("name", m_nickName);
    insertText("signature", m_personalSign);
    insertText("favoriteSport", m_favouriteSportString);
    insertText("consigneeLocation", m_consigneeLocation);
    insertText("consigneeName", m_consigneeName);
    insertText("consigneePhone", m_consigneePhone);
    return params;
}

void QZVPersonCenterViewController::saveUserInfoToServer()
{
    // With no network the request is not sent; the user only sees a notice.
    if (!networkIsValid()) {
        setNoticeText(LocalizedString("netword_disconnect_notice"));
        return;
    }
    // The guard drops a reply that arrives after the controller is gone.
    QPointer<QZVPersonCenterViewController> self(this);
    postUrlRequestWithMessageCode(QZVMessageCodeUserInfoUpload, QString(), userInfoUploadParams(),
                                  [self](const QVariant &body) {
                                      if (self)
                                          self->saveUserInfoToServerComplete(body);
                                  });
}

void QZVPersonCenterViewController::saveUserInfoToServerComplete(const QVariant &reply)
{
    qDebug("saveUserAvatarInfoToServerComplete:%s",
           QJsonDocument::fromVariant(reply).toJson(QJsonDocument::Compact).constData());
    const QVariantMap body = reply.toMap();
    const QVariant result = body.value(QStringLiteral("result"));
    // The comparison is against an optional, and an empty optional is unequal to 0. So a missing
    // or non-numeric result counts as a failure, just like a non-zero code.
    const bool accepted = CheckedNumber::toInteger(result, "upload result") == 0;
    if (!accepted) {
        // On failure nothing is written and the working copy stays as it is, so the user can save
        // again.
        progressHUDShowWithCompleteText(LocalizedString("save_fail"), false);
        return;
    }
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    if (m_avatarID == QZVAvatarIDCustom) {
        // A reply without an address keeps the photo's stored address.
        const QString address = textValue(body.value(QStringLiteral("headImgUrl")));
        if (!address.isEmpty()) {
            profile->setCustomAvatarUrl(address);
            profile->setAvatarPath(address);
        }
    } else if (m_avatarID == QZVAvatarIDSocial) {
        // A social avatar's path is taken from the profile's stored social address, not from the
        // reply.
        profile->setAvatarPath(profile->QQOrWeiboAvatarUrl());
    }
    // The local write happens only after the server accepts, so profile and server stay in step.
    saveUserInfoLocal();
    closeWithText("save_complete");
}

// Writes every working field into the shared profile, then persists it with saveUserInfo. The
// ranking-refresh flag is set on every call.
void QZVPersonCenterViewController::saveUserInfoLocal()
{
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    if (m_avatarID == QZVAvatarIDSocial)
        profile->setAvatarPath(profile->QQOrWeiboAvatarUrl());
    profile->setAvatarID(optionalNumber(m_avatarID));
    profile->setSex(m_isFemale ? 1 : 0);
    profile->setBirthYear(currentYear() - m_age);
    profile->setHeight(m_height);
    profile->setWeight(m_weight);
    profile->setWeightNew(m_weightNew);
    profile->setUsername(m_nickName);
    profile->setSignature(m_personalSign);
    profile->setSportStepTarget(m_sportTarget);
    profile->setFavouriteSports(m_favouriteSportString);
    profile->setConsigneeLocation(m_consigneeLocation);
    profile->setConsigneeName(m_consigneeName);
    profile->setConsigneePhoneNumber(m_consigneePhone);
    profile->saveUserInfo();
    // Only a photo in hand replaces the stored one; without one the file stays.
    if (!profile->isUserAccountEnable() && m_avatarID == QZVAvatarIDCustom && m_didAvatarInfoModify
        && !m_customImage.isNull())
        profile->saveAvatarImage(m_customImage.pngData());
    profile->setNeedRefreashRanking(true);
}

void QZVPersonCenterViewController::loginButtonClick(ui::Button *button)
{
    // The button's title decides the action: "log_out" asks for confirmation, and any other title
    // opens the login screen.
    if (button && button->title(ui::ControlStateNormal) == LocalizedString("log_out")) {
        m_logoutQuestion = showAlert("log_out_message", "test_cancel", "ok", true);
        return;
    }
    if (ui::NavigationController *navigation = navigationController()) {
        navigation->pushViewController(ScreenRegistry::sharedRegistry()->create(QStringLiteral("login")), true);
        navigation->setNavigationBarHidden(false, true);
    }
}

// Logout needs the cloud sync lock. While the lock is held the request is refused; otherwise this
// takes the lock, starts the logout sync and registers itself so that
// logoutCloudSynchronizeEventComplete receives the result.
void QZVPersonCenterViewController::logout()
{
    QZVDataCenter *dataCenter = QZVDataCenter::defaultCenter();
    if (dataCenter->cloudSynchronizeLocked()) {
        showAlert("Synchronizing_data", "ok", nullptr, false);
        return;
    }
    progressHUDShowWithText(QString());
    dataCenter->setCloudSynchronizeLocked(true);
    QZVFileResourceManager *manager = QZVFileResourceManager::defaultManager();
    manager->cloudSynchronizeWhenUserLogout();
    manager->setLogoutDelegate(this);
}

// The lock is released on both outcomes. After a failed sync the user may still choose "ok", which
// logs out without syncing through userLogoutDirectly.
void QZVPersonCenterViewController::logoutCloudSynchronizeEventComplete(bool succeeded)
{
    progressHUDHideImmediately();
    if (succeeded) {
        logoutClearAccount();
        closeWithText("log_out_complete");
    } else {
        m_logoutSyncFailedAlert = showAlert("network_not_availabel", "cancel", "ok", true);
    }
    QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(false);
}

// Skips the sync, clears the account and stops the data centre's sync timer.
void QZVPersonCenterViewController::userLogoutDirectly()
{
    logoutClearAccount();
    closeWithText("log_out_complete");
    QZVDataCenter::defaultCenter()->cloudSyncTimerInvalidate();
}

// Deletes every stored object of the model's entity, then refreshes the data centre so it no
// longer shows them. It then logs the profile out and records the logged-out style both in the
// profile and in the defaults.
void QZVPersonCenterViewController::logoutClearAccount()
{
    CoreDataManager::defaultManager()->deleteAllObjectsWithEntityName(ManagedObjectModel::entityName);
    QZVDataCenter::defaultCenter()->dataCenterRefresh();
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    profile->logout();
    profile->setUserLogStyle(QZVUserLogStyleLoggedOut);
    UserDefaults &defaults = UserDefaults::standard();
    // The whole dictionary under this key is replaced by one that holds only the login style.
    defaults.setObject(QVariantMap{{QStringLiteral("sUserLoginStyleKey"), qint64(QZVUserLogStyleLoggedOut)}},
                       QStringLiteral("userInfoDicKey"));
    // Flushes the defaults so the logged-out state is written now.
    defaults.synchronize();
}

void QZVPersonCenterViewController::alertViewClickedButtonAtIndex(ui::AlertView *alert, qint64 buttonIndex)
{
    // Alerts are matched by pointer. "ok" is the first other button, so the cancel button gives
    // false.
    const bool ok = buttonIndex == alert->firstOtherButtonIndex();
    if (alert == m_logoutQuestion) {
        if (ok)
            logout();
    } else if (alert == m_unsavedChangesQuestion) {
        // "ok" retries the save with its limits; any other answer leaves the screen without
        // saving.
        if (ok)
            userInfoLimit();
        else
            BaseViewController::popBackEventWillHappen();
    } else if (alert == m_logoutSyncFailedAlert) {
        if (ok)
            userLogoutDirectly();
    }
    // The save's offline alert only closes: a save logs nobody out.
}

// The screen is popped only after the completion text finishes, and only if the navigation
// controller still exists.
void QZVPersonCenterViewController::closeWithText(const char *key)
{
    QPointer<ui::NavigationController> navigation(navigationController());
    progressHUDShowWithCompleteText(LocalizedString(key), true, [navigation] {
        if (navigation)
            navigation->popViewController(true);
    });
}

ui::AlertView *QZVPersonCenterViewController::showAlert(const char *messageKey, const char *cancelKey,
                                                        const char *otherKey, bool withDelegate)
{
    // Every alert uses the "gps_notify" title. Only alerts made with a delegate reach
    // alertViewClickedButtonAtIndex, and the returned pointer is what that method compares
    // against.
    auto *alert = new ui::AlertView(LocalizedString("gps_notify"), LocalizedString(messageKey),
                                    withDelegate ? this : nullptr, LocalizedString(cancelKey),
                                    otherKey ? QStringList{LocalizedString(otherKey)} : QStringList());
    alert->show();
    return alert;
}
