#pragma once

#include "platform/net/BoundedReply.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class URLConnectionDelegate;
struct URLConnectionError;
struct URLResponse;

// A plain HTTP GET on the main thread. The delegate hears the response (any status: a 404 is
// a response, not a failure), the body in pieces, then the finish; or the failure when the
// transport breaks, the body included (a server that hangs up mid-body). Every connection is
// held to its limits (BoundedReply): a body past its byte limit fails as too large, a
// silence or a request past its deadline fails as timed out. After `cancel` the delegate
// hears nothing more. The delegate must outlive the connection or cancel it.
class URLConnection : public QObject
{
    Q_OBJECT
public:
    URLConnection(const QUrl &url, URLConnectionDelegate *delegate, bool startImmediately = true);
    URLConnection(const QUrl &url, const ReplyLimits &limits, URLConnectionDelegate *delegate,
                  bool startImmediately = true);
    ~URLConnection() override;

    QUrl URL() const { return m_url; }
    void start();
    void cancel();

    // The address as it may be logged: without its query and user information.
    static QString loggableAddress(const QUrl &url);

    // Fetches the address and waits for the whole body, from any thread (the connection
    // itself runs on the main thread, whose event loop must run meanwhile). On failure the
    // body is empty and `error` tells why.
    static QByteArray sendSynchronousRequest(const QUrl &url, const ReplyLimits &limits, URLResponse *response,
                                             URLConnectionError *error);

private:
    void receiveResponse();
    void receiveData(const QByteArray &data);
    void finish();

    QUrl m_url;
    ReplyLimits m_limits;
    URLConnectionDelegate *m_delegate = nullptr;
    QPointer<BoundedReply> m_reply;
    bool m_responded = false;
};
