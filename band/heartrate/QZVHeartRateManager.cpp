/*
 * Feeds an Orsk band's heart-sensor values into the shared HeartRateEstimator state.
 * processHeartRate stores the latest sample record, meaning any value of at least 5 bytes that is
 * not a frame. On each frame it decodes the frame's 4-byte groups and passes the stored record to
 * the estimator, then logs the published rate. m_hasSampleRecord is never cleared, so two frames
 * with no record in between feed the same record twice. openHeartRate and closeHeartRate both
 * reset the estimator.
 */
#include "band/heartrate/QZVHeartRateManager.h"

#include "band/heartrate/HeartRateEstimator.h"

#include <QDebug>

#include <cstring>

QZVHeartRateManager::QZVHeartRateManager() = default;

void QZVHeartRateManager::openHeartRate()
{
    HeartRateEstimator::heartRateOpen();
}

void QZVHeartRateManager::closeHeartRate()
{
    HeartRateEstimator::heartRateClose();
}

void QZVHeartRateManager::processHeartRate(const QByteArray &value)
{
    // The frame test comes first, so a value that looks like a frame is never stored as a sample
    // record.
    if (analyseHeartInfoChars(value)) {
        analyseHeartFMems(value);
        if (!m_hasSampleRecord) {
            qWarning("heartRate: frame before any sample record, nothing to process");
            return;
        }
        HeartRateEstimator::heartRateProcessSample(m_heartChars.data());
        float rate = 0;
        HeartRateEstimator::heartRateCurrentValue(&rate);
        qDebug("heartRate:%f", rate);
        return;
    }
    if (value.size() < HeartRateEstimator::sampleRecordSize) {
        qWarning("heartRate: sample record of %lld bytes dropped", qint64(value.size()));
        return;
    }
    // At most the first 13 bytes are kept; the estimator reads the first 5.
    m_heartChars.fill(0);
    std::memcpy(m_heartChars.data(), value.constData(), std::min<size_t>(value.size(), heartCharsSize));
    m_hasSampleRecord = true;
}

QVariant QZVHeartRateManager::heartRate() const
{
    float rate = 0;
    HeartRateEstimator::heartRateCurrentValue(&rate);
    return QVariant(rate);
}

int QZVHeartRateManager::analyseHeartInfoChars(const QByteArray &value)
{
    // The size check comes before at(19), so index 19 always exists.
    return value.size() >= frameMinimumSize && quint8(value.at(0)) == 0xFF && quint8(value.at(19)) == 0xFF ? 1 : 0;
}

void QZVHeartRateManager::analyseHeartFMems(const QByteArray &value)
{
    m_heartFMems.fill(0.0f);
    for (int group = 0; group < heartFMemsCount; ++group) {
        // Groups start at bytes 1, 5, 9, …. A 20-byte frame holds 4 groups, because the group at
        // 17 would need byte 20.
        const qsizetype offset = 1 + qsizetype(group) * 4;
        if (offset + 4 > value.size())
            break;
        // The bytes are copied as they stand, in the host's float byte order.
        std::memcpy(&m_heartFMems[group], value.constData() + offset, 4);
    }
}

qint64 QZVHeartRateManager::charArrayToIntegerValue(const QByteArray &bytes, int arrayCount)
{
    // The count must also fit the value. A 3-byte value with count 4 returns 0.
    if (arrayCount < 1 || arrayCount > 8 || arrayCount > bytes.size())
        return 0;
    quint64 result = 0;
    for (int i = 0; i < arrayCount; ++i)
        result = result << 8 | quint8(bytes.at(i));
    return qint64(result);
}
