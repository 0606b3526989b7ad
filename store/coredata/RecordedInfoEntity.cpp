/*
 * Keeps a record's values converted to each attribute's declared type and tracks changed
 * attributes in a bitmask. The owning context is told on the first change so that it can list the
 * object as changed. The typed readers convert the stored value through AttributeValues.
 */
#include "RecordedInfoEntity.h"

#include "platform/CheckedNumber.h"
#include "store/coredata/ManagedObjectContext.h"

#include <cmath>

namespace {

// What is no whole number in range is not kept: the attribute stays absent.
AttributeValue checkedInteger(RecordAttribute attribute, const AttributeValue &value)
{
    const QByteArray name = ManagedObjectModel::attributeName(attribute).toUtf8();
    const std::optional<qint64> whole = std::holds_alternative<double>(value)
        ? CheckedNumber::toInteger(std::get<double>(value), name.constData())
        : CheckedNumber::toInteger(std::get<QString>(value), name.constData());
    return whole ? AttributeValue(*whole) : AttributeValue();
}

// Converts a value to the type its attribute holds, as the store would keep it.
AttributeValue coerced(RecordAttribute attribute, const AttributeValue &value)
{
    if (AttributeValues::isAbsent(value))
        return value;
    switch (ManagedObjectModel::attributeType(attribute)) {
    case ManagedObjectModel::AttributeType::Integer:
        // Doubles and texts go through CheckedNumber, and a value it rejects leaves the attribute
        // absent.
        if (std::holds_alternative<double>(value) || std::holds_alternative<QString>(value))
            return checkedInteger(attribute, value);
        return value;
    case ManagedObjectModel::AttributeType::Double:
        if (const qint64 *i = std::get_if<qint64>(&value))
            return double(*i);
        if (const QString *s = std::get_if<QString>(&value))
            return s->toDouble();
        return value;
    case ManagedObjectModel::AttributeType::Text:
        if (const qint64 *i = std::get_if<qint64>(&value))
            return QString::number(*i);
        // QString::number writes six significant digits by default, so 3.14159265 becomes
        // "3.14159".
        if (const double *d = std::get_if<double>(&value))
            return QString::number(*d);
        return value;
    }
    return value;
}

} // namespace

void RecordedInfoEntity::setValue(RecordAttribute attribute, const AttributeValue &value)
{
    // A deleted record ignores setters.
    if (m_deleted)
        return;
    m_values[size_t(attribute)] = coerced(attribute, value);
    // Only the change from no changed bits to some reaches the context; later changes just set
    // their bit. One bit per attribute means a quint32 holds at most 32 attributes.
    const bool firstChange = m_changedAttributes == 0;
    m_changedAttributes |= 1u << unsigned(attribute);
    if (firstChange && m_context)
        m_context->objectDidChange(this);
}

QString RecordedInfoEntity::text(RecordAttribute attribute) const
{
    return AttributeValues::toText(value(attribute));
}

qint64 RecordedInfoEntity::integer(RecordAttribute attribute) const
{
    return AttributeValues::toInteger(value(attribute));
}

double RecordedInfoEntity::real(RecordAttribute attribute) const
{
    return AttributeValues::toDouble(value(attribute));
}
