#pragma once

#include "LoopbackHttpServer.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The file service of the cloud synchronisation on loopback. It reads the multipart
// requests, keeps each account's records from the uploaded archives and answers:
// - the require-upload check ("action" 1) with "result" 0, "exist" (1 once the account
//   uploaded) and "fileSize" (the size of the last archive it took);
// - the upload ("action" 2): applies the "_add", "_update" and "_delete" files to the
//   account's records, tracks and points, remembers the keys of "sport_info_local" (the
//   records the phone already holds) and the archive's size;
// - the record download: "zolt_info_down" with every record the phone does not hold yet,
//   zipped;
// - the track download ("id" a track id, the record's key): "gps_info_down" and
//   "point_info_down" of that record, zipped; an unknown track gives an empty body.
// Each step can be scripted to answer something else.
class FileServicePeer : public QObject
{
    Q_OBJECT
public:
    enum class Step { RequireUpload, Upload, RecordDownload, TrackDownload };

    // One request as the service read it.
    struct Call {
        Step step = Step::RequireUpload;
        QByteArray contentType;
        QByteArray body;
        QMap<QString, QString> params; // text parts
        QByteArray fileName;           // of the file part, if any
        QByteArray fileContentType;
        QByteArray file;
    };

    // What the service holds for one account.
    struct Account {
        QMap<QString, QByteArray> records;       // key "infoKey/infoType" → its upload line (19 fields)
        QMap<QString, QByteArray> trackLines;    // infoKey → its GPS summary line
        QMap<QString, QList<QByteArray>> points; // infoKey → its point lines, in order
        QSet<QString> heldByPhone;          // keys of the last "sport_info_local"
        qint64 archiveSize = -1;            // -1 before the first upload
        QByteArray archive;
    };

    explicit FileServicePeer(QObject *parent = nullptr);

    bool start(quint16 port = 0);
    QString baseUrl() const;
    LoopbackHttpServer &server() { return m_server; }

    // Answers a step with this reply until cleared (nothing clears it).
    void script(Step step, std::optional<LoopbackHttpServer::Reply> reply);

    QList<Call> calls() const { return m_calls; }
    QList<Call> calls(Step step) const;
    Account account(const QString &id) const { return m_accounts.value(id); }
    void setAccount(const QString &id, const Account &account) { m_accounts.insert(id, account); }

    // The text and file parts of a multipart body; nothing when it cannot be read.
    static std::optional<Call> parseMultipart(const QByteArray &contentType, const QByteArray &body);

private:
    LoopbackHttpServer::Reply handle(const LoopbackHttpServer::Request &request);
    LoopbackHttpServer::Reply upload(const Call &call);
    LoopbackHttpServer::Reply recordDownload(const Call &call) const;
    LoopbackHttpServer::Reply trackDownload(const Call &call) const;

    LoopbackHttpServer m_server;
    QMap<Step, LoopbackHttpServer::Reply> m_scripts;
    QList<Call> m_calls;
    QHash<QString, Account> m_accounts;
};
