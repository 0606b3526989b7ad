#include "JsonParse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>

#include <cmath>

namespace {

QString writeError(const QVariant &value);

template <typename Container>
QString firstWriteError(const Container &members)
{
    for (const QVariant &member : members) {
        QString error = writeError(member);
        if (!error.isEmpty())
            return error;
    }
    return {};
}

// Why JSON cannot hold the value, or an empty text when it can.
QString writeError(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        return QStringLiteral("Invalid type in JSON write (no object)");
    case QMetaType::QVariantMap:
        return firstWriteError(value.toMap());
    case QMetaType::QVariantHash:
        return firstWriteError(value.toHash());
    case QMetaType::QVariantList:
        return firstWriteError(value.toList());
    case QMetaType::Double:
    case QMetaType::Float:
        if (!std::isfinite(value.toDouble()))
            return QStringLiteral("Invalid number value (%1) in JSON write").arg(value.toDouble());
        return {};
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Nullptr:
    case QMetaType::QJsonValue:
    case QMetaType::QJsonObject:
    case QMetaType::QJsonArray:
    case QMetaType::QJsonDocument:
        return {};
    default:
        return QStringLiteral("Invalid type in JSON write (%1)").arg(QString::fromLatin1(value.typeName()));
    }
}

} // namespace

namespace JsonParse {

QVariant objectFromJsonString(const QString &text)
{
    if (text.isEmpty())
        return {};

    // The JSON reader takes only an object or an array at the top level, so the text is
    // read as the one element of an array. Error offsets are given back in the caller's
    // text (without the added bracket).
    const QByteArray wrapped = '[' + text.toUtf8() + ']';
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &parseError);
    QString error;
    if (parseError.error != QJsonParseError::NoError) {
        const int offset = qBound(0, parseError.offset - 1, int(wrapped.size() - 2));
        error = QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(offset);
    } else if (document.array().size() != 1) {
        error = document.array().isEmpty() ? QStringLiteral("no value")
                                           : QStringLiteral("more than one value at the top level");
    }
    if (!error.isEmpty()) {
        qDebug("objectFromJsonString error:%s", qPrintable(error));
        return {};
    }
    return document.array().first().toVariant();
}

QString jsonStringFromObject(const QVariant &object)
{
    const QString error = writeError(object);
    if (!error.isEmpty()) {
        qDebug("jsonStringFromObject error:%s", qPrintable(error));
        return QStringLiteral("");
    }
    // Written as the one element of an array, so that a bare text or number is written too;
    // the brackets are taken off again.
    const QJsonArray wrapper{QJsonValue::fromVariant(object)};
    const QByteArray written = QJsonDocument(wrapper).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(written.mid(1, written.size() - 2));
}

} // namespace JsonParse
