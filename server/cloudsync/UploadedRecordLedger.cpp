#include "UploadedRecordLedger.h"

#include <QByteArray>

QString UploadedRecordLedger::identity(const QString &infoKey, qint64 infoType)
{
    return infoKey + u'/' + QString::number(infoType);
}

QString UploadedRecordLedger::identity(const RecordedInfoEntity &record)
{
    return identity(record.infoKey(), record.infoType());
}

size_t UploadedRecordLedger::fingerprint(const RecordedInfoEntity &record)
{
    QByteArray values;
    values.reserve(512);
    for (int i = 0; i < ManagedObjectModel::attributeCount; ++i) {
        const AttributeValue &value = record.value(ManagedObjectModel::attributeAt(i));
        values += char('0' + value.index());
        if (const qint64 *whole = std::get_if<qint64>(&value))
            values += QByteArray::number(*whole);
        else if (const double *real = std::get_if<double>(&value))
            values += QByteArray::number(*real, 'g', 17);
        else if (const QString *text = std::get_if<QString>(&value))
            values += text->toUtf8();
        values += '\x1f';
    }
    return qHash(values, 0);
}

void UploadedRecordLedger::add(const RecordedInfoEntity &record)
{
    m_fingerprints.insert(identity(record), fingerprint(record));
}

bool UploadedRecordLedger::isUnchangedSinceUpload(const RecordedInfoEntity &record) const
{
    const auto it = m_fingerprints.constFind(identity(record));
    return it != m_fingerprints.cend() && *it == fingerprint(record);
}
