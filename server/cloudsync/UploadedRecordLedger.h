#pragma once

#include "store/coredata/RecordedInfoEntity.h"

#include <QHash>
#include <QString>

// The records with pending changes (added, updated, deleted) that went into the upload
// files, each with a fingerprint of its values at writing time. After the download, only
// these records may give way to the service's copies, and only when they have not changed
// since: a record made or changed while the synchronisation ran stays for the next one.
class UploadedRecordLedger
{
public:
    // A record is known by its key and kind.
    static QString identity(const QString &infoKey, qint64 infoType);
    static QString identity(const RecordedInfoEntity &record);

    void add(const RecordedInfoEntity &record);
    // Room for this many records, so that a long history is not rehashed as it grows.
    void reserve(qsizetype records) { m_fingerprints.reserve(records); }
    bool isUnchangedSinceUpload(const RecordedInfoEntity &record) const;

    bool isEmpty() const { return m_fingerprints.isEmpty(); }
    qsizetype size() const { return m_fingerprints.size(); }
    void clear() { m_fingerprints.clear(); }

private:
    static size_t fingerprint(const RecordedInfoEntity &record);

    QHash<std::pair<QString, qint64>, size_t> m_fingerprints; // by key and kind
};
