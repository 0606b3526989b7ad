#pragma once

#include <QByteArray>
#include <QUrl>

// One request to the file service, ready to send: a multipart POST.
struct FileServiceRequest {
    QUrl url;
    QByteArray contentType; // "multipart/form-data; boundary=HttpPostRequestBoundary"
    QByteArray body;
};
