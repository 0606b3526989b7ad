#pragma once

#include "platform/Timer.h"
#include "store/coredata/Predicate.h"
#include "store/coredata/RecordedInfoEntity.h"
#include "store/datacenter/QZVDataCenterCloudSyncTimerDelegate.h"
#include "store/datacenter/QZVDataCenterDelegate.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QZVBLEDeviceInfo;

// The shared data centre through which screens, band protocols, the health-store reader
// and the phone step counter reach the record store: record keys, the plain record writes,
// the merging writers of day totals and segments, the screens' queries and the all-time
// statistics, the busy flags that keep a band sync and a cloud sync apart, and the
// cloud-sync timer.
//
// Everything runs on the main thread, except infoKeyCreate, which the cloud sync also calls
// on its own thread; store calls made on another thread use that thread's own context.
class QZVDataCenter : public QObject
{
    Q_OBJECT
public:
    static QZVDataCenter *defaultCenter(); // safe to call from any thread

    QZVDataCenter();
    ~QZVDataCenter() override;

    // Record keys: ten digits of the creation second and a six-digit sequence number.
    QString infoKeyCreate();
    void markedIndexInit();
    qint64 markedIndex() const;
    void setMarkedIndex(qint64 markedIndex);

    // The stored record with the record's key and kind, deleted ones included; or nothing.
    RecordedInfoEntityPtr infoEntityWithRecordInfo(const QZVMainPageRecordedInfo *record);
    // The records of the days from begin's to end's day key that are not deleted.
    static Predicate timeStampPredicateCreateWithBeginningTimeStamp(qint64 beginning, qint64 end);
    // The sports the user entered: records of the sport kind that carry a sport type. A band
    // step segment has none, and a GPS workout or a phone-pedometer period is of another kind
    // whatever its sport type holds (a track download writes the workout's speed there): their
    // figures are already in the day's all-sources total.
    static Predicate userEnteredSportPredicate();

    // Plain record writes. Each answers whether it changed the store: false for a null
    // record, a save of a key already stored, a change or delete that finds no stored
    // record, and a failed write.
    bool saveRecordInfoToDataBaseDirectly(const QZVMainPageRecordedInfo *record);
    bool saveRecordInfoToDataBase(const QZVMainPageRecordedInfo *record);
    bool recordedInfoSave(const QZVMainPageRecordedInfo *record);
    bool recordedInfoModified(const QZVMainPageRecordedInfo *record);
    bool recordedInfoDelete(const QZVMainPageRecordedInfo *record);

    // The batch list, which nothing fills.
    QList<QZVMainPageRecordedInfo> &consignInfos() { return m_consignInfos; }
    void saveConsignInfosToDataBase();
    void cancelSaveConsignInfosToDataBase();
    void dataCenterRefresh();
    void reloadInfosFromDataBase() {}

    // The merging writers of band, health-store and phone records.
    void stepStatisticsInfoSaveToDataBase(const QZVMainPageRecordedInfo *record);
    void stepSegmentInfoSaveToDataBase(QZVMainPageRecordedInfo *record);
    void sleepInfoSaveToDataBase(QZVMainPageRecordedInfo *record);
    // Stores a phone-counter period or a GPS workout and, unless told not to, adds its steps,
    // distance and calories to the day's total over all sources (a workout recorded while the
    // phone counter ran would count the same walk twice).
    void gpsStepInfoSaveToDataBase(const QZVMainPageRecordedInfo *record, bool addToDayTotal = true);

    // Sends the band its sedentary reminder as stored under "remindAlertMarkKey" (the
    // sedentary screen saves the record first); stores nothing itself.
    void remindAlertInfoSaveWithDeviceInfo(const std::shared_ptr<QZVBLEDeviceInfo> &deviceInfo);
    // Where that reminder goes: the band link's device manager, installed at launch by the
    // shell (the store sits below the band link). Without a sender the call is logged and
    // dropped. Kept across the data centre's resets.
    using RemindAlertSender = std::function<void(const std::shared_ptr<QZVBLEDeviceInfo> &deviceInfo)>;
    static void setRemindAlertSender(RemindAlertSender sender);

