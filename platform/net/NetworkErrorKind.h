#pragma once

#include <QNetworkReply>

namespace NetworkErrorKind {

// True when the error is the network's (no connection, a hang-up mid-body, a time-out, ...)
// rather than an HTTP status the server answered with: a reply with such an error is not
// a whole answer, even when a status and part of a body came.
bool isTransportFailure(QNetworkReply::NetworkError error);

} // namespace NetworkErrorKind
