#pragma once

#include "platform/social/QQKit.h"
#include "platform/social/SocialKits.h"
#include "platform/social/SocialOutbox.h"
#include "platform/social/WeChatKit.h"
#include "platform/social/WeiboKit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

// What the share screens sent: the outbox's request records, oldest first, and the pictures
// beside them, with the three kits registered as the application registers them at launch.
namespace ShareOutbox {

inline void registerKits()
{
    SocialKits::wechat()->registerApp(QStringLiteral("wxtest"));
    SocialKits::weibo()->registerApp(QStringLiteral("1000"));
    SocialKits::qq()->registerApp(QStringLiteral("1001"));
}

inline QList<QJsonObject> records()
{
    const QDir outbox(SocialOutbox::directory());
    QList<QJsonObject> result;
    for (const QString &name : outbox.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(outbox.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            result << QJsonDocument::fromJson(file.readAll()).object();
    }
    return result;
}

// The picture a record names under "image" or "thumbnail", decoded; null when missing.
inline QImage image(const QJsonObject &record, const char *key)
{
    return QImage(QDir(SocialOutbox::directory()).filePath(record.value(QLatin1String(key)).toString()));
}

} // namespace ShareOutbox
