/*
 * Installs a channel whose two functions forward to PostUrlRequest's availability check and
 * sender, adapting the failure callback to DataServerRequestError.
 */
#include "DataServerChannel.h"

#include "server/PostUrlRequest.h"
#include "shell/base/DataServerRequestHook.h"

namespace DataServerChannel {

void install()
{
    DataServerRequestHook::Channel channel;
    channel.networkConnectionIsAvailable = [] { return PostUrlRequest::networkConnectionIsAvailable(); };
    channel.postUrlRequest = [](quint64 messageCode, const QVariantMap &params,
                                DataServerRequestHook::Completion completion, DataServerRequestHook::Failure failure) {
        PostUrlRequest::FailureBlock failureBlock;
        // An empty failure stays empty instead of being wrapped; a given one receives the network
        // error's description and failing address.
        if (failure) {
            failureBlock = [failure](quint64 code, const NetworkRequestError &error) {
                failure(code, DataServerRequestError{error.localizedDescription, error.failingURLString});
            };
        }
        PostUrlRequest::postUrlRequestWithMessageCode(messageCode, params, std::move(completion),
                                                      std::move(failureBlock));
    };
    DataServerRequestHook::install(std::move(channel));
}

} // namespace DataServerChannel
