#pragma once

#include "peers/BandAlarmSlots.h"
#include "platform/ble/simulation/SimulatedBand.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTime>

class SimulatedRadio;

// A Velto-family band on the simulated radio. It serves one characteristic, 0x2A06 in
// service 0x1802 (write without response), reads the request frames written there and
// answers by writing reply frames into the same UUIDs of the phone's own GATT service, as
// a real band does: battery, firmware revision, the step transfer (segment parts, then the
// day totals), sleep nights, anti-loss state; it keeps what the phone set (clock, user
// info, sedentary reminder, alarms, camera results) and assembles firmware packets.
//
// Frames carrying another chip's name are ignored. Every reply fits the link's MTU: the
// step segments are spread over as many parts as needed.
class SimulatedVeltoBand : public SimulatedBand
{
    Q_OBJECT
public:
    struct StepSegment {
        QDate date;
        QTime start;
        QTime end;
        int steps = 0;
    };
    // One night: its start day and the stages (state 0 awake, 1 light, 2 deep, 3 static,
    // and the clock time it begins); the last stage's time ends the night.
    struct SleepNight {
        QDate date;
        QList<QPair<int, QTime>> stages;
    };
    struct CameraResult {
        quint8 code; // 0x51 photo, 0x53 camera opened
        quint8 result; // 0xFF success, 0x01 failure
    };

    explicit SimulatedVeltoBand(const QString &name, const QString &identifier = QString());

    // A band of a Velto model name, added to the radio; null for any other name.
    static SimulatedVeltoBand *add(SimulatedRadio &radio, const QString &name, const QString &identifier = QString());
    // The maker the simulated band catalogue uses: a Velto band with the history of the
    // seven days before today.
    static SimulatedBand *makeForCatalogue(SimulatedRadio &radio, const QString &name, const QString &identifier);

    // The chip name the band expects in every frame.
    QString chipName() const;

    // History. Day totals are the sums of each day's segments.
    void setStepSegments(const QList<StepSegment> &segments) { m_stepSegments = segments; }
    const QList<StepSegment> &stepSegments() const { return m_stepSegments; }
    void setSleepNights(const QList<SleepNight> &nights) { m_sleepNights = nights; }
    // A plausible history of the `days` days up to `lastDay`, the same for the same name.
    void fillSampleHistory(const QDate &lastDay, int days);
    // The texts as the band sends them.
    static QString stepSegmentText(const StepSegment &segment);
    static QString sleepNightText(const SleepNight &night);

    // Battery state as the band reports it.
    void setBatteryPercent(int percent);
    void setCharging();
    void setChargeComplete();
    void setBatterySegments(int segments, int lit);
    void setFirmware(const QString &name, int version) { m_firmwareName = name; m_firmwareVersion = version; }

    // A band that takes requests but writes nothing back (false) fails the phone's link
    // check.
    void setAnswering(bool answering) { m_answering = answering; }

    // What the band does on its own: camera buttons and the anti-loss function.
    void openCamera();
    void pressShutter();
    void closeCamera();
    void setAntiLostOpen(bool open); // also reports the new state
    void raiseAntiLostAlarm();
    void endAntiLostAlarm();
    bool isAntiLostOpen() const { return m_antiLostOpen; }
    bool isAntiLostAlarmRinging() const { return m_antiLostAlarmRinging; }

    // What the phone set.
    const QString &clockText() const { return m_clockText; }
    const QString &userInfoText() const { return m_userInfoText; }
    const QString &sedentaryText() const { return m_sedentaryText; }
    const QStringList &alarmTexts() const { return m_alarmTexts; }
    // The alarm the band holds at an index (0 to 2) as its frame carried it; empty while none
    // was set there.
    QString alarm(int index) const { return m_alarms.at(index); }
    const QList<CameraResult> &cameraResults() const { return m_cameraResults; }
    bool isCameraOpen() const { return m_cameraOpen; }
    // Request codes in the order the band took them.
    const QList<quint8> &requestCodes() const { return m_requestCodes; }

    // Firmware packets: a 6-byte header (chunk length, packet number from 1, packet count;
    // 16 bits each, little-endian), then the chunk. A packet out of order drops the image.
    const QByteArray &firmwareImage() const { return m_firmwareImage; }
    int firmwarePacketsReceived() const { return m_firmwarePackets; }
    bool isFirmwareComplete() const { return m_firmwareComplete; }

protected:
    void didReceiveWrite(const BleUuid &characteristic, const QByteArray &value, BleWriteType type) override;

private:
    void handleRequest(quint8 code, const QByteArray &valueField1, const QByteArray &valueField2);
    void receiveFirmwarePacket(const QByteArray &packet);
    void dropFirmwareImage();
    void sendStepTransfer();
    void sendSleepNights();
    void reply(quint8 replyCode, const QList<int> &tags = {}, const QByteArray &payload = QByteArray());
    int longestPayload() const;

    QList<StepSegment> m_stepSegments;
    QList<SleepNight> m_sleepNights;
    QList<int> m_batteryTags{0, 80, 0, 0}; // tag values: 80 per cent
    QString m_firmwareName = QStringLiteral("VELTO");
    int m_firmwareVersion = 12;
    bool m_answering = true;
    bool m_antiLostOpen = false;
    bool m_antiLostAlarmRinging = false;
    bool m_cameraOpen = false;
    QString m_clockText;
    QString m_userInfoText;
    QString m_sedentaryText;
    QStringList m_alarmTexts;
    BandAlarmSlots m_alarms;
    QList<CameraResult> m_cameraResults;
    QList<quint8> m_requestCodes;
    QByteArray m_firmwareImage;
    int m_firmwarePackets = 0;
    bool m_firmwareComplete = false;
};
