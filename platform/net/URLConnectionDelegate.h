#pragma once

#include "platform/net/URLConnectionError.h"
#include "platform/net/URLResponse.h"

#include <QByteArray>

class URLConnection;

// What a connection tells its delegate, in this order: the response, the body's pieces as
// they arrive, then either the finish or the failure. Every method is optional.
class URLConnectionDelegate
{
public:
    virtual ~URLConnectionDelegate() = default;
    virtual void connectionDidReceiveResponse(URLConnection *connection, const URLResponse &response)
    {
        (void)connection;
        (void)response;
    }
    virtual void connectionDidReceiveData(URLConnection *connection, const QByteArray &data)
    {
        (void)connection;
        (void)data;
    }
    virtual void connectionDidFinishLoading(URLConnection *connection) { (void)connection; }
    virtual void connectionDidFailWithError(URLConnection *connection, const URLConnectionError &error)
    {
        (void)connection;
        (void)error;
    }
};
