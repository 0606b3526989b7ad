#include "NetworkErrorKind.h"

namespace NetworkErrorKind {

bool isTransportFailure(QNetworkReply::NetworkError error)
{
    // Network and proxy errors come below the content errors (201 on); a broken exchange
    // (a chunk that never ends) is the protocol's failure.
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
           || error == QNetworkReply::ProtocolFailure;
}

} // namespace NetworkErrorKind
