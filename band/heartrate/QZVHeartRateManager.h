#pragma once

#include <QByteArray>
#include <QVariant>

#include <array>

// Turns the raw heart-sensor stream of an Orsk band into a heart rate. The stream brings
// two kinds of values: a sample record (flag and one sample) and a frame (at least 20
// bytes, bytes 0 and 19 both 0xFF) whose arrival makes the latest sample record count.
// The numbers are worked out by HeartRateEstimator; this is its thin owner.
class QZVHeartRateManager
{
public:
    static constexpr int heartCharsSize = 13;
    static constexpr int heartFMemsCount = 12;
    static constexpr int frameMinimumSize = 20;

    QZVHeartRateManager();

    void openHeartRate();
    void closeHeartRate();
    void processHeartRate(const QByteArray &value);

    // The published estimate in beats per minute.
    QVariant heartRate() const;
    // Stored and never read, as the band's own property.
    void setHeartRate(const QVariant &heartRate) { m_heartRate = heartRate; }

    // 1 for a frame, else 0; reads only the bytes present.
    static int analyseHeartInfoChars(const QByteArray &value);
    // Copies the 4-byte groups from byte 1 that the frame holds; the rest become 0.
    void analyseHeartFMems(const QByteArray &value);
    // A big-endian integer of 1 to 8 bytes; 0 for any other count.
    static qint64 charArrayToIntegerValue(const QByteArray &bytes, int arrayCount);

    const std::array<quint8, heartCharsSize> &heartChars() const { return m_heartChars; }
    const std::array<float, heartFMemsCount> &heartFMems() const { return m_heartFMems; }
    bool hasSampleRecord() const { return m_hasSampleRecord; }

private:
    std::array<quint8, heartCharsSize> m_heartChars{};
    std::array<float, heartFMemsCount> m_heartFMems{};
    bool m_hasSampleRecord = false;
    QVariant m_heartRate;
};
