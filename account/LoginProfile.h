#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

class QZVUserInfo;

// The profile a sign-in creates, the same on the server (message 101001) and on the phone.
namespace LoginProfile {

struct NewAccount {
    QString userID;
    QString username;
    qint64 sex = 0;
    bool social = false;         // a QQ or microblog sign-in
    std::optional<QString> avatarPath; // the social picture's address, when the service gave one
};

// The creation body: the account, its name and sex and the fixed defaults; "headImgUrl" is
// left out for a social sign-in without a picture address.
QVariantMap creationBody(const NewAccount &account);
// Fills the profile with what creationBody sends, and keeps the social picture's address.
void fillNewProfile(QZVUserInfo *profile, const NewAccount &account);
// The body that gives a downloaded social profile its picture address without changing
// anything else: the creation keys with the downloaded values (and "calorie" as received).
QVariantMap avatarUploadBody(const QString &userID, const QVariantMap &accountForm, const QString &avatarPath);

} // namespace LoginProfile
