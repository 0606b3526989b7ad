/*
 * Runs one HTTP GET through a URLConnection whose delegate is the request itself. send moves the
 * call to the main thread if needed, creates the request and parents it to a process-wide owner
 * object that keeps it alive. The delegate callbacks record the response head and collect the body
 * chunks; when loading finishes, JsonReplyRule decides between completion and failure. Either path
 * posts its block to the main queue and then calls end, which cancels the connection, drops both
 * blocks and schedules deletion.
 */
#include "HttpGetRequest.h"

#include "JsonReplyRule.h"
#include "ServerEndpoints.h"

#include "platform/MainQueue.h"
#include "platform/Singletons.h"
#include "platform/net/URLConnection.h"

#include <QThread>

namespace {

// Requests in flight belong to the process, as the phone's connections belong to its run
// loop; they go with the other process-wide objects (so a fresh world frees the ones that
// still wait for a time-out it will never fire).
struct RequestsInFlight {
    // Parent of every request still in flight; when this singleton is destroyed, QObject's
    // destructor deletes the children that never finished.
    QObject owner;
};

} // namespace

void HttpGetRequest::send(const QUrl &url, CompletionBlock completion, FailureBlock failure)
{
    send(url, ServerEndpoints::requestTimeoutSeconds, std::move(completion), std::move(failure));
}

void HttpGetRequest::send(const QUrl &url, double timeoutSeconds, CompletionBlock completion, FailureBlock failure)
{
    // Requests are created on the main thread so their connection and deleteLater run in its event
    // loop; any other thread re-posts the same call there and returns at once.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        MainQueue::async([=] { send(url, timeoutSeconds, completion, failure); });
        return;
    }
    auto *request = new HttpGetRequest(url, timeoutSeconds, std::move(completion), std::move(failure));
    // No pointer is kept: the owner object holds the request until end() schedules its deletion.
    request->setParent(&SingletonHolder<RequestsInFlight>::instance()->owner);
}

HttpGetRequest::HttpGetRequest(const QUrl &url, double timeoutSeconds, CompletionBlock completion, FailureBlock failure)
    : m_url(url)
    , m_completion(std::move(completion))
    , m_failure(std::move(failure))
    , m_connection(std::make_unique<URLConnection>(
          url, ReplyLimits{maximumReplyBytes, timeoutSeconds, ServerEndpoints::requestDeadlineSeconds},
          static_cast<URLConnectionDelegate *>(this)))
{
}

HttpGetRequest::~HttpGetRequest() = default;

void HttpGetRequest::connectionDidReceiveResponse(URLConnection *, const URLResponse &response)
{
    // A later head replaces an earlier one; the status and content type used at the end come from
    // the last head received.
    m_response = response;
}

void HttpGetRequest::connectionDidReceiveData(URLConnection *, const QByteArray &data)
{
    m_body += data;
}

void HttpGetRequest::connectionDidFinishLoading(URLConnection *)
{
    QString problem;
    // The same rule as the account server's requests: a 2xx status, text/html and a JSON body.
    const QVariant reply = JsonReplyRule::acceptedJson(m_response.statusCode, m_response.contentType, m_body, &problem);
    if (!problem.isEmpty()) {
        fail(problem);
        return;
    }
    if (m_completion)
        MainQueue::async([completion = m_completion, reply] { completion(reply); });
    end();
}

void HttpGetRequest::connectionDidFailWithError(URLConnection *, const URLConnectionError &error)
{
    fail(error.localizedDescription);
}

void HttpGetRequest::fail(const QString &description)
{
    // The error carries the connection's loggable form of the address rather than m_url itself.
    const NetworkRequestError error{description, URLConnection::loggableAddress(m_url)};
    qWarning("HttpGetRequest: %s failed: %s", qPrintable(error.failingURLString), qPrintable(description));
    if (m_failure)
        MainQueue::async([failure = m_failure, error] { failure(error); });
    end();
}

void HttpGetRequest::end()
{
    // Nothing more is reported, whatever the connection still has.
    m_connection->cancel();
    // With both blocks cleared, any callback that still arrives after the cancel has nothing to
    // call.
    m_completion = nullptr;
    m_failure = nullptr;
    // Deferred because this runs inside a callback from m_connection; deleting now would destroy
    // the connection while it is still calling into this object.
    deleteLater();
}
