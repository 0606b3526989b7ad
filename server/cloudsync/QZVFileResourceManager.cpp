/*
 * Synchronises the record store with the file service and fetches single GPS tracks. Each sync is
 * a chain: build an archive of the upload files, send a question carrying its digest (action 1),
 * upload it (action 2), and, except at a logout, download the account's record archive, unpack it
 * and rewrite the store. Every ending goes through cloudSynchronizeEventComplete, which resets the
 * type to normal and reports on the main queue to the delegate for that type. Each network reply
 * runs its step on a new thread, and the destructor waits for those threads. Two marker files in
 * the documents directory carry a login's unfinished work over to the next sync.
 */
#include "QZVFileResourceManager.h"

#include "platform/CheckedNumber.h"
#include "platform/Environment.h"
#include "platform/MainQueue.h"
#include "platform/Singletons.h"
#include "server/HttpPostRequest.h"
#include "server/ServerEndpoints.h"
#include "server/SignedInAccount.h"
#include "server/cloudsync/MultipartFormBody.h"
#include "server/cloudsync/SyncFileFields.h"
#include "server/cloudsync/ZipArchive.h"
#include "store/coredata/CoreDataManager.h"
#include "store/coredata/ManagedObjectModel.h"
#include "store/helpers/JsonParse.h"
#include "store/helpers/MD5Encode.h"
#include "store/helpers/Utf8Bytes.h"
#include "store/profile/QZVUserInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

namespace {

const QString uploadPath = QStringLiteral("/zolt/services/FileService/gpsFileUpLoad");
const QString recordDownloadPath = QStringLiteral("/zolt/services/FileService/fileDownLoad");
const QString trackDownloadPath = QStringLiteral("/zolt/services/FileService/gpsFileDownLoad");

// The archive built for upload, and the file names the two downloads are saved under.
const QString uploadArchiveName = QStringLiteral("file.zip");
const QString recordArchiveName = QStringLiteral("downloadFile.zip");
const QString trackArchiveName = QStringLiteral("downloadGPSFile.zip");

// The login marker's text after the login to a new account; an empty marker owes the
// account's records.
const QByteArray phoneRecordsOwedText("sendEveryRecord");

QUrl fileServiceUrl(const QString &path)
{
    return QUrl(ServerEndpoints::fileServiceUrl() + path);
}

QString logText(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("(null)");
    // If JSON gives an empty string for the value, its plain string form is logged instead.
    const QString json = JsonParse::jsonStringFromObject(value);
    return json.isEmpty() ? value.toString() : json;
}

bool extractArchive(const QString &archivePath, const QString &directory)
{
    ZipArchive archive;
    if (!archive.unzipOpenFile(archivePath))
        return false;
    // The archive is closed whether or not extraction worked, and the result reports only the
    // extraction. A failed open returns before any close.
    const bool extracted = archive.unzipFileTo(directory, true);
    archive.unzipCloseFile();
    return extracted;
}

// Writes one of the markers the next sync reads beside the store; a failure is logged.
void writeMarker(const QString &path, const QByteArray &text)
{
    QFile marker(path);
    // A failed open, a short write and a failed flush are all logged the same way; the marker is
    // not removed after a failure.
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate) || marker.write(text) != text.size() || !marker.flush())
        qWarning("cannot write %s: %s", qPrintable(path), qPrintable(marker.errorString()));
}

} // namespace

QZVFileResourceManager *QZVFileResourceManager::defaultManager()
{
    return SingletonHolder<QZVFileResourceManager>::instance();
}

QZVFileResourceManager::QZVFileResourceManager()
    : m_resourceDirectory(QDir(Environment::temporaryDirectory()).filePath(QStringLiteral("cloudSynchronous")))
{
    // Moves the object to the application's thread, so queued calls aimed at it run there even if
    // defaultManager was first called on another thread.
    if (QCoreApplication *application = QCoreApplication::instance())
        moveToThread(application->thread());
}

