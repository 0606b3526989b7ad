#pragma once

#include "server/HttpPostRequest.h"
#include "server/NetworkRequestError.h"
#include "server/cloudsync/DelegateReference.h"
#include "server/cloudsync/FileServiceRequest.h"
#include "server/cloudsync/LoginCloudSynchronizeCloudTimerDelegate.h"
#include "server/cloudsync/LoginCloudSynchronizeEventDelegate.h"
#include "server/cloudsync/LogoutCloudSynchronizeCloudTimerDelegate.h"
#include "server/cloudsync/LogoutCloudSynchronizeEventDelegate.h"
#include "server/cloudsync/QZVCloudSyncType.h"
#include "server/cloudsync/QZVFileResourceManagerDelegate.h"
#include "server/cloudsync/UploadedRecordLedger.h"
#include "store/coredata/RecordedInfoEntity.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <atomic>
#include <functional>

class QThread;
class RecordStoreRewrite;

// Keeps the record store and the account's copy on the file service in step. A sync
// writes the store's records into thirteen text files by sync state, zips them, asks the
// service whether it already holds that archive, uploads it, and (except when logging out)
// downloads the service's records and rewrites the store from them. It also fetches the
// track of a single GPS record on demand.
//
// Threads: a sync starts on its caller's thread; each reply of the file service is handled
// on a new thread of its own, where the chain goes on; the record store is used on those
// threads through their own store contexts. Every delegate call arrives on the main queue.
// One sync runs at a time: callers hold the data centre's `cloudSynchronizeLocked` from
// before the start to their end callback; the manager has no lock of its own.
class QZVFileResourceManager : public QObject
{
    Q_OBJECT
public:
    static QZVFileResourceManager *defaultManager();

    QZVFileResourceManager();
    ~QZVFileResourceManager() override;

    // Starts a sync of the current type; returns once the upload archive is built and the
    // require-upload request is on its way.
    void cloudSynchronize();
    // The login sync: the account's records on the service replace the store.
    void cloudSynchronizeWhenUserLogin();
    // The login sync after a sign-in that had to create the account: the account holds no
    // records yet, so the store keeps its records and sends every one of them to the service.
    void cloudSynchronizeWhenNewAccountLogin();
    void cloudSynchronizeWhenUserLogout();
    // Fetches the track `trackId` into the record with the key `recordId`; returns at once
    // and reports nothing.
    void downloadGPSInfo(const QString &trackId, const QString &recordId);

    QZVFileResourceManagerDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(QZVFileResourceManagerDelegate *delegate) { m_delegate.set(delegate); }
    LoginCloudSynchronizeEventDelegate *loginDelegate() const { return m_loginDelegate.get(); }
    void setLoginDelegate(LoginCloudSynchronizeEventDelegate *delegate) { m_loginDelegate.set(delegate); }
    LogoutCloudSynchronizeEventDelegate *logoutDelegate() const { return m_logoutDelegate.get(); }
    void setLogoutDelegate(LogoutCloudSynchronizeEventDelegate *delegate) { m_logoutDelegate.set(delegate); }
    LoginCloudSynchronizeCloudTimerDelegate *loginTimerDelegate() const { return m_loginTimerDelegate.get(); }
    void setLoginTimerDelegate(LoginCloudSynchronizeCloudTimerDelegate *delegate) { m_loginTimerDelegate.set(delegate); }
    LogoutCloudSynchronizeCloudTimerDelegate *logoutTimerDelegate() const { return m_logoutTimerDelegate.get(); }
    void setLogoutTimerDelegate(LogoutCloudSynchronizeCloudTimerDelegate *delegate) { m_logoutTimerDelegate.set(delegate); }

    // The work directory: the temporary folder plus "cloudSynchronous".
    QString resourceDirectory() const { return m_resourceDirectory; }
    qint64 csType() const { return m_csType; }
    // The archive of the sync in progress; empty between syncs.
    QByteArray dataForUpload() const { return m_dataForUpload; }
    // Builds the upload archive when none is held: empties the work directory, writes the
    // thirteen files and zips them. False when a file or the archive could not be made.
    bool dataForUploadCreate();

    // The upload files (each writer writes its files empty, without reading the store,
    // when asked to).
    void recordInfoSaveToFile(bool writeEmptyFiles);     // "sport_info_" files
    void GPSSportInfoSaveToFile(bool writeEmptyFiles);   // "gps_sport_info_" files
    void GPSOperationInfoSaveToFile(bool writeEmptyFiles); // "operation_time_info_" files
    void GPSPointInfoSaveToFile(bool writeEmptyFiles);   // "point_message_info_" files
    QString filePathWithFileName(const QString &fileName) const;
    // The thirteen upload files in archive order.
    static QStringList uploadFileNames();

    // Reading the downloads. parseRecordInfo rewrites the store from "zolt_info_down" in
    // one transaction; false, with the store as it was, when the file is missing or
    // unreadable or the rewrite could not be committed.
    bool parseRecordInfo();
    void filterDuplicateHealthStepInfos();
    void getOneAllDeviceEntityWithAllDeviceArr(const QList<RecordedInfoEntityPtr> &allDevice,
                                               const QList<RecordedInfoEntityPtr> &someDevice);
    void getNewAllDeviceEntityWithSomeDevice(const QList<RecordedInfoEntityPtr> &someDevice);
    // Reads "gps_info_down" and "point_info_down" from `directory` (the work directory when
    // empty) into the records with the key `recordId`.
    void parseGPSInfoFilewithRecordId(const QString &trackId, const QString &recordId,
                                      const QString &directory = QString());

