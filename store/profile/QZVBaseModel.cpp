/*
 * Turns a server dictionary into calls of a model's QVariant setters, found by name through Qt's
 * meta-object system, and offers the fixes that turn raw server values into texts or whole
 * numbers. setAttributes reads the subclass's key map, derives each setter's name, looks it up,
 * percent-decodes text values and invokes the setter. The fixes are static and share a text form
 * that prints booleans as 1 and 0.
 */
#include "QZVBaseModel.h"

#include "store/helpers/Url.h"

#include <QMetaMethod>

#include <limits>

namespace {

// Only these seven types count as numbers; a numeric text such as "0" does not, so stringValueFix
// keeps it.
bool baseModelIsNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The text a value shows when printed; numbers as the phone prints them (YES as 1).
QString textForm(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

// Leading blanks, an optional sign, then decimal digits, saturating at the integer range.
qint64 leadingInteger(const QString &text)
{
    qsizetype position = 0;
    while (position < text.size() && text.at(position).isSpace())
        ++position;
    bool negative = false;
    if (position < text.size() && (text.at(position) == QLatin1Char('-') || text.at(position) == QLatin1Char('+')))
        negative = text.at(position++) == QLatin1Char('-');
    qint64 magnitude = 0;
    constexpr qint64 limit = std::numeric_limits<qint64>::max();
    for (; position < text.size(); ++position) {
        const QChar character = text.at(position);
        if (character < QLatin1Char('0') || character > QLatin1Char('9'))
            break;
        const int digit = character.unicode() - u'0';
        // The overflow test runs before multiplying: with digit 7, the magnitude may be at most
        // (max − 7) / 10. A longer run saturates, so "99999999999999999999" gives the largest
        // qint64 and "-99999999999999999999" the smallest, while " -12ab" gives −12 and "abc"
        // gives 0.
        if (magnitude > (limit - digit) / 10)
            return negative ? std::numeric_limits<qint64>::min() : limit;
        magnitude = magnitude * 10 + digit;
    }
    return negative ? -magnitude : magnitude;
}

} // namespace

QZVBaseModel::QZVBaseModel(QObject *parent)
    : QObject(parent)
{
}

QMap<QString, QString> QZVBaseModel::attributeMapDictionary() const
{
    return {};
}

void QZVBaseModel::setAttributes(const QVariantMap &dataDic)
{
    const QMap<QString, QString> map = attributeMapDictionary();
    for (auto row = map.cbegin(); row != map.cend(); ++row) {
        QString setter = getSetterSelWithAttibuteName(row.value());
        setter.chop(1); // the trailing ":"
        // "setAvatarID:" becomes "setAvatarID(QVariant)", the form indexOfMethod matches; a setter
        // that is not Q_INVOKABLE, or that takes another type, gives −1 and is skipped.
        const QByteArray signature = QMetaObject::normalizedSignature(qPrintable(setter + QStringLiteral("(QVariant)")));
        const int index = metaObject()->indexOfMethod(signature.constData());
        if (index < 0)
            continue;
        const auto found = dataDic.constFind(row.key());
        if (found == dataDic.cend())
            continue;
        QVariant value = found.value();
        if (value.typeId() == QMetaType::QString) {
            const std::optional<QString> decoded = Url::urlDecodedString(value.toString());
            // A failed decode passes an invalid QVariant to the setter instead of skipping the
            // key.
            value = decoded ? QVariant(*decoded) : QVariant();
        }
        // Direct on the main thread, queued from any other (the model lives on the main thread).
        metaObject()->method(index).invoke(this, Qt::AutoConnection, Q_ARG(QVariant, value));
    }
}

QString QZVBaseModel::getSetterSelWithAttibuteName(const QString &attributeName)
{
    return QStringLiteral("set") + attributeName.left(1).toUpper() + attributeName.mid(1) + QLatin1Char(':');
}

QVariant QZVBaseModel::numberValueFix(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return qint64(0);
    // A double keeps only its whole part through the text, so 3.7 gives 3; true gives 1.
    return leadingInteger(textForm(value));
}

QString QZVBaseModel::stringValueFix(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString("");
    // false and 0.0 count as numbers equal to 0, so both give the empty text.
    if (baseModelIsNumber(value) && value.toDouble() == 0)
        return QString("");
    return textForm(value);
}

QString QZVBaseModel::clearZeroValueString(const QString &text)
{
    return text == QLatin1String("0") ? QString("") : text;
}