QZVFileResourceManager::~QZVFileResourceManager()
{
    // Steps still running use this object: let them end. What they hand to the main
    // thread meanwhile (their reads of the user defaults among it) is delivered here.
    m_shuttingDown = true;
    // m_shuttingDown already keeps runOnNewThread from adding threads. The list is copied under
    // the mutex so the waiting below happens without holding it.
    QList<QPointer<QThread>> threads;
    {
        QMutexLocker locker(&m_threadsMutex);
        threads = m_threads;
    }
    for (const QPointer<QThread> &thread : std::as_const(threads)) {
        // A deleted thread turns its QPointer null, which ends its wait. Every 10 ms the queued
        // meta-calls for the application object are delivered, so a step blocked in
        // SignedInAccount::userID can finish instead of waiting forever on this thread.
        while (thread && !thread->wait(10))
            QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    }
}

// Entry points ----------------------------------------------------------------------------

void QZVFileResourceManager::cloudSynchronizeWhenUserLogin()
{
    const QString account = SignedInAccount::userID();
    // The phone's records are sent only when the signed-in account matches the new-account marker.
    // For example, a marker holding u42 and a sign-in as u42 give PhoneRecordsOwed; any other
    // account, or nobody signed in, fetches the account's records.
    const bool phoneRecordsOwed = !account.isEmpty() && account == accountOwedThePhonesRecords();
    if (phoneRecordsOwed)
        qInfo("login: account %s was made on this phone and has not had its records yet: they are sent",
              qPrintable(account));
    startLoginSync(phoneRecordsOwed ? LoginPending::PhoneRecordsOwed : LoginPending::AccountRecordsOwed);
}

void QZVFileResourceManager::cloudSynchronizeWhenNewAccountLogin()
{
    // An account just created always receives the phone's records.
    startLoginSync(LoginPending::PhoneRecordsOwed);
}

void QZVFileResourceManager::startLoginSync(LoginPending owed)
{
    // Until the store and the service are brought together, the next sync must finish
    // what this one owes.
    setLoginPending(owed);
    m_csType = QZVCloudSyncTypeLogin;
    // This flag decides what the archive carries. In parseInfoFile it also decides whether the
    // download replaces every record.
    m_sendEveryRecord = owed == LoginPending::PhoneRecordsOwed;
    cloudSynchronize();
}

void QZVFileResourceManager::cloudSynchronizeWhenUserLogout()
{
    // A logout does not set m_sendEveryRecord. Because the type is not a login,
    // dataForUploadCreate takes it from the login marker.
    m_csType = QZVCloudSyncTypeLogout;
    cloudSynchronize();
}

void QZVFileResourceManager::cloudSynchronize()
{
    qDebug("requireForUploadInfo cloudSynchronizeType:%lld", qint64(m_csType));
    // Reset for each run so the ending can tell whether this run's upload was accepted.
    m_uploadAccepted = false;
    // An archive still held is reused as it is; otherwise one is built now.
    if (m_dataForUpload.isEmpty() && !dataForUploadCreate()) {
        // Records of a file that was not written must not be taken for uploaded.
        cloudSynchronizeFailed();
        return;
    }
    requireForUploadInfo();
}

