#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The head of an HTTP reply as a connection's delegate hears it.
struct URLResponse {
    QUrl URL;
    int statusCode = 0;
    // The announced body length, or -1 when the server did not announce one.
    qint64 expectedContentLength = -1;
    // The media type without parameters, in lower case ("text/html").
    QString MIMEType;
    // The Content-Type header as sent, parameters included.
    QByteArray contentType;
};
