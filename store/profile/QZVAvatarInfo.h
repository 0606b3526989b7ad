#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

// The built-in avatar ids of the profile's `avatarID`, and the two ids that are not
// built-in pictures.
enum QZVAvatarID : qint64 {
    QZVAvatarIDDefault = 6,
    QZVAvatarIDSocial = 1000,  // show the QQ or microblog avatar URL
    QZVAvatarIDCustom = 10000, // show the user's own picture
};

// One avatar of the built-in catalogue, and the catalogue itself (class functions): each
// built-in id with the name of its picture among the application's images. The catalogue
// is built on every call; it keeps no state.
class QZVAvatarInfo
{
public:
    QZVAvatarInfo() = default;
    QZVAvatarInfo(const QString &avatarIDString, const QString &avatarIconName);

    const QString &avatarIDString() const { return m_avatarIDString; }
    void setAvatarIDString(const QString &value) { m_avatarIDString = value; }
    const QString &avatarIconName() const { return m_avatarIconName; }
    void setAvatarIconName(const QString &value) { m_avatarIconName = value; }

    // Id text to picture name, all 41 entries.
    static QMap<QString, QString> allLocalAvatarInfosDic();
    static QMap<QString, QString> localAvatarInfosDic();

    // One item per entry in numeric id order; without the default avatar unless asked.
    static QList<QZVAvatarInfo> allLocalAvatarInfos(bool includeDefault);

    // The picture name of an id given as a number or a text; a null text for ids outside
    // the catalogue (the social and custom ids among them).
    static QString avatarIconNameWithAvatarID(const QVariant &avatarID);

    static QZVAvatarInfo defaultAvatarInfo();

private:
    QString m_avatarIDString;
    QString m_avatarIconName;
};
