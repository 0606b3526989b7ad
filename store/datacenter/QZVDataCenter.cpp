#include "QZVDataCenter.h"

#include "platform/CheckedNumber.h"
#include "platform/Clock.h"
#include "platform/Singletons.h"
#include "platform/UserDefaults.h"
#include "store/coredata/CoreDataManager.h"
#include "store/coredata/PersistentStoreCoordinator.h"
#include "store/profile/QZVUserInfo.h"
#include "store/datacenter/RecordedInfoConversion.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <cmath>

namespace {

const QString markedIndexKey = QStringLiteral("markedIndexNumber");
constexpr qint64 markedIndexModulus = 1000000;
constexpr double cloudSyncInterval = 600.0;

QMutex centerCreationMutex;

bool onMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return !application || QThread::currentThread() == application->thread();
}

} // namespace

QZVDataCenter *QZVDataCenter::defaultCenter()
{
    QMutexLocker locker(&centerCreationMutex);
    return SingletonHolder<QZVDataCenter>::instance();
}

QZVDataCenter::QZVDataCenter()
{
    // Created by whichever thread asks first; its queued calls belong on the main thread.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        moveToThread(application->thread());
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { keepExactMarkedIndex(); });
    }
    markedIndexInit();
}

QZVDataCenter::~QZVDataCenter() = default;

// Record keys -------------------------------------------------------------------------

void QZVDataCenter::markedIndexInit()
{
    UserDefaults &defaults = UserDefaults::standard();
    QVariant stored = defaults.objectForKey(markedIndexKey);
    // A stored index that is no whole number in range starts a fresh sequence.
    if (stored.isValid() && !CheckedNumber::toInteger(stored, "marked index"))
        stored = QVariant();
    if (!stored.isValid()) {
        // A fresh installation starts its sequence anywhere, so two phones rarely share keys.
        const qint64 low = qint64(QRandomGenerator::global()->generate() % 1000);
        const qint64 high = qint64(QRandomGenerator::global()->generate() % 1000);
        stored = QVariant::fromValue(low + 1000 * high);
        defaults.setObject(stored, markedIndexKey);
        defaults.synchronize();
    }
    QMutexLocker locker(&m_markedIndexMutex);
    m_markedIndex = CheckedNumber::toInteger(stored, "marked index").value_or(0);
}

qint64 QZVDataCenter::markedIndex() const
{
    QMutexLocker locker(&m_markedIndexMutex);
    takeStoredMarkedIndex();
    return m_markedIndex;
}

void QZVDataCenter::takeStoredMarkedIndex() const
{
    // The store keeps the number with the records: a save that stores a key also stores a
    // number past it, so the number is never behind a stored key. The user defaults hold it
    // only from the first start and from setMarkedIndex, for a store that has none yet.
    if (m_storedMarkedIndexTaken)
        return;
    m_storedMarkedIndexTaken = true;
    const auto stored = CoreDataManager::defaultManager()->persistentStoreCoordinator()->counters().value(markedIndexKey);
    if (stored && *stored >= 0 && *stored < markedIndexModulus)
        m_markedIndex = *stored;
}

void QZVDataCenter::storeMarkedIndex()
{
    // Called with the number's lock held, so the store never gets an older number after a
    // newer one.
    CoreDataManager::defaultManager()->persistentStoreCoordinator()->counters().setValue(markedIndexKey, m_markedIndex);
}

void QZVDataCenter::keepExactMarkedIndex()
{
    // Keys made since the store was opened moved its number in blocks; a clean exit leaves
    // the number itself, so the next launch continues where this one stopped.
    {
        QMutexLocker locker(&m_markedIndexMutex);
        if (!m_storedMarkedIndexTaken)
            return;
    }
    CoreDataManager *manager = CoreDataManager::defaultManager();
    if (!manager->isStoreOpened())
        return;
    QString error;
    if (!manager->persistentStoreCoordinator()->writeClosingCounters(&error))
        qWarning("Record store: the record-key number was not written: %s", qPrintable(error));
}

