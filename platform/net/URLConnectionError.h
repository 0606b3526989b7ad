#pragma once

#include <QString>

// Why a connection failed: the network layer's error code and text, and the address without
// its query (a query may carry a token, which must not reach a log line).
struct URLConnectionError {
    qint64 code = 0;
    QString localizedDescription;
    QString failingURLString;
};