    // The file service's requests.
    static FileServiceRequest zipFileUploadRequestWithZipData(const QByteArray &zipData, const QVariantMap &params);
    static FileServiceRequest zipFileDownloadRequestWithParams(const QVariantMap &params);
    static FileServiceRequest zipGPSFileDownloadRequestWithParams(const QVariantMap &params);
    // "uploadFileMd5": the MD5 of the archive's description text ("<" hexadecimal groups
    // of four bytes ">"), as the service expects it.
    static QString uploadFileMd5(const QByteArray &zipData);
    // A reply value read as an integer (a number or a numeric text; 0 when missing).
    static qint64 replyInteger(const QVariantMap &reply, const QString &key);

private:
    // The chain of a sync.
    void requireForUploadInfo();
    void requireForUploadInfoComplete(const QVariant &reply);
    void requireForUploadInfoFailed(const NetworkRequestError &error);
    void uploadInfo();
    void uploadInfoComplete(const QVariant &reply);
    void uploadInfoFailed(const NetworkRequestError &error);
    void downloadInfo();
    // The record archive was streamed into "downloadFile.zip" of the work directory.
    void downloadInfoComplete(qint64 archiveSize);
    void downloadInfoFailed(const NetworkRequestError &error);
    bool parseInfoFile();
    void cloudSynchronizeSucceed();
    void cloudSynchronizeFailed();
    void cloudSynchronizeEventComplete(bool success);
    void normalCloudSynchronizeEventComplete(bool success);
    void loginCloudSynchronizeEventComplete(bool success);
    void logoutCloudSynchronizeEventComplete(bool success);
    // The screen's end call, then in a later turn of the main queue the timer's.
    void reportEndThenTimer(const std::function<void(QZVFileResourceManager &)> &end,
                            const std::function<void(QZVFileResourceManager &)> &timer);
    void downloadGPSInfoComplete(qint64 archiveSize, const QString &folder, const QString &trackId,
                                 const QString &recordId);
    void cloudSynchroDirectoryClear();
    // A login sync started and has not brought the store and the service together yet (its
    // process may have died on the way): the next sync then downloads even when the service
    // holds an archive of the same size, and, after the login to a new account, sends every
    // record. Kept as a file beside the store, so it outlives the process.
    enum class LoginPending { None, AccountRecordsOwed, PhoneRecordsOwed };
    static QString loginPendingMarkerPath();
    static LoginPending loginPending();
    static void setLoginPending(LoginPending pending);
    void startLoginSync(LoginPending owed);
    // A login to a new account that failed before the service took the phone's records
    // leaves the account's ID here: the next login to that account still owes them, and
    // sends them instead of letting the account's (empty) files replace them.
    static QString newAccountOwedMarkerPath();
    static QString accountOwedThePhonesRecords();
    static void setAccountOwedThePhonesRecords(const QString &account);

    // Sends a request; the answer or the failure is handled on a new thread. With an
    // archive path the reply is an archive, streamed into that file.
    using ReplyStep = std::function<void(const HttpPostRequest::Response &response)>;
    using FailureStep = std::function<void(const NetworkRequestError &error)>;
    void send(const FileServiceRequest &request, const char *responseLog, const QString &archivePath,
              ReplyStep onReply, FailureStep onFailure);
    void runOnNewThread(std::function<void()> step);
    static QVariantMap accountParams();

    // The parse's parts.
    bool rewriteRecordStore(bool replaceEveryRecord);
    bool insertDownloadedRecords(const QByteArray &bytes, const QSet<QString> &keptPending, const RecordStoreRewrite &rewrite);
    QSet<QString> removeUploadedRecords();
    void dayTotalsRebuild();
    // Writes the "sport_info_" files when asked for, and the "_update", "_add" and "_delete"
    // files of the kinds of track line asked for, in one walk over the records (over the
    // workouts alone without the record files); the track files are written in the order
    // of the kinds' bits, after the record files.
    enum TrackFiles { NoTrackFiles = 0, OperationTimeFiles = 1, PointMessageFiles = 2, GpsSportFiles = 4, AllTrackFiles = 7 };
    void uploadFilesSaveToFiles(bool writeEmptyFiles, bool recordFiles, TrackFiles trackKinds);

    DelegateReference<QZVFileResourceManagerDelegate> m_delegate;
    DelegateReference<LoginCloudSynchronizeEventDelegate> m_loginDelegate;
    DelegateReference<LogoutCloudSynchronizeEventDelegate> m_logoutDelegate;
    DelegateReference<LoginCloudSynchronizeCloudTimerDelegate> m_loginTimerDelegate;
    DelegateReference<LogoutCloudSynchronizeCloudTimerDelegate> m_logoutTimerDelegate;

    QString m_resourceDirectory;
    QByteArray m_dataForUpload;
    std::atomic<qint64> m_csType{QZVCloudSyncTypeNormal};
    // This sync sends every record whole (the phone's records go to an account that has
    // none yet), and its download replaces only what it sent.
    bool m_sendEveryRecord = false;
    bool m_uploadAccepted = false; // the service took this sync's upload
    UploadedRecordLedger m_uploadLedger; // the sync's pending records that were written
    bool m_uploadFilesWritten = true;   // every upload file of this build was written
    QHash<QString, QByteArray> m_uploadFileBytes; // the bytes of the written files, by name

    QMutex m_threadsMutex;
    QList<QPointer<QThread>> m_threads;
    std::atomic<bool> m_shuttingDown{false};
};
