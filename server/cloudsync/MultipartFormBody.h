#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The multipart form body of the file service's requests: one text part per parameter
// (in the map's order), then an optional file part, then the closing boundary.
class MultipartFormBody
{
public:
    static constexpr const char *boundary = "HttpPostRequestBoundary";

    // "multipart/form-data; boundary=HttpPostRequestBoundary"
    static QByteArray contentType();

    explicit MultipartFormBody(const QVariantMap &params);

    // Adds the file part; the service expects the content type "multipart/form-data" on it.
    void setFile(const QString &name, const QString &fileName, const QByteArray &bytes);

    QByteArray data() const;

private:
    QVariantMap m_params;
    QString m_fileName;
    QString m_fileFieldName;
    QByteArray m_fileBytes;
};
