/*
 * Keeps the single installed Channel in a singleton, and a later install replaces it. Until both
 * functions are set, availability answers false with a warning, and requests are dropped without
 * calling either callback.
 */
#include "DataServerRequestHook.h"

#include "platform/Singletons.h"

namespace DataServerRequestHook {

namespace {
struct Installed {
    Channel channel;
};

Channel &channel()
{
    return SingletonHolder<Installed>::instance()->channel;
}
} // namespace

void install(Channel installed)
{
    channel() = std::move(installed);
}

bool isInstalled()
{
    // A channel with only one of its two functions counts as not installed.
    return channel().networkConnectionIsAvailable && channel().postUrlRequest;
}

bool networkConnectionIsAvailable()
{
    if (!isInstalled()) {
        qWarning("DataServerRequestHook: the data-server channel is not installed");
        return false;
    }
    return channel().networkConnectionIsAvailable();
}

void postUrlRequest(quint64 messageCode, const QVariantMap &params, Completion completion, Failure failure)
{
    if (!isInstalled())
        return;
    channel().postUrlRequest(messageCode, params, std::move(completion), std::move(failure));
}

} // namespace DataServerRequestHook
