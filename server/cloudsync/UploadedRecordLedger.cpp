/*
 * Keeps one fingerprint per uploaded record, keyed by its key and kind, and later compares a
 * record's current values against it. identity() gives the same pair as one text, for example
 * "abc/3". Adding the same key and kind again replaces the earlier fingerprint.
 */
#include "UploadedRecordLedger.h"

#include <QHashFunctions>

QString UploadedRecordLedger::identity(const QString &infoKey, qint64 infoType)
{
    return infoKey + u'/' + QString::number(infoType);
}

QString UploadedRecordLedger::identity(const RecordedInfoEntity &record)
{
    return identity(record.infoKey(), record.infoType());
}

// Each attribute's variant index is chained in with its value's hash, so an integer 5 and a double
// 5.0 differ; a value of none of the three types adds only its index.
size_t UploadedRecordLedger::fingerprint(const RecordedInfoEntity &record)
{
    // Every value with its type, hashed in turn without building a text of them.
    size_t hash = 0;
    for (int i = 0; i < ManagedObjectModel::attributeCount; ++i) {
        const AttributeValue &value = record.value(ManagedObjectModel::attributeAt(i));
        size_t valueHash = 0;
        if (const qint64 *whole = std::get_if<qint64>(&value))
            valueHash = qHash(*whole);
        else if (const double *real = std::get_if<double>(&value))
            valueHash = qHash(*real);
        else if (const QString *text = std::get_if<QString>(&value))
            valueHash = qHash(*text);
        hash = qHashMulti(hash, value.index(), valueHash);
    }
    return hash;
}

void UploadedRecordLedger::add(const RecordedInfoEntity &record)
{
    m_fingerprints.insert({record.infoKey(), record.infoType()}, fingerprint(record));
}

bool UploadedRecordLedger::isUnchangedSinceUpload(const RecordedInfoEntity &record) const
{
    const auto it = m_fingerprints.constFind({record.infoKey(), record.infoType()});
    return it != m_fingerprints.cend() && *it == fingerprint(record);
}
