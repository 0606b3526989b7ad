#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

// What a failed data-server request reports: the error's description and the address that
// failed.
struct DataServerRequestError
{
    QString localizedDescription;
    QString failingURLString;
};

// Where the base screens' request wrapper meets the data-server channel (PostUrlRequest).
// DataServerChannel installs the channel here at launch; until then the network counts as
// unavailable, so requests end with the "no network" notice and never pretend to be sent.
namespace DataServerRequestHook {

using Completion = std::function<void(const QVariant &body)>;
using Failure = std::function<void(quint64 messageCode, const DataServerRequestError &error)>;

struct Channel
{
    // Whether the network can be reached now.
    std::function<bool()> networkConnectionIsAvailable;
    // Sends one message; the channel calls exactly one of the blocks, on the main queue.
    std::function<void(quint64 messageCode, const QVariantMap &params, Completion completion, Failure failure)>
        postUrlRequest;
};

void install(Channel channel);
bool isInstalled();
bool networkConnectionIsAvailable();
// Hands the request to the channel (nothing happens when none is installed).
void postUrlRequest(quint64 messageCode, const QVariantMap &params, Completion completion, Failure failure);

} // namespace DataServerRequestHook
