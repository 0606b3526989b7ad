#pragma once

#include "platform/net/URLConnectionError.h"
#include "platform/social/SinaWeiboRequest.h"

#include <QByteArray>

// What the microblog kit tells the owner of an authorised request: the reply's bytes, or the
// failure. Every method is optional.
class SinaWeiboRequestDelegate
{
public:
    virtual ~SinaWeiboRequestDelegate() = default;
    virtual void requestDidFinishLoadingWithDataResult(const SinaWeiboRequest &request, const QByteArray &data)
    {
        (void)request;
        (void)data;
    }
    virtual void requestDidFailWithError(const SinaWeiboRequest &request, const URLConnectionError &error)
    {
        (void)request;
        (void)error;
    }
};
