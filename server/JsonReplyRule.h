#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// The rule by which the account server's and the weather service's replies are taken: a
// status from 200 to 299, the content type "text/html" (parameters allowed) and a JSON object
// or array as body. Anything else is refused with a text saying why.
namespace JsonReplyRule {

// The parsed body, or an invalid value with `problem` set (when given).
QVariant acceptedJson(int statusCode, const QByteArray &contentType, const QByteArray &body, QString *problem);

} // namespace JsonReplyRule
