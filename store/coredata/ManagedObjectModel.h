#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The attributes of the stored record, in declaration order.
enum class RecordAttribute {
    infoKey,
    infoType,
    bmi,
    calorie,
    complete,
    dataSource,
    distance,
    feeling,
    imageCloud,
    imageUrl,
    sportType,
    statistics,
    stepCount,
    weight,
    timeStart,
    timeDuration,
    timeDate,
    timeEnd,
    infoStatusFlag,
};

// The record store's model: the one entity "RecordedInfoEntity", its 19 optional attributes
// and their types, and the SQLite schema that holds them. The schema version is kept in the
// database's user_version, so a later model can recognise and migrate an older file.
class ManagedObjectModel
{
public:
    enum class AttributeType { Text, Integer, Double };

    static constexpr int attributeCount = 19;
    static constexpr int schemaVersion = 1;
    static const QString entityName; // "RecordedInfoEntity"
    static const QString primaryKeyColumn;

    static const QString &attributeName(RecordAttribute attribute);
    static AttributeType attributeType(RecordAttribute attribute);
    static RecordAttribute attributeAt(int index) { return RecordAttribute(index); }

    // An index of the table: its name and the statement that creates it.
    struct Index {
        QString name;
        QString statement;
    };

    // Statements that create the table and its indexes in an empty database.
    static QStringList schemaStatements();
    // The indexes the store keeps; a file of the same schema version with other indexes
    // is brought to these when it is opened (indexes hold no data of their own).
    static QList<Index> indexes();
    // The column names the table must have, primary key first.
    static QStringList expectedColumns();
};
