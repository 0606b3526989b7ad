#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

// One authorised request of the microblog kit: the address, the method, the parameters
// (the access token among them) and the caller's tag, which comes back unchanged.
struct SinaWeiboRequest {
    QUrl url;
    QString httpMethod;
    QVariantMap params;
    QString tag;
};