void QZVDataCenter::setMarkedIndex(qint64 markedIndex)
{
    {
        QMutexLocker locker(&m_markedIndexMutex);
        takeStoredMarkedIndex();
        if (markedIndex == m_markedIndex)
            return;
        m_markedIndex = markedIndex;
        storeMarkedIndex();
    }
    persistMarkedIndex();
}

void QZVDataCenter::persistMarkedIndex()
{
    // The user defaults belong to the main thread; a number set on another thread is saved
    // there, with whatever value is current by then.
    if (!onMainThread()) {
        QMetaObject::invokeMethod(this, [this] { persistMarkedIndex(); }, Qt::QueuedConnection);
        return;
    }
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(QVariant::fromValue(markedIndex()), markedIndexKey);
    defaults.synchronize();
}

QString QZVDataCenter::infoKeyCreate()
{
    qint64 seconds = qint64(BOTimeStampAssistor::getCurrentTime());
    if (seconds < 1)
        seconds = 1;
    const QString prefix = QString::number(seconds).left(10);
    qint64 sequence = 0;
    {
        // Reading the number and recording it as handed out is one step, whatever the
        // thread. The store file gets a number past it with the next save, in its
        // transaction (once per block of numbers), and the exact successor at a clean exit.
        QMutexLocker locker(&m_markedIndexMutex);
        takeStoredMarkedIndex();
        sequence = m_markedIndex;
        m_markedIndex = (sequence + 1) % markedIndexModulus;
        CoreDataManager::defaultManager()->persistentStoreCoordinator()->counters().sequenceHandedOut(
            markedIndexKey, sequence, markedIndexModulus);
    }
    return prefix + QStringLiteral("%1").arg(sequence, 6, 10, QLatin1Char('0'));
}

namespace {

// The first stored record of the key and kind, by day.
FetchRequest recordWithKeyRequest(const QZVMainPageRecordedInfo &record)
{
    FetchRequest request;
    request.predicate = Predicate::equal(RecordAttribute::infoKey, record.infoKey.isNull() ? AttributeValue() : record.infoKey)
        && Predicate::equal(RecordAttribute::infoType, record.infoType);
    request.sortDescriptors = {{RecordAttribute::timeDate, true}};
    request.fetchLimit = 1;
    return request;
}

} // namespace

RecordedInfoEntityPtr QZVDataCenter::infoEntityWithRecordInfo(const QZVMainPageRecordedInfo *record)
{
    if (!record)
        return nullptr;
    const auto found = CoreDataManager::defaultManager()->fetchObjectsWithRequest(recordWithKeyRequest(*record));
    return found.isEmpty() ? nullptr : found.first();
}

Predicate QZVDataCenter::timeStampPredicateCreateWithBeginningTimeStamp(qint64 beginning, qint64 end)
{
    const QString first = BOTimeStampAssistor::getDateStringWithTimeStamp(double(beginning));
    const QString last = BOTimeStampAssistor::getDateStringWithTimeStamp(double(end));
    return Predicate::compare(RecordAttribute::timeDate, Predicate::Operator::GreaterOrEqual, first)
        && Predicate::compare(RecordAttribute::timeDate, Predicate::Operator::LessOrEqual, last)
        && Predicate::notEqual(RecordAttribute::infoStatusFlag, qint64(QZVRecordStatusFlagDeleted));
}

Predicate QZVDataCenter::userEnteredSportPredicate()
{
    return Predicate::equal(RecordAttribute::infoType, qint64(QZVRecordTypeSport))
        && Predicate::notEqual(RecordAttribute::sportType, qint64(0))
        && Predicate::notEqual(RecordAttribute::sportType, AttributeValue());
}

// Plain writes ------------------------------------------------------------------------

bool QZVDataCenter::saveRecordInfoToDataBaseDirectly(const QZVMainPageRecordedInfo *record)
{
    if (!record)
        return false;
    CoreDataManager *manager = CoreDataManager::defaultManager();
    const RecordedInfoEntityPtr entity = manager->createObjectWithEntityName(ManagedObjectModel::entityName);
    if (!entity)
        return false;
    RecordedInfoConversion::writeRecordToEntity(*record, *entity);
    return manager->saveContext();
}