bool QZVFileResourceManager::dataForUploadCreate()
{
    if (!m_dataForUpload.isEmpty())
        return true;
    // Each build starts from an empty work folder, which drops files left by an earlier sync or
    // download.
    cloudSynchroDirectoryClear();
    m_uploadLedger.clear();
    m_uploadFileBytes.clear();
    // Set before the walk so the check after the archive reflects only this walk's writes.
    m_uploadFilesWritten = true;
    // A login sets the mode itself; any other sync finishes what a login that died left.
    if (m_csType != QZVCloudSyncTypeLogin)
        m_sendEveryRecord = loginPending() == LoginPending::PhoneRecordsOwed;
    // writeEmpty is true only at a login that fetches the account's records. A login that sends
    // the phone's records, and every other sync, write the files with their records.
    const bool writeEmpty = m_csType == QZVCloudSyncTypeLogin && !m_sendEveryRecord;
    // All thirteen files in one walk, so that each record is read once.
    uploadFilesSaveToFiles(writeEmpty, true, AllTrackFiles);

    // The archive is deflated from the bytes just written; a file that could not be
    // written is taken from the work directory as it stands. The files are deflated side
    // by side on the pool's threads (the two long ones take nearly all of the time), and
    // go into the archive in order.
    const QStringList names = uploadFileNames();
    QList<QByteArray> contents;
    QList<bool> readable;
    for (const QString &name : names) {
        const auto written = m_uploadFileBytes.constFind(name);
        QFile file(filePathWithFileName(name));
        // A file counts as readable if the walk kept its bytes or it opens from disk. Bytes kept
        // from the walk take priority over the file on disk.
        readable << (written != m_uploadFileBytes.cend() || file.open(QIODevice::ReadOnly));
        contents << (written != m_uploadFileBytes.cend() ? *written : file.readAll());
        if (!readable.last())
            qWarning("ZipArchive: cannot read %s: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
    }
    m_uploadFileBytes.clear();
    // blockingMapped waits for every file and keeps input order, so deflated.at(i) still matches
    // names.at(i).
    const QList<ZipArchive::Deflated> deflated = QtConcurrent::blockingMapped(contents, &ZipArchive::deflate);
    // The raw contents are released once compressed, so only the compressed copies stay in memory.
    contents.clear();
    const QString archivePath = filePathWithFileName(uploadArchiveName);
    ZipArchive archive;
    archive.createZipFile(archivePath);
    // A file that could not be read is left out instead of failing the build. Each entry's time
    // comes from the file on disk.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (readable.at(i))
            archive.addDeflatedToZip(deflated.at(i), names.at(i),
                                     QFileInfo(filePathWithFileName(names.at(i))).lastModified());
    archive.closeZipFile();

    QFile file(archivePath);
    if (file.open(QIODevice::ReadOnly))
        m_dataForUpload = file.readAll();
    // A failed write during the walk, or an archive that cannot be read back, gives no archive and
    // clears the ledger, so no record is taken as uploaded.
    if (!m_uploadFilesWritten || m_dataForUpload.isEmpty()) {
        qWarning("cloudSynchronize: the upload archive could not be built");
        m_dataForUpload.clear();
        m_uploadLedger.clear();
        return false;
    }
    return true;
}

void QZVFileResourceManager::cloudSynchroDirectoryClear()
{
    // The folder is removed and recreated as a whole, along with any downloaded archive and
    // extracted files.
    QDir(m_resourceDirectory).removeRecursively();
    QDir().mkpath(m_resourceDirectory);
}

QString QZVFileResourceManager::loginPendingMarkerPath()
{
    return QDir(Environment::documentsDirectory()).filePath(QStringLiteral("cloudSynchronousLoginPending"));
}

QZVFileResourceManager::LoginPending QZVFileResourceManager::loginPending()
{
    QFile marker(loginPendingMarkerPath());
    if (!marker.exists())
        return LoginPending::None;
    // An unreadable marker still owes a download; it cannot tell which kind.
    if (marker.open(QIODevice::ReadOnly) && marker.read(64).trimmed() == phoneRecordsOwedText)
        return LoginPending::PhoneRecordsOwed;
    return LoginPending::AccountRecordsOwed;
}

void QZVFileResourceManager::setLoginPending(LoginPending pending)
{
    const QString path = loginPendingMarkerPath();
    if (pending == LoginPending::None) {
        QFile::remove(path);
        return;
    }
    // AccountRecordsOwed is written as an empty file, because loginPending first checks only that
    // the file exists.
    writeMarker(path, pending == LoginPending::PhoneRecordsOwed ? phoneRecordsOwedText : QByteArray());
}

QString QZVFileResourceManager::newAccountOwedMarkerPath()
{
    return QDir(Environment::documentsDirectory()).filePath(QStringLiteral("cloudSynchronousNewAccountOwed"));
}

QString QZVFileResourceManager::accountOwedThePhonesRecords()
{
    QFile marker(newAccountOwedMarkerPath());
    if (!marker.open(QIODevice::ReadOnly))
        return QString();
    // Up to 256 bytes are read. A missing or unreadable marker gives an empty id, which the login
    // check never matches.
    return QString::fromUtf8(marker.read(256).trimmed());
}

void QZVFileResourceManager::setAccountOwedThePhonesRecords(const QString &account)
{
    const QString path = newAccountOwedMarkerPath();
    // An empty account removes the marker, so an empty id is never stored.
    if (account.isEmpty()) {
        QFile::remove(path);
        return;
    }
    writeMarker(path, account.toUtf8());
}

QString QZVFileResourceManager::filePathWithFileName(const QString &fileName) const
{
    return QDir(m_resourceDirectory).filePath(fileName);
}

// The chain -------------------------------------------------------------------------------

QVariantMap QZVFileResourceManager::accountParams()
{
    QVariantMap params;
    const QString account = SignedInAccount::userID();
    // With nobody signed in, the key is left out instead of being sent empty.
    if (!account.isEmpty())
        params.insert(QStringLiteral("account"), account);
    return params;
}

void QZVFileResourceManager::requireForUploadInfo()
{
    QVariantMap params = accountParams();
    params.insert(QStringLiteral("uploadFileMd5"), uploadFileMd5(m_dataForUpload));
    params.insert(QStringLiteral("action"), QStringLiteral("1"));
    // Empty file data makes MultipartFormBody leave out the file part, so this request carries
    // only the text fields and the digest.
    send(
        zipFileUploadRequestWithZipData(QByteArray(), params), "requireForUploadInfo response:%s", QString(),
        [this](const HttpPostRequest::Response &response) {
            // A body that is not valid UTF-8 is treated as no reply. That reads as an empty
            // object, whose result is 0, so the chain goes on to the upload.
            const std::optional<QString> text = Utf8Bytes::decodeStrict(response.body);
            requireForUploadInfoComplete(text ? JsonParse::objectFromJsonString(*text) : QVariant());
        },
        [this](const NetworkRequestError &error) { requireForUploadInfoFailed(error); });
}

void QZVFileResourceManager::requireForUploadInfoComplete(const QVariant &reply)
{
    // A body that is no JSON object reads as an object without keys.
    const QVariantMap object = reply.toMap();
    const qint64 result = replyInteger(object, QStringLiteral("result"));
    if (result != 0) {
        qWarning("requireForUploadInfo refused: result %lld", result);
        cloudSynchronizeFailed();
        return;
    }
    // The size alone cannot tell two archives apart, so the upload is skipped only when
    // this archive carries no change, and never at a login, which must fetch the records.
    const bool sameSize = replyInteger(object, QStringLiteral("exist")) == 1
        && replyInteger(object, QStringLiteral("fileSize")) == m_dataForUpload.size();
    if (sameSize && m_uploadLedger.isEmpty() && m_csType != QZVCloudSyncTypeLogin
        && loginPending() == LoginPending::None) {
        cloudSynchronizeSucceed();
        return;
    }
    uploadInfo();
}

void QZVFileResourceManager::requireForUploadInfoFailed(const NetworkRequestError &error)
{
    qWarning("requireForUploadInfoFailed:%s", qPrintable(error.localizedDescription));
    cloudSynchronizeFailed();
}

void QZVFileResourceManager::uploadInfo()
{
    QVariantMap params = accountParams();
    params.insert(QStringLiteral("action"), QStringLiteral("2"));
    send(
        zipFileUploadRequestWithZipData(m_dataForUpload, params), "uploadInfo response:%s", QString(),
        [this](const HttpPostRequest::Response &response) {
            const std::optional<QString> text = Utf8Bytes::decodeStrict(response.body);
            uploadInfoComplete(text ? JsonParse::objectFromJsonString(*text) : QVariant());
        },
        [this](const NetworkRequestError &error) { uploadInfoFailed(error); });
}

void QZVFileResourceManager::uploadInfoComplete(const QVariant &reply)
{
    qDebug("uploadInfoComplete:%s", qPrintable(logText(reply)));
    // Unlike the first step, a reply here that is not a JSON object fails the sync.
    if (reply.metaType().id() != QMetaType::QVariantMap) {
        cloudSynchronizeFailed();
        return;
    }
    const qint64 result = replyInteger(reply.toMap(), QStringLiteral("result"));
    if (result != 0) {
        qWarning("uploadInfo refused: result %lld", result);
        cloudSynchronizeFailed();
        return;
    }
    // Set before the type check, so a logout, which ends here, also counts its upload as accepted.
    m_uploadAccepted = true;
    if (m_csType == QZVCloudSyncTypeLogout) {
        cloudSynchronizeSucceed();
        return;
    }
    qDebug("downloadInfoStart");
    downloadInfo();
}

void QZVFileResourceManager::uploadInfoFailed(const NetworkRequestError &error)
{
    qWarning("uploadInfoFailed:%s", qPrintable(error.localizedDescription));
    cloudSynchronizeFailed();
}

void QZVFileResourceManager::downloadInfo()
{
    // The reply body is written straight into the archive file in the work folder; only its size
    // comes back.
    send(
        zipFileDownloadRequestWithParams(accountParams()), "downloadInfo response:%s",
        filePathWithFileName(recordArchiveName),
        [this](const HttpPostRequest::Response &response) { downloadInfoComplete(response.bodySize); },
        [this](const NetworkRequestError &error) { downloadInfoFailed(error); });
}

void QZVFileResourceManager::downloadInfoComplete(qint64 archiveSize)
{
    qDebug("downInfoComplete");
    // A size of zero means no archive arrived.
    if (archiveSize == 0) {
        cloudSynchronizeFailed();
        return;
    }
    const QString archivePath = filePathWithFileName(recordArchiveName);
    qDebug("zipFilePath:%s", qPrintable(archivePath));
    // The archive unpacks into the same work folder the upload files were written to.
    if (!extractArchive(archivePath, m_resourceDirectory)) {
        cloudSynchronizeFailed();
        return;
    }
    if (!parseInfoFile()) {
        cloudSynchronizeFailed();
        return;
    }
    qDebug("parseInfoFileComplete");
    cloudSynchronizeSucceed();
}

void QZVFileResourceManager::downloadInfoFailed(const NetworkRequestError &error)
{
    qWarning("downloadInfoFailed:%s", qPrintable(error.localizedDescription));
    cloudSynchronizeFailed();
}

bool QZVFileResourceManager::parseInfoFile()
{
    // At a login the account's records replace every record, in the same transaction;
    // unless the phone's records went to a new account, where only what was sent gives way.
    if (!rewriteRecordStore(m_csType == QZVCloudSyncTypeLogin && !m_sendEveryRecord))
        return false;
    // For a normal sync that finishes a login's work, the marker is removed here. A failed rewrite
    // returns earlier and leaves the marker for the next sync.
    setLoginPending(LoginPending::None);
    QPointer<QZVFileResourceManager> self(this);
    // The QPointer lets the queued call do nothing if the manager has been destroyed in the
    // meantime.
    MainQueue::async([self] {
        if (self && self->delegate())
            self->delegate()->cloudSynchronizeCompleteUpdatedMainPage();
    });
    return true;
}

// The end ---------------------------------------------------------------------------------

void QZVFileResourceManager::cloudSynchronizeSucceed()
{
    cloudSynchronizeEventComplete(true);
}

void QZVFileResourceManager::cloudSynchronizeFailed()
{
    cloudSynchronizeEventComplete(false);
}

void QZVFileResourceManager::cloudSynchronizeEventComplete(bool success)
{
    // The archive and ledger are cleared on every ending, so the next sync always builds a new
    // archive.
    m_dataForUpload.clear();
    m_uploadLedger.clear();
    // Example: a new-account login whose upload was accepted but whose download failed gives
    // phoneRecordsSent, and the owed marker is removed. Had the upload failed, the account id is
    // written instead, so the next sign-in to that account sends the records again.
    const bool phoneRecordsSent = m_sendEveryRecord && m_uploadAccepted;
    const bool phoneRecordsOwed = m_sendEveryRecord && !m_uploadAccepted;
    m_sendEveryRecord = false;
    // exchange reads the type and resets it to normal in one step. A later sync is then normal
    // unless an entry point sets the type again.
    const qint64 type = m_csType.exchange(QZVCloudSyncTypeNormal);
    qDebug("cloudSynchronizeEventComplete");
    switch (type) {
    case QZVCloudSyncTypeLogin:
        // A login that failed is undone by the login screen; the store was left as it was.
        // The phone's records that never reached a new account stay owed to it.
        setLoginPending(LoginPending::None);
        if (success || phoneRecordsSent)
            setAccountOwedThePhonesRecords(QString());
        else if (phoneRecordsOwed)
            setAccountOwedThePhonesRecords(SignedInAccount::userID());
        loginCloudSynchronizeEventComplete(success);
        break;
    case QZVCloudSyncTypeLogout:
        logoutCloudSynchronizeEventComplete(success);
        break;
    default:
        // Both the periodic and the manual sync report here.
        normalCloudSynchronizeEventComplete(success);
        break;
    }
}

void QZVFileResourceManager::normalCloudSynchronizeEventComplete(bool success)
{
    QPointer<QZVFileResourceManager> self(this);
    MainQueue::async([self, success] {
        // If the delegate is gone, nothing is reported and the ranking flag stays as it was.
        if (!self || !self->delegate())
            return;
        // The rankings may have changed with the records the service now holds.
        if (success)
            QZVUserInfo::sharedUserInfo()->setNeedRefreashRanking(true);
        self->delegate()->normalCloudSynchronizeEventComplete(success);
    });
}

void QZVFileResourceManager::loginCloudSynchronizeEventComplete(bool success)
{
    reportEndThenTimer(
        [success](QZVFileResourceManager &manager) {
            if (manager.loginDelegate())
                manager.loginDelegate()->loginCloudSynchronizeEventComplete(success);
        },
        [success](QZVFileResourceManager &manager) {
            if (manager.loginTimerDelegate())
                manager.loginTimerDelegate()->loginCloudSynchronizeCloudTimerCreate(success);
        });
}

void QZVFileResourceManager::logoutCloudSynchronizeEventComplete(bool success)
{
    reportEndThenTimer(
        [success](QZVFileResourceManager &manager) {
            if (manager.logoutDelegate())
                manager.logoutDelegate()->logoutCloudSynchronizeEventComplete(success);
        },
        [success](QZVFileResourceManager &manager) {
            if (manager.logoutTimerDelegate())
                manager.logoutTimerDelegate()->logoutCloudSynchronizeCloudTimerInvalidate(success);
        });
}

void QZVFileResourceManager::reportEndThenTimer(const std::function<void(QZVFileResourceManager &)> &end,
                                                const std::function<void(QZVFileResourceManager &)> &timer)
{
    QPointer<QZVFileResourceManager> self(this);
    // end is queued first and queues timer itself, so timer never runs before end. Each step first
    // checks that the manager still exists.
    MainQueue::async([self, end, timer] {
        if (!self)
            return;
        end(*self);
        // The timer's delegate hears of it in a later turn of the main queue.
        MainQueue::async([self, timer] {
            if (self)
                timer(*self);
        });
    });
}

// The track of one GPS record -------------------------------------------------------------

void QZVFileResourceManager::downloadGPSInfo(const QString &trackId, const QString &recordId)
{
    QVariantMap params = accountParams();
    params.insert(QStringLiteral("id"), trackId);
    qDebug("%s,%s", qPrintable(params.value(QStringLiteral("account")).toString()), qPrintable(trackId));
    // A folder of its own, apart from a sync that may be running and from other tracks;
    // it goes when the download's last step has finished with it.
    auto folder = std::make_shared<QTemporaryDir>(
        QDir(Environment::temporaryDirectory()).filePath(QStringLiteral("cloudSynchronousGPS-XXXXXX")));
    // QTemporaryDir fills in the XXXXXX, so each download gets its own folder. The shared pointer
    // captured in the reply step keeps the folder until that step ends, and then the folder is
    // removed with its contents.
    if (!folder->isValid()) {
        qWarning("downloadGPSInfo: no work folder: %s", qPrintable(folder->errorString()));
        return;
    }
    send(
        zipGPSFileDownloadRequestWithParams(params), "downloadGPSInfo response:%s", folder->filePath(trackArchiveName),
        [this, trackId, recordId, folder](const HttpPostRequest::Response &response) {
            downloadGPSInfoComplete(response.bodySize, folder->path(), trackId, recordId);
        },
        [](const NetworkRequestError &error) {
            qWarning("downloadInfoFailed:%s", qPrintable(error.localizedDescription));
        });
}

void QZVFileResourceManager::downloadGPSInfoComplete(qint64 archiveSize, const QString &folder, const QString &trackId,
                                                     const QString &recordId)
{
    qDebug("downInfoComplete");
    // An empty archive, or one that will not unpack, ends the track download without any report.
    if (archiveSize == 0)
        return;
    const QString archivePath = QDir(folder).filePath(trackArchiveName);
    qDebug("zipFilePath:%s", qPrintable(archivePath));
    if (!extractArchive(archivePath, folder))
        return;
    parseGPSInfoFilewithRecordId(trackId, recordId, folder);
    qDebug("parseInfoFileComplete");
}

// Requests --------------------------------------------------------------------------------

void QZVFileResourceManager::send(const FileServiceRequest &request, const char *responseLog,
                                  const QString &archivePath, ReplyStep onReply, FailureStep onFailure)
{
    QPointer<QZVFileResourceManager> self(this);
    // The format is copied because the reply callback outlives this call. It must hold exactly one
    // %s, which receives the status description.
    const QByteArray logFormat(responseLog);
    // JSON replies are small; archives go straight into their file, with a limit of their own.
    const HttpPostRequest::Bounds bounds{
        ServerEndpoints::fileServiceTimeoutSeconds, ServerEndpoints::fileServiceDeadlineSeconds,
        archivePath.isEmpty() ? ServerEndpoints::jsonReplyByteLimit : ServerEndpoints::archiveByteLimit, archivePath};
    HttpPostRequest::send(
        request.url, request.contentType, request.body, bounds,
        [self, logFormat, onReply](const HttpPostRequest::Response &response) {
            const QString description = QStringLiteral("status %1, %2, %3 bytes")
                                            .arg(response.statusCode)
                                            .arg(QString::fromLatin1(response.contentType))
                                            .arg(response.bodySize);
            qDebug(logFormat.constData(), qPrintable(description));
            // The step runs on a new thread, not in this callback. If the manager is gone, only
            // the log line remains.
            if (self)
                self->runOnNewThread([onReply, response] { onReply(response); });
        },
        [self, onFailure](const NetworkRequestError &error) {
            if (self)
                self->runOnNewThread([onFailure, error] { onFailure(error); });
        });
}

void QZVFileResourceManager::runOnNewThread(std::function<void()> step)
{
    // During destruction the step is dropped and no thread is started.
    if (m_shuttingDown)
        return;
    QThread *thread = QThread::create(std::move(step));
    thread->setObjectName(QStringLiteral("cloudSynchronous"));
    // A finished thread deletes itself, which nulls its QPointer in m_threads. Null entries are
    // pruned on the next add.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    {
        QMutexLocker locker(&m_threadsMutex);
        m_threads.removeIf([](const QPointer<QThread> &old) { return old.isNull(); });
        m_threads << thread;
    }
    thread->start();
}

