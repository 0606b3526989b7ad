#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkReply;
class URLConnectionDelegate;

// A plain HTTP GET on the main thread. The delegate hears the response (any status: a 404 is
// a response, not a failure), the body in pieces, then the finish; or the failure when the
// transport breaks, the body included (a server that hangs up mid-body). After `cancel` the
// delegate hears nothing more. The delegate must outlive the connection or cancel it.
class URLConnection : public QObject
{
    Q_OBJECT
public:
    URLConnection(const QUrl &url, URLConnectionDelegate *delegate, bool startImmediately = true);
    ~URLConnection() override;

    QUrl URL() const { return m_url; }
    void start();
    void cancel();

    // The address as it may be logged: without its query and user information.
    static QString loggableAddress(const QUrl &url);

private:
    void receiveResponse();
    void receiveData();
    void finish();

    QUrl m_url;
    URLConnectionDelegate *m_delegate = nullptr;
    QPointer<QNetworkReply> m_reply;
    bool m_responded = false;
};
