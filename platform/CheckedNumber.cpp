/*
 * Converts doubles, texts and variants to qint64 within the caller's bounds, and refuses anything
 * else with a warning. The text form reads whole numbers exactly and hands any other numeric text
 * to the double form. The variant form chooses by stored type between exact integer checks, the
 * double form and the text form.
 */
#include "CheckedNumber.h"

#include <QDebug>
#include <QString>
#include <QVariant>

#include <cmath>

namespace CheckedNumber {

namespace {

// 2^63 as a double: every double below it (and at or above -2^63) converts to qint64.
constexpr double twoToThe63 = 9223372036854775808.0;

// Logs the refusal and returns nullopt, so callers can return its result directly; a null `what`
// is logged as "value".
std::optional<qint64> refuse(const char *what, const QString &value)
{
    qWarning().noquote() << QStringLiteral("Refused number for %1: %2")
                                .arg(QString::fromUtf8(what ? what : "value"), value);
    return std::nullopt;
}

} // namespace

std::optional<qint64> toInteger(double value, const char *what, qint64 minimum, qint64 maximum)
{
    if (!std::isfinite(value))
        return refuse(what, QString::number(value));
    // Truncation goes towards zero: 2.9 gives 2 and -2.9 gives -2.
    const double whole = std::trunc(value);
    // This check comes before the cast because casting a double at or beyond 2^63 is undefined.
    // -2^63 itself passes, since it is exactly qint64's minimum.
    if (whole < -twoToThe63 || whole >= twoToThe63)
        return refuse(what, QString::number(value, 'g', 17));
    const qint64 result = qint64(whole);
    if (result < minimum || result > maximum)
        return refuse(what, QString::number(value, 'g', 17));
    return result;
}

std::optional<qint64> toInteger(const QString &text, const char *what, qint64 minimum,
                                qint64 maximum)
{
    const QString trimmed = text.trimmed();
    // Whole numbers are read exactly: a double cannot hold every 64-bit integer.
    bool ok = false;
    // For example "9007199254740993" is read exactly here, whereas as a double it would become
    // 9007199254740992.
    const qint64 exact = trimmed.toLongLong(&ok);
    if (ok) {
        if (exact < minimum || exact > maximum)
            return refuse(what, trimmed);
        return exact;
    }
    // Fractions and exponents reach this point: "1e3" gives 1000 and "2.7" gives 2.
    const double number = trimmed.toDouble(&ok);
    if (!ok)
        return refuse(what, text.left(40));
    return toInteger(number, what, minimum, maximum);
}

std::optional<qint64> toInteger(const QVariant &value, const char *what, qint64 minimum,
                                qint64 maximum)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar: {
        const qint64 exact = value.toLongLong();
        if (exact < minimum || exact > maximum)
            return refuse(what, QString::number(exact));
        return exact;
    }
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar: {
        const quint64 exact = value.toULongLong();
        // Values above qint64's maximum are refused before the cast, which would otherwise turn
        // them negative.
        if (exact > quint64(maximumInteger) || qint64(exact) < minimum || qint64(exact) > maximum)
            return refuse(what, QString::number(exact));
        return qint64(exact);
    }
    case QMetaType::Bool:
        // true and false become 1 and 0, and are then checked against the bounds.
        return toInteger(double(value.toBool()), what, minimum, maximum);
    case QMetaType::Double:
    case QMetaType::Float:
        return toInteger(value.toDouble(), what, minimum, maximum);
    case QMetaType::QString:
        return toInteger(value.toString(), what, minimum, maximum);
    case QMetaType::QByteArray:
        return toInteger(QString::fromUtf8(value.toByteArray()), what, minimum, maximum);
    // Invalid variants, lists and any other type are refused, logged by their type name.
    default:
        return refuse(what, QStringLiteral("<%1>").arg(QString::fromUtf8(value.typeName())));
    }
}

} // namespace CheckedNumber
