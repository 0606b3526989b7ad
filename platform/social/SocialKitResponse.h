#pragma once

#include <QString>
#include <QVariantMap>

// A reply of a social app, as its kit hands it to the application: what kind of request it
// answers, its status or error code (0 success) and its values (tokens, user fields).
struct SocialKitResponse
{
    enum class Kind { Share, Authorize, UserInfo, Other };
    Kind kind = Kind::Other;
    qint64 statusCode = 0;
    QVariantMap values;
};