bool QZVDataCenter::saveRecordInfoToDataBase(const QZVMainPageRecordedInfo *record)
{
    return saveRecordInfoToDataBaseDirectly(record);
}

bool QZVDataCenter::recordedInfoSave(const QZVMainPageRecordedInfo *record)
{
    if (!record)
        return false;
    const CoreDataManager::SaveScope saveScope;
    if (CoreDataManager::defaultManager()->countForFetchRequest(recordWithKeyRequest(*record)) > 0) {
        qDebug("Cannot Save Existed Info:%s", qPrintable(record->infoKey));
        return false;
    }
    return saveRecordInfoToDataBase(record);
}

RecordedInfoEntityPtr QZVDataCenter::storedRecordToChange(const QZVMainPageRecordedInfo &record)
{
    RecordedInfoEntityPtr entity = infoEntityWithRecordInfo(&record);
    if (!entity)
        qDebug("recordedInfoModified:%s didnot find", qPrintable(record.infoKey));
    return entity;
}

bool QZVDataCenter::recordedInfoModified(const QZVMainPageRecordedInfo *record)
{
    if (!record)
        return false;
    const RecordedInfoEntityPtr entity = storedRecordToChange(*record);
    if (!entity)
        return false;
    RecordedInfoConversion::writeRecordToEntity(*record, *entity);
    return CoreDataManager::defaultManager()->saveContext();
}

bool QZVDataCenter::recordedInfoDelete(const QZVMainPageRecordedInfo *record)
{
    if (!record)
        return false;
    const RecordedInfoEntityPtr entity = storedRecordToChange(*record);
    return entity && CoreDataManager::defaultManager()->deleteOneObject(entity);
}

void QZVDataCenter::saveConsignInfosToDataBase()
{
    for (const QZVMainPageRecordedInfo &record : std::as_const(m_consignInfos))
        saveRecordInfoToDataBaseDirectly(&record);
}

void QZVDataCenter::cancelSaveConsignInfosToDataBase()
{
    m_consignInfos.clear();
}

void QZVDataCenter::dataCenterRefresh()
{
    m_consignInfos.clear();
}

// Delegates and the cloud-sync timer --------------------------------------------------

QZVDataCenterDelegate *QZVDataCenter::delegate() const
{
    return m_delegate.get();
}

void QZVDataCenter::setDelegate(QZVDataCenterDelegate *delegate)
{
    m_delegate.set(delegate);
}

QZVDataCenterCloudSyncTimerDelegate *QZVDataCenter::cloudSyncTimerDelegate() const
{
    return m_cloudSyncTimerDelegate.get();
}

void QZVDataCenter::setCloudSyncTimerDelegate(QZVDataCenterCloudSyncTimerDelegate *delegate)
{
    m_cloudSyncTimerDelegate.set(delegate);
}

void QZVDataCenter::cloudSyncTimerCreate()
{
    cloudSyncTimerInvalidate();
    if (!QZVUserInfo::sharedUserInfo()->isUserAccountEnable())
        return;
    m_cloudSyncTimer = std::make_unique<Timer>();
    m_cloudSyncTimer->start(cloudSyncInterval, true, [this] { cloudSyncTimerAction(); });
}

void QZVDataCenter::cloudSyncTimerInvalidate()
{
    if (m_cloudSyncTimer && m_cloudSyncTimer->isValid())
        m_cloudSyncTimer->invalidate();
    m_cloudSyncTimer.reset();
}

void QZVDataCenter::cloudSyncTimerAction()
{
    if (QZVDataCenterCloudSyncTimerDelegate *target = cloudSyncTimerDelegate())
        target->cloudSyncTimerAction();
}

// Store file reset ---------------------------------------------------------------------

