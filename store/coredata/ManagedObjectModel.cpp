#include "ManagedObjectModel.h"

const QString ManagedObjectModel::entityName = QStringLiteral("RecordedInfoEntity");
const QString ManagedObjectModel::primaryKeyColumn = QStringLiteral("recordId");

namespace {

struct AttributeDescription {
    const char *name;
    ManagedObjectModel::AttributeType type;
};

using Type = ManagedObjectModel::AttributeType;

const std::array<AttributeDescription, ManagedObjectModel::attributeCount> attributes = {{
    {"infoKey", Type::Text},
    {"infoType", Type::Integer},
    {"bmi", Type::Text},
    {"calorie", Type::Double},
    {"complete", Type::Integer},
    {"dataSource", Type::Text},
    {"distance", Type::Double},
    {"feeling", Type::Text},
    {"imageCloud", Type::Text},
    {"imageUrl", Type::Text},
    {"sportType", Type::Integer},
    {"statistics", Type::Integer},
    {"stepCount", Type::Integer},
    {"weight", Type::Text},
    {"timeStart", Type::Text},
    {"timeDuration", Type::Text},
    {"timeDate", Type::Text},
    {"timeEnd", Type::Text},
    {"infoStatusFlag", Type::Integer},
}};

const char *sqlType(Type type)
{
    switch (type) {
    case Type::Text: return "TEXT";
    case Type::Integer: return "INTEGER";
    case Type::Double: return "REAL";
    }
    return "TEXT";
}

} // namespace

QString ManagedObjectModel::attributeName(RecordAttribute attribute)
{
    return QString::fromLatin1(attributes.at(size_t(attribute)).name);
}

ManagedObjectModel::AttributeType ManagedObjectModel::attributeType(RecordAttribute attribute)
{
    return attributes.at(size_t(attribute)).type;
}

QStringList ManagedObjectModel::schemaStatements()
{
    QStringList columns{primaryKeyColumn + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const auto &attribute : attributes)
        columns << QStringLiteral("%1 %2").arg(QLatin1String(attribute.name), QLatin1String(sqlType(attribute.type)));
    return {
        QStringLiteral("CREATE TABLE %1 (%2)").arg(entityName, columns.join(QStringLiteral(", "))),
        // The look-up by key.
        QStringLiteral("CREATE INDEX RecordedInfoEntityKey ON %1 (infoKey, infoType)").arg(entityName),
        // A day's records by kind and start: the day list, the sleep list, the merges'
        // look-ups of a day's totals, the duplicate checks of segments and (with the state)
        // the calendar's marks.
        QStringLiteral("CREATE INDEX RecordedInfoEntityDay ON %1 (timeDate, infoType, timeStart, infoStatusFlag)")
            .arg(entityName),
        // One kind in day order: the weight curve.
        QStringLiteral("CREATE INDEX RecordedInfoEntityKind ON %1 (infoType, timeDate)").arg(entityName),
        // The day totals in day order, with every value the all-time statistics read or
        // test, so that a pass over them never visits the table.
        QStringLiteral("CREATE INDEX RecordedInfoEntityDayTotals ON %1 (timeDate, stepCount, statistics, infoStatusFlag) "
                       "WHERE statistics = 1")
            .arg(entityName),
        // The same for the records that carry calories.
        QStringLiteral("CREATE INDEX RecordedInfoEntityCalories ON %1 "
                       "(timeDate, calorie, statistics, sportType, infoStatusFlag) "
                       "WHERE (statistics = 1 OR sportType IS NOT 0)")
            .arg(entityName),
    };
}

QStringList ManagedObjectModel::expectedColumns()
{
    QStringList columns{primaryKeyColumn};
    for (const auto &attribute : attributes)
        columns << QString::fromLatin1(attribute.name);
    return columns;
}
