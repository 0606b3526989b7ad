/*
 * Decides whether a reply's status, content type and body form an acceptable JSON answer. The head
 * is checked first, and only an accepted head lets the body reach the parser.
 */
#include "JsonReplyRule.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace JsonReplyRule {

namespace {

// Why the reply's head is refused, or an empty text when it is accepted.
QString refusal(int statusCode, const QByteArray &contentType)
{
    if (statusCode < 200 || statusCode > 299)
        return QStringLiteral("Request failed: unacceptable status (%1)").arg(statusCode);
    // Only the media type before any ';' counts, trimmed and lower-cased: "Text/HTML;
    // charset=utf-8" passes as "text/html".
    const QByteArray mimeType = contentType.split(';').first().trimmed().toLower();
    if (mimeType != "text/html")
        return QStringLiteral("Request failed: unacceptable content-type: %1").arg(QString::fromLatin1(mimeType));
    return {};
}

} // namespace

QVariant acceptedJson(int statusCode, const QByteArray &contentType, const QByteArray &body, QString *problem)
{
    QString why = refusal(statusCode, contentType);
    QVariant reply;
    if (why.isEmpty()) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
        if (document.isNull())
            why = QStringLiteral("Reply is not JSON: %1").arg(parseError.errorString());
        else
            reply = document.toVariant();
    }
    // On success the problem text is set to empty, so callers test isEmpty rather than the
    // returned value.
    if (problem)
        *problem = why;
    return reply;
}

} // namespace JsonReplyRule