void QZVDataCenter::removeFileWithName(const QString &fileName)
{
    const QString path = QDir(CoreDataManager::applicationDocumentsDirectory()).filePath(fileName);
    QFile file(path);
    if (fileName == CoreDataManager::storeFileName() && CoreDataManager::defaultManager()->isStoreOpened()) {
        qWarning("RemoveFileFailed:%s", "the record store is open");
        return;
    }
    if (fileName == CoreDataManager::storeFileName() && file.exists())
        keepMarkedIndexOfStore(path);
    if (!file.remove()) {
        qWarning("RemoveFileFailed:%s", qPrintable(file.errorString()));
        return;
    }
    // The write-ahead log and its index belong to the removed file; left behind they would
    // be read against the new one.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    qDebug("RemoveFileSucceed:%s", qPrintable(fileName));
    insertObjectWithFileName(fileName);
}

void QZVDataCenter::resetStoreFileWithName(const QString &fileName)
{
    const QString path = QDir(CoreDataManager::applicationDocumentsDirectory()).filePath(fileName);
    if (!QFileInfo::exists(path) || PersistentStoreCoordinator::isEmptyStoreFile(path)) {
        removeFileWithName(fileName);
        return;
    }
    if (fileName == CoreDataManager::storeFileName() && CoreDataManager::defaultManager()->isStoreOpened()) {
        qWarning("Record store: %s is not set aside, the record store is open", qPrintable(fileName));
        return;
    }
    const QString aside = setAsideFilePath(path);
    if (!moveWithCompanions(path, aside)) {
        qWarning("Record store: %s could not be moved aside and stays in use", qPrintable(fileName));
        return;
    }
    qWarning("Record store: %s holds records but no application version was stored; moved aside to %s",
             qPrintable(fileName), qPrintable(QFileInfo(aside).fileName()));
    insertObjectWithFileName(fileName);
}

QString QZVDataCenter::setAsideFilePath(const QString &path)
{
    const QFileInfo file(path);
    const QString date = QDateTime::fromSecsSinceEpoch(qint64(Clock::now())).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString stem = file.dir().filePath(file.completeBaseName() + QLatin1Char('-') + date);
    const QString suffix = file.suffix().isEmpty() ? QString() : QStringLiteral(".") + file.suffix();
    QString candidate = stem + suffix;
    // Two resets within one second are unlikely, but neither may overwrite the other.
    for (int copy = 2; QFileInfo::exists(candidate) || QFileInfo::exists(candidate + QStringLiteral("-wal")); ++copy)
        candidate = stem + QStringLiteral("-%1").arg(copy) + suffix;
    return candidate;
}

bool QZVDataCenter::moveWithCompanions(const QString &from, const QString &to)
{
    // The write-ahead log and its index belong to the file: moved with it, or the new store
    // would read them. The file itself goes last, so a failure leaves it where it was.
    const QStringList companions = {QStringLiteral("-wal"), QStringLiteral("-shm"), QString()};
    QStringList moved;
    for (const QString &companion : companions) {
        if (!companion.isEmpty() && !QFileInfo::exists(from + companion))
            continue;
        QFile file(from + companion);
        if (!file.rename(to + companion)) {
            qWarning("Record store: moving %s failed: %s", qPrintable(QFileInfo(from + companion).fileName()),
                     qPrintable(file.errorString()));
            for (const QString &back : std::as_const(moved))
                QFile::rename(to + back, from + back);
            return false;
        }
        moved << companion;
    }
    return true;
}

void QZVDataCenter::keepMarkedIndexOfStore(const QString &path)
{
    // The store that goes holds the newest number; the new store starts without one and
    // takes it from the user defaults, so its keys do not repeat the old store's.
    {
        QMutexLocker locker(&m_markedIndexMutex);
        if (!m_storedMarkedIndexTaken) {
            PersistentStoreCoordinator store;
            const auto stored = store.addSQLiteStore(path, nullptr) ? store.counters().value(markedIndexKey) : std::nullopt;
            if (stored && *stored >= 0 && *stored < markedIndexModulus)
                m_markedIndex = *stored;
        }
        m_storedMarkedIndexTaken = true;
    }
    persistMarkedIndex();
}

void QZVDataCenter::insertObjectWithFileName(const QString &fileName)
{
    PersistentStoreCoordinator coordinator;
    coordinator.addSQLiteStore(QDir(CoreDataManager::applicationDocumentsDirectory()).filePath(fileName), nullptr);
}
