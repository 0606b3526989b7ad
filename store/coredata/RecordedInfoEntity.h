#pragma once

#include "store/coredata/AttributeValue.h"
#include "store/coredata/ManagedObjectModel.h"

#include <QString>

#include <array>
#include <memory>

class ManagedObjectContext;

// One stored record, as a live object of the context that fetched or created it. The same
// row always comes back as the same object while someone holds it; a change made through
// a setter stays pending in the context until the context is saved. Unset attributes are
// absent: numbers read as 0 and texts as null.
class RecordedInfoEntity : public std::enable_shared_from_this<RecordedInfoEntity>
{
public:
    RecordedInfoEntity() = default;
    RecordedInfoEntity(const RecordedInfoEntity &) = delete;
    RecordedInfoEntity &operator=(const RecordedInfoEntity &) = delete;

    QString infoKey() const { return text(RecordAttribute::infoKey); }
    qint64 infoType() const { return integer(RecordAttribute::infoType); }
    QString bmi() const { return text(RecordAttribute::bmi); }
    double calorie() const { return real(RecordAttribute::calorie); }
    qint64 complete() const { return integer(RecordAttribute::complete); }
    QString dataSource() const { return text(RecordAttribute::dataSource); }
    double distance() const { return real(RecordAttribute::distance); }
    QString feeling() const { return text(RecordAttribute::feeling); }
    QString imageCloud() const { return text(RecordAttribute::imageCloud); }
    QString imageUrl() const { return text(RecordAttribute::imageUrl); }
    qint64 sportType() const { return integer(RecordAttribute::sportType); }
    qint64 statistics() const { return integer(RecordAttribute::statistics); }
    qint64 stepCount() const { return integer(RecordAttribute::stepCount); }
    QString weight() const { return text(RecordAttribute::weight); }
    QString timeStart() const { return text(RecordAttribute::timeStart); }
    QString timeDuration() const { return text(RecordAttribute::timeDuration); }
    QString timeDate() const { return text(RecordAttribute::timeDate); }
    QString timeEnd() const { return text(RecordAttribute::timeEnd); }
    qint64 infoStatusFlag() const { return integer(RecordAttribute::infoStatusFlag); }

    void setInfoKey(const QString &v) { setValue(RecordAttribute::infoKey, textValue(v)); }
    void setInfoType(qint64 v) { setValue(RecordAttribute::infoType, v); }
    void setBmi(const QString &v) { setValue(RecordAttribute::bmi, textValue(v)); }
    void setCalorie(double v) { setValue(RecordAttribute::calorie, v); }
    void setComplete(qint64 v) { setValue(RecordAttribute::complete, v); }
    void setDataSource(const QString &v) { setValue(RecordAttribute::dataSource, textValue(v)); }
    void setDistance(double v) { setValue(RecordAttribute::distance, v); }
    void setFeeling(const QString &v) { setValue(RecordAttribute::feeling, textValue(v)); }
    void setImageCloud(const QString &v) { setValue(RecordAttribute::imageCloud, textValue(v)); }
    void setImageUrl(const QString &v) { setValue(RecordAttribute::imageUrl, textValue(v)); }
    void setSportType(qint64 v) { setValue(RecordAttribute::sportType, v); }
    void setStatistics(qint64 v) { setValue(RecordAttribute::statistics, v); }
    void setStepCount(qint64 v) { setValue(RecordAttribute::stepCount, v); }
    void setWeight(const QString &v) { setValue(RecordAttribute::weight, textValue(v)); }
    void setTimeStart(const QString &v) { setValue(RecordAttribute::timeStart, textValue(v)); }
    void setTimeDuration(const QString &v) { setValue(RecordAttribute::timeDuration, textValue(v)); }
    void setTimeDate(const QString &v) { setValue(RecordAttribute::timeDate, textValue(v)); }
    void setTimeEnd(const QString &v) { setValue(RecordAttribute::timeEnd, textValue(v)); }
    void setInfoStatusFlag(qint64 v) { setValue(RecordAttribute::infoStatusFlag, v); }

    const AttributeValue &value(RecordAttribute attribute) const { return m_values[size_t(attribute)]; }
    bool hasValue(RecordAttribute attribute) const { return !AttributeValues::isAbsent(value(attribute)); }
    // Sets a value as its attribute's type holds it and records the change.
    void setValue(RecordAttribute attribute, const AttributeValue &value);

    // The context's bookkeeping.
    qint64 objectID() const { return m_objectID; } // the row, 0 before the first save
    bool isInserted() const { return m_inserted; }  // created and not yet saved
    bool isDeleted() const { return m_deleted; }    // deleted (saved or pending)
    bool hasChanges() const { return m_changedAttributes != 0; }
    const ManagedObjectContext *managedObjectContext() const { return m_context; }

private:
    friend class ManagedObjectContext;

    QString text(RecordAttribute attribute) const;
    qint64 integer(RecordAttribute attribute) const;
    double real(RecordAttribute attribute) const;
    // An absent text stays absent; an empty text is a value.
    static AttributeValue textValue(const QString &v)
    {
        return v.isNull() ? AttributeValue() : AttributeValue(v);
    }

    std::array<AttributeValue, ManagedObjectModel::attributeCount> m_values;
    quint32 m_changedAttributes = 0; // one bit per attribute
    qint64 m_objectID = 0;
    bool m_inserted = false;
    bool m_deleted = false;
    ManagedObjectContext *m_context = nullptr;
};

using RecordedInfoEntityPtr = std::shared_ptr<RecordedInfoEntity>;
