/*
 * Every function forwards its argument unchanged to the CommonBase64 overload of the same kind, so
 * both families always give identical output and reject the same input. The "With" functions and
 * the overloaded BOBase64EncodedData/BOBase64EncodedString names take the same paths, and the
 * argument's type chooses them.
 */
#include "BOBase64.h"

#include "CommonBase64.h"

namespace BOBase64 {

QString BOBase64EncodedStringWithString(const QString &text)
{
    return CommonBase64::base64EncodedString(text);
}

QString BOBase64EncodedStringWithData(const QByteArray &data)
{
    return CommonBase64::base64EncodedString(data);
}

QByteArray BOBase64EncodedDataWithString(const QString &text)
{
    return CommonBase64::base64EncodedData(text);
}

QByteArray BOBase64EncodedDataWithData(const QByteArray &data)
{
    return CommonBase64::base64EncodedData(data);
}

// Overloaded on QString and QByteArray: a QString is encoded through its UTF-8 bytes, while a
// QByteArray (at 48) is encoded as the bytes themselves.
QByteArray BOBase64EncodedData(const QString &text)
{
    return CommonBase64::base64EncodedData(text);
}

QString BOBase64EncodedString(const QString &text)
{
    return CommonBase64::base64EncodedString(text);
}

// No value comes back when the input is not padded base64, or when its decoded bytes are not
// UTF-8.
std::optional<QString> BOBase64DecodedString(const QString &base64)
{
    return CommonBase64::base64DecodedString(base64);
}

std::optional<QByteArray> BOBase64DecodedData(const QString &base64)
{
    return CommonBase64::base64DecodedData(base64);
}

QByteArray BOBase64EncodedData(const QByteArray &data)
{
    return CommonBase64::base64EncodedData(data);
}

QString BOBase64EncodedString(const QByteArray &data)
{
    return CommonBase64::base64EncodedString(data);
}

std::optional<QByteArray> BOBase64DecodedData(const QByteArray &base64)
{
    return CommonBase64::base64DecodedData(base64);
}

std::optional<QString> BOBase64DecodedString(const QByteArray &base64)
{
    return CommonBase64::base64DecodedString(base64);
}

} // namespace BOBase64
