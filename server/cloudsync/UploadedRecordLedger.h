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
    // A record's key and kind with their hash, which the table compares before the texts:
    // a long history is looked up without reading the key texts of its neighbours.
    struct Identity {
        Identity(const QString &infoKey, qint64 infoType);
        QString infoKey;
        qint64 infoType;
        size_t hash;
        friend bool operator==(const Identity &a, const Identity &b)
        {
            return a.hash == b.hash && a.infoType == b.infoType && a.infoKey == b.infoKey;
        }
        friend size_t qHash(const Identity &identity, size_t) { return identity.hash; }
    };

    static size_t fingerprint(const RecordedInfoEntity &record);

    QHash<Identity, size_t> m_fingerprints;
};
