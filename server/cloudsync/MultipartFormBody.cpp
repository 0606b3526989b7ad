/*
 * Builds the content type and body of a multipart/form-data request with a fixed boundary. The
 * constructor keeps the text parameters, setFile optionally adds one file, and data joins them in
 * one pass.
 */
#include "MultipartFormBody.h"

QByteArray MultipartFormBody::contentType()
{
    return QByteArrayLiteral("multipart/form-data; boundary=") + boundary;
}

MultipartFormBody::MultipartFormBody(const QVariantMap &params)
    : m_params(params)
{
}

void MultipartFormBody::setFile(const QString &name, const QString &fileName, const QByteArray &bytes)
{
    m_fileFieldName = name;
    m_fileName = fileName;
    m_fileBytes = bytes;
}

QByteArray MultipartFormBody::data() const
{
    const QByteArray separator = QByteArrayLiteral("--") + boundary + "\r\n";
    QByteArray body;
    // Space for the file plus a guess for the headers and text parts; a larger body simply grows.
    body.reserve(m_fileBytes.size() + 512);
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) {
        body += separator;
        body += "Content-Disposition: form-data; name=\"" + it.key().toUtf8() + "\"\r\n\r\n";
        // Each value goes through QVariant::toString, so a value with no string form is sent as an
        // empty part.
        body += it.value().toString().toUtf8() + "\r\n";
    }
    // An empty archive travels without a file part.
    if (!m_fileBytes.isEmpty()) {
        body += separator;
        body += "Content-Disposition: form-data; name=\"" + m_fileFieldName.toUtf8() + "\"; filename=\""
            + m_fileName.toUtf8() + "\"\r\n";
        body += "Content-Type: multipart/form-data\r\n\r\n";
        body += m_fileBytes;
        body += "\r\n";
    }
    body += QByteArrayLiteral("--") + boundary + "--\r\n";
    return body;
}