FileServiceRequest QZVFileResourceManager::zipFileUploadRequestWithZipData(const QByteArray &zipData,
                                                                            const QVariantMap &params)
{
    MultipartFormBody body(params);
    // With empty zipData the body has no file part, only the text fields.
    body.setFile(QStringLiteral("datafile"), uploadArchiveName, zipData);
    return {fileServiceUrl(uploadPath), MultipartFormBody::contentType(), body.data()};
}

FileServiceRequest QZVFileResourceManager::zipFileDownloadRequestWithParams(const QVariantMap &params)
{
    // Downloads send only text fields and never a file part.
    return {fileServiceUrl(recordDownloadPath), MultipartFormBody::contentType(), MultipartFormBody(params).data()};
}

FileServiceRequest QZVFileResourceManager::zipGPSFileDownloadRequestWithParams(const QVariantMap &params)
{
    return {fileServiceUrl(trackDownloadPath), MultipartFormBody::contentType(), MultipartFormBody(params).data()};
}

// The digest is taken over a text form of the bytes, not the bytes themselves: lowercase hex in
// groups of eight digits, separated by spaces, inside angle brackets. Example: bytes 01 02 03 04
// 05 give "<01020304 05>", and an empty archive gives "<>".
QString QZVFileResourceManager::uploadFileMd5(const QByteArray &zipData)
{
    QByteArray description;
    // Two hex digits per byte, one space per four bytes, and the two brackets.
    description.reserve(zipData.size() * 2 + zipData.size() / 4 + 2);
    description += '<';
    const QByteArray hex = zipData.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 8) {
        if (i > 0)
            description += ' ';
        description += QByteArrayView(hex).sliced(i, qMin<qsizetype>(8, hex.size() - i));
    }
    description += '>';
    return MD5Encode::MD5StringForData(description);
}

qint64 QZVFileResourceManager::replyInteger(const QVariantMap &reply, const QString &key)
{
    const QVariant value = reply.value(key);
    // A string value yields its leading integer. A missing, null or unconvertible value reads as
    // 0, which for "result" counts as acceptance.
    if (value.metaType().id() == QMetaType::QString)
        return SyncFileFields::leadingInteger(value.toString());
    if (!value.isValid() || value.isNull())
        return 0;
    return CheckedNumber::toInteger(value, qPrintable(key)).value_or(0);
}
