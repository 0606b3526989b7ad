#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The share requests the kits take, as the screens build them.

// The messenger's image message: a thumbnail and the picture's JPEG data, to a chat (scene 0)
// or to the moments (scene 1).
struct WeChatImageMessage {
    static constexpr qint64 sceneSession = 0;
    static constexpr qint64 sceneTimeline = 1;
    QByteArray thumbData;
    QByteArray imageData;
    bool bText = false;
    qint64 scene = sceneSession;
};

// The messenger's request to open an official account's profile.
struct WeChatProfileRequest {
    qint64 profileType = 0;
    QString username;
    QString extMsg;
};

// The microblog's message with one image and a user-info dictionary. The request may forbid
// the kit's install page when the app is missing; the kit's own setting must allow it too.
struct WeiboImageMessage {
    QByteArray imageData;
    QVariantMap userInfo;
    bool shouldOpenWeiboAppInstallPageIfNotInstalled = true;
};

// QQ's image object: the picture's data and preview data; title and description may be empty.
struct QQImageObject {
    QByteArray data;
    QByteArray previewImageData;
    QString title;
    QString description;
};

// QQ's answer to a send request, given at once.
enum class QQSendResult : qint64 { Sent = 0, NotInstalled = 1, NotSupported = 2, Refused = 3, NotRegistered = 4 };
