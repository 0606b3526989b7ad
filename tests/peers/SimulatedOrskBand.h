#pragma once

#include "peers/SimulatedOrskDfuLoader.h"
#include "peers/BandAlarmSlots.h"
#include "platform/ble/simulation/SimulatedBand.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class SimulatedRadio;

// An Orsk band on the simulated radio. It advertises its model name with the Orsk command
// service, serves the Orsk GATT map and keeps a history of step segments, day totals and
// nights of sleep, which it notifies record by record in the Orsk binary formats while
// the phone keeps the record stream's notifications on. It keeps the battery level and
// firmware revision, takes the clock and alarm texts, presses find-phone on demand, and
// on the command byte 0x01 restarts into its firmware loader ("DfuTarg", same
// identifier), which speaks the legacy DFU exchange (SimulatedOrskDfuLoader).
//
// Record times are encoded against 2010-01-01 00:00 local time, the band's record epoch.
class SimulatedOrskBand : public SimulatedBand
{
    Q_OBJECT
public:
    struct StepSegment {
        qint64 start = 0; // time stamps, seconds since 1970
        qint64 end = 0;
        quint32 steps = 0;
    };
    struct DayTotal {
        qint64 time = 0; // any moment of the day
        quint32 steps = 0;
    };
    struct Night {
        qint64 start = 0;
        qint64 end = 0;
        QByteArray slotValues; // one value per 30 minutes from the start, at most 29 are sent
    };
    struct History {
        QList<StepSegment> stepSegments;
        QList<DayTotal> dayTotals;
        QList<Night> nights;
    };

    // The most records one stream can number (index 0xFF marks "nothing to send").
    static constexpr int mostRecordsPerStream = 255;

    explicit SimulatedOrskBand(const QString &name, const QString &identifier = QString());

    // The catalogue's maker: an Orsk band with seven days of history for the names of
    // Orsk models, none for other names.
    static SimulatedBand *makeForCatalogue(SimulatedRadio &radio, const QString &name, const QString &identifier);

    // A history of `days` whole days before the day of `now`: per day three walks with
    // their total (a little above the walks' sum) and the night that ends that morning.
    static History makeHistory(int days, qint64 now);
    // Seconds since 1970 of 2010-01-01 00:00 local time.
    static qint64 recordEpoch();

    const History &history() const { return m_history; }
    void setHistory(const History &history) { m_history = history; }
    // The values the stream sends instead of the history, for malformed records.
    void setStreamValues(const QString &stream, const QList<QByteArray> &values);
    // Seconds between two notifications of a stream.
    void setRecordInterval(double seconds) { m_recordInterval = seconds; }
    // How many records of each stream to send before falling silent (a stalled band).
    void setStallAfter(int records) { m_stallAfter = records; }

    // The record values the stream sends for the history, in order.
    QList<QByteArray> stepSegmentValues() const;
    QList<QByteArray> stepStatisticsValues() const;
    QList<QByteArray> sleepValues() const;

    quint8 batteryLevel() const;
    // Notified when the phone listens.
    void setBatteryLevel(quint8 level);
    QString firmwareRevision() const;
    void setFirmwareRevision(const QString &revision);
    // The find-phone key: 1 starts the phone's alarm, 2 stops it.
    bool pressFindPhone(quint8 command = 1);

    // The last clock the phone wrote (seconds, Shanghai wall-clock time), if any.
    std::optional<qint32> bandClock() const { return m_bandClock; }
    const QStringList &alarmTexts() const { return m_alarmTexts; }
    // The alarm the band holds at an index (0 to 2) as the phone wrote it (the day flags
    // Sunday first); empty while none was written there.
    QString alarm(int index) const { return m_alarms.at(index); }
    bool isHeartRateOn() const { return m_heartRateOn; }
    // What the phone asked of the band, in order: "read 2A19", "write 2A61 5731e3c0",
    // "notify 2A19 on" (UUIDs as the platform prints them, values in hexadecimal).
    const QStringList &exchange() const { return m_exchange; }
    void clearExchange() { m_exchange.clear(); }
    int connectionConfirmations() const { return m_connectionConfirmations; }

    // The firmware loader: its configuration before the restart, its state during it.
    SimulatedOrskDfuLoader &loader() { return m_loader; }
    bool isInLoader() const { return m_inLoader; }
    void restartIntoLoader();
    // Back to the application under the band's own name.
    void restartIntoApplication();
    // The image the loader last activated; empty while none.
    const QByteArray &installedImage() const { return m_installedImage; }
    // The firmware revision the band reports once its loader activated a new image.
    void setRevisionAfterUpdate(const QString &revision) { m_revisionAfterUpdate = revision; }

protected:
    void didDisconnect() override;
    QByteArray didReceiveRead(const BleUuid &characteristic) override;
    void didReceiveWrite(const BleUuid &characteristic, const QByteArray &value, BleWriteType type) override;
    void didChangeSubscription(const BleUuid &characteristic, bool subscribed) override;

private:
    static void declareApplication(SimulatedBand &band);
    void receiveCommand(const QByteArray &value);
    QList<QByteArray> streamValues(const BleUuid &stream) const;
    void sendStream(const BleUuid &stream, const QList<QByteArray> &values, int next, quint64 generation);

    QString m_applicationName;
    History m_history;
    QHash<QString, QList<QByteArray>> m_streamValues; // by the stream's UUID text
    double m_recordInterval = 0.05;
    int m_stallAfter = -1;
    quint64 m_streamGeneration = 0; // a new subscription or link cancels a running stream
    std::optional<qint32> m_bandClock;
    QStringList m_alarmTexts;
    BandAlarmSlots m_alarms;
    QStringList m_exchange;
    bool m_heartRateOn = false;
    int m_connectionConfirmations = 0;
    SimulatedOrskDfuLoader m_loader;
    bool m_inLoader = false;
    QByteArray m_installedImage;
    QString m_firmwareRevision = QStringLiteral("ORSK_BAND_12");
    QString m_revisionAfterUpdate;
};
