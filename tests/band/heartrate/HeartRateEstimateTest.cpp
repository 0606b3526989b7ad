#include "band/heartrate/HeartRateEstimator.h"
#include "band/heartrate/QZVHeartRateManager.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <cmath>
#include <complex>
#include <cstring>
#include <random>
#include <vector>

using namespace HeartRateEstimator;

namespace {

QByteArray sampleRecord(quint8 flag, qint32 sample)
{
    QByteArray record(5, 0);
    record[0] = char(flag);
    for (int i = 0; i < 4; ++i)
        record[1 + i] = char(quint32(sample) >> (8 * i));
    return record;
}

QByteArray frame(int size = 20)
{
    QByteArray value(size, 0x11);
    value[0] = char(0xFF);
    value[19] = char(0xFF);
    return value;
}

float published()
{
    float value = -1;
    heartRateCurrentValue(&value);
    return value;
}

// A pulse of `hz` as the band samples it (21.5 a second), with a slow drift.
qint32 pulseSample(int i, double hz)
{
    const double t = i / double(samplesPerSecond);
    return qint32(100000 + 20000 * std::sin(2 * M_PI * hz * t) + 300 * i);
}

// A cosine that lies exactly on bin k of an n-point spectrum.
std::vector<float> binSignal(int k, int n)
{
    std::vector<float> values(n);
    for (int i = 0; i < n; ++i)
        values[i] = float(1000 * std::cos(2 * M_PI * k * i / n));
    return values;
}

float bpmOfBin(int k, int n)
{
    return float(double(float(k) * samplesPerSecond) / n) * 60.0f;
}

} // namespace

class HeartRateEstimateTest : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        manager.openHeartRate();
    }

    // The band's stream: each sample record followed by the frame that makes it count.
    void stream(int count, double hz, int first = 0)
    {
        for (int i = first; i < first + count; ++i) {
            manager.processHeartRate(sampleRecord(1, pulseSample(i, hz)));
            manager.processHeartRate(frame());
        }
    }

    QZVHeartRateManager manager;
};

TEST_F(HeartRateEstimateTest, PulsesOfKnownFrequencyGiveTheirRate)
{
    for (const double hz : {1.0, 1.5, 2.0, 2.5}) {
        manager.openHeartRate();
        stream(128, hz);
        EXPECT_EQ(published(), 0.0f) << hz; // 127 differences: no spectrum yet
        stream(1, hz, 128);
        // 128 differences: a first, coarse estimate (bins of 10 bpm).
        EXPECT_NEAR(manager.heartRate().toFloat(), hz * 60, 10.1) << hz;
        stream(700, hz, 129);
        // The 512-difference spectrum: bins of 2.5 bpm.
        EXPECT_NEAR(manager.heartRate().toFloat(), hz * 60, 2.6) << hz;
    }
}

TEST_F(HeartRateEstimateTest, FlagsEmptyTheWindow)
{
    stream(40, 1.2);
    EXPECT_EQ(heartRateSampleCount(), 39);
    const QByteArray flag0 = sampleRecord(0, 5);
    const QByteArray flag3 = sampleRecord(3, 5);
    EXPECT_EQ(heartRateProcessSample(reinterpret_cast<const std::uint8_t *>(flag0.constData())), 1);
    EXPECT_EQ(heartRateSampleCount(), 0);
    stream(5, 1.2, 40);
    EXPECT_EQ(heartRateSampleCount(), 5); // the previous sample was kept: a difference at once
    EXPECT_EQ(heartRateProcessSample(reinterpret_cast<const std::uint8_t *>(flag3.constData())), 2);
    EXPECT_EQ(heartRateSampleCount(), 0);
}

TEST_F(HeartRateEstimateTest, FftMatchesTheDiscreteFourierTransform)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-1000, 1000);
    for (const int n : {8, 128, 512}) {
        std::vector<float> values(n);
        for (float &v : values)
            v = value(random);
        std::vector<std::complex<float>> buffer(n);
        heartRateFft(n, values.data(), buffer.data());
        for (int k = 0; k < n; k += n / 8 + 1) {
            std::complex<double> expected;
            for (int i = 0; i < n; ++i)
                expected += double(values[i]) * std::polar(1.0, -2 * M_PI * k * i / n);
            EXPECT_NEAR(buffer[k].real(), expected.real(), 0.5 + std::abs(expected) * 1e-4) << n << " " << k;
            EXPECT_NEAR(buffer[k].imag(), expected.imag(), 0.5 + std::abs(expected) * 1e-4) << n << " " << k;
        }
    }
}

// Seven analyses publish their raw rate; with a full history the next one publishes the
// smaller of the fifth stored rate and the largest of the four before it.
TEST_F(HeartRateEstimateTest, FullHistoryPublishesTheFilteredRate)
{
    const int n = 128;
    for (int k = 6; k <= 12; ++k) {
        heartRateAnalyseSpectrum(binSignal(k, n).data(), n);
        EXPECT_FLOAT_EQ(published(), bpmOfBin(k, n)) << k;
    }
    heartRateAnalyseSpectrum(binSignal(13, n).data(), n);
    // History after the shift: bins 7 8 9 10 11 12 12; min(bin 11, max(bins 7..10)) = bin 10.
    EXPECT_FLOAT_EQ(published(), bpmOfBin(10, n));
}

TEST_F(HeartRateEstimateTest, ShortAndMalformedValuesReadOnlyTheBytesPresent)
{
    LogCapture log;
    manager.processHeartRate(frame()); // no sample record yet
    EXPECT_TRUE(log.contains(QStringLiteral("frame before any sample record")));
    EXPECT_EQ(heartRateSampleCount(), 0);

    manager.processHeartRate(QByteArray::fromHex("0102")); // too short for a sample
    EXPECT_FALSE(manager.hasSampleRecord());

    QByteArray longRecord = sampleRecord(1, 7) + QByteArray(30, 0x22);
    manager.processHeartRate(longRecord);
    ASSERT_TRUE(manager.hasSampleRecord());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(manager.heartChars().data()), 13), longRecord.left(13));

    // A frame of exactly 20 bytes holds four whole groups after byte 0; the rest stay 0.
    QByteArray twenty = frame(20);
    for (int i = 1; i < 19; ++i)
        twenty[i] = char(i);
    manager.processHeartRate(twenty);
    float group0 = 0;
    std::memcpy(&group0, twenty.constData() + 1, 4);
    EXPECT_EQ(manager.heartFMems()[0], group0);
    EXPECT_NE(manager.heartFMems()[3], 0.0f);
    for (int group = 4; group < 12; ++group)
        EXPECT_EQ(manager.heartFMems()[group], 0.0f) << group;

    // Not a frame: 0xFF at byte 0 without the closing byte 19, or too short.
    EXPECT_EQ(QZVHeartRateManager::analyseHeartInfoChars(frame(20).left(19)), 0);
    QByteArray open = frame(24);
    open[19] = 0;
    EXPECT_EQ(QZVHeartRateManager::analyseHeartInfoChars(open), 0);
    EXPECT_EQ(QZVHeartRateManager::analyseHeartInfoChars(frame(24)), 1);

    EXPECT_EQ(QZVHeartRateManager::charArrayToIntegerValue(QByteArray::fromHex("010203"), 3), 0x010203);
    EXPECT_EQ(QZVHeartRateManager::charArrayToIntegerValue(QByteArray::fromHex("01"), 3), 0);
    EXPECT_EQ(QZVHeartRateManager::charArrayToIntegerValue(QByteArray(9, 1), 9), 0);
}
