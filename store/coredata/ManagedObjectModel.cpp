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

const QString &ManagedObjectModel::attributeName(RecordAttribute attribute)
{
    // Made once: statements are built from these names on every fetch.
    static const std::array<QString, attributeCount> names = [] {
        std::array<QString, attributeCount> made;
        for (size_t i = 0; i < made.size(); ++i)
            made[i] = QString::fromLatin1(attributes.at(i).name);
        return made;
    }();
    return names.at(size_t(attribute));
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
    QStringList statements{QStringLiteral("CREATE TABLE %1 (%2)").arg(entityName, columns.join(QStringLiteral(", ")))};
    for (const Index &index : indexes())
        statements << index.statement;
    return statements;
}

QList<ManagedObjectModel::Index> ManagedObjectModel::indexes()
{
    const auto index = [](const char *name, const QString &definition) {
        return Index{QString::fromLatin1(name),
                     QStringLiteral("CREATE INDEX %1 ON %2 %3").arg(QLatin1String(name), entityName, definition)};
    };
    // A look-up whose conditions are equalities on an index's leading columns is a seek.
    return {
        // The look-up by key, first day first.
        index("RecordedInfoEntityKey", QStringLiteral("(infoKey, infoType, timeDate)")),
        // A day's records by kind and start: the day list, the sleep list, the writers'
        // duplicate checks of step and sleep segments (the first four columns compared) and,
        // with the state, the calendar's marks.
        index("RecordedInfoEntityDay", QStringLiteral("(timeDate, infoType, timeStart, dataSource, infoStatusFlag)")),
        // One kind in day order: the weight curve and the merges' look-ups of a day's totals.
        index("RecordedInfoEntityKind", QStringLiteral("(infoType, timeDate, infoStatusFlag)")),
        // The day totals in day order, with every value the all-time statistics read or
        // test, so that a pass over them never visits the table.
        index("RecordedInfoEntityDayTotals",
              QStringLiteral("(timeDate, stepCount, statistics, infoStatusFlag) WHERE statistics = 1")),
        // The same for the records whose calories the all-time figures count: the day totals
        // and the sports the user entered. The condition is the statistics' own, term for
        // term, or the store would not take the index.
        index("RecordedInfoEntityCalories",
              QStringLiteral("(timeDate, calorie, statistics, infoType, sportType, infoStatusFlag) "
                             "WHERE (statistics = 1 OR (infoType = 2 AND sportType IS NOT 0 AND sportType IS NOT NULL))")),
    };
}

QStringList ManagedObjectModel::expectedColumns()
{
    QStringList columns{primaryKeyColumn};
    for (const auto &attribute : attributes)
        columns << QString::fromLatin1(attribute.name);
    return columns;
}