    // The screens' queries; `timeStamp` stands for its local day.
    QList<QZVMainPageRecordedInfo> dailyRecordInfosWithTimeStamp(double timeStamp);
    QList<QZVMainPageRecordedInfo> sleepPatternRecordInfosWithTimeStamp(double timeStamp);
    QList<bool> monthlyRecordInfoMarkValuesForCalendarWithTimeStamp(double timeStamp);
    QStringList weightValueListWithTimeStamp(double timeStamp);
    std::optional<QZVMainPageRecordedInfo> weightInfoWithTimeStamp(double timeStamp);
    std::optional<QZVMainPageRecordedInfo> gpsInfoWithInfoKey(const QString &infoKey);
    double dailySportCalorieWithTimeStamp(double timeStamp);
    quint64 firstInfoItemSavedDateTimeStamp();
    // Steps (qint64), distance (double), kilocalories (double), best day (bool).
    QVariantList dailyStepStatisticsInfoWithTimeStamp(double timeStamp);
    qint64 dailyHealthStepCountWithTimeStamp(double timeStamp);

    // All-time statistics.
    qint64 getAllStepCount();
    double getAllCalories();
    std::optional<qint64> getMaxWalkStep();
    std::optional<qint64> getMaxCalories();
    qint64 completeTargetDay();
    std::optional<qint64> sportDayCount();

    // Busy flags (main thread).
    bool cloudSynchronizeLocked() const { return m_cloudSynchronizeLocked; }
    void setCloudSynchronizeLocked(bool locked) { m_cloudSynchronizeLocked = locked; }
    bool deviceSynchronizeLocked() const { return m_deviceSynchronizeLocked; }
    void setDeviceSynchronizeLocked(bool locked) { m_deviceSynchronizeLocked = locked; }
    bool isMainViewNeedRefresh() const { return m_isMainViewNeedRefresh; }
    void setIsMainViewNeedRefresh(bool needRefresh) { m_isMainViewNeedRefresh = needRefresh; }
    double batteryLevelCurrentValue() const { return 0.0; }

    // Delegates are not owned; one that is a QObject reads as none once it is destroyed.
    QZVDataCenterDelegate *delegate() const;
    void setDelegate(QZVDataCenterDelegate *delegate);
    QZVDataCenterCloudSyncTimerDelegate *cloudSyncTimerDelegate() const;
    void setCloudSyncTimerDelegate(QZVDataCenterCloudSyncTimerDelegate *delegate);

    // The cloud-sync timer: every 600 s while an account is logged in.
    void cloudSyncTimerCreate();
    void cloudSyncTimerInvalidate();
    void cloudSyncTimerAction();
    Timer *cloudSyncTimer() const { return m_cloudSyncTimer.get(); }

    // The store-file reset of a first launch: removes the Documents file and, on success,
    // puts a new empty store file with the schema in its place.
    void removeFileWithName(const QString &fileName);
    void insertObjectWithFileName(const QString &fileName);
    // The same reset that never loses records: an empty store (or a missing file) goes
    // through removeFileWithName; a file holding records, or one that cannot be read as an
    // empty store, is moved aside under a dated name in the same folder (its write-ahead
    // log with it) and a new empty store is made in its place. The store must not be open.
    void resetStoreFileWithName(const QString &fileName);

private:
    static QString setAsideFilePath(const QString &path);
    static bool moveWithCompanions(const QString &from, const QString &to);

    template <typename Delegate>
    struct WeakDelegate {
        Delegate *pointer = nullptr;
        QPointer<QObject> object; // set when the delegate is a QObject
        bool tracked = false;
        Delegate *get() const { return tracked && !object ? nullptr : pointer; }
        void set(Delegate *d)
        {
            pointer = d;
            object = dynamic_cast<QObject *>(d);
            tracked = object != nullptr;
        }
    };

    void takeStoredMarkedIndex() const; // with m_markedIndexMutex held
    void storeMarkedIndex();            // with m_markedIndexMutex held
    void persistMarkedIndex();
    void keepExactMarkedIndex();
    void keepMarkedIndexOfStore(const QString &path);
    // The stored record that a modify or delete works on; logs when there is none.
    RecordedInfoEntityPtr storedRecordToChange(const QZVMainPageRecordedInfo &record);
    RecordedInfoEntityPtr createDayTotal(const QString &dayKey, qint64 statistics, const QString &dataSource,
                                         qint64 stepCount, double distance, double calorie);

    mutable QMutex m_markedIndexMutex;
    mutable qint64 m_markedIndex = 0;
    mutable bool m_storedMarkedIndexTaken = false;
    QList<QZVMainPageRecordedInfo> m_consignInfos;
    std::unique_ptr<Timer> m_cloudSyncTimer;
    WeakDelegate<QZVDataCenterDelegate> m_delegate;
    WeakDelegate<QZVDataCenterCloudSyncTimerDelegate> m_cloudSyncTimerDelegate;
    std::atomic<bool> m_cloudSynchronizeLocked{false};
    std::atomic<bool> m_deviceSynchronizeLocked{false};
    std::atomic<bool> m_isMainViewNeedRefresh{false};
};
