// The Orsk control hands the heart-sensor stream to its heart-rate manager; commands 11 and
// 12 start and stop the estimate.

#include "../orsk/OrskLinkTest.h"

#include "band/device/BLECommand.h"
#include "band/heartrate/HeartRateEstimator.h"
#include "band/orsk/OrskGattMap.h"

#include <cmath>

class OrskHeartRateTest : public OrskLinkTest
{
protected:
    // Each pass sends one sample record, then a 20-byte value whose first and last bytes are 0xFF
    // and whose other bytes are zero.
    void feed(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The wave swings between 30000 and 70000 and repeats every 21.5 / 1.25 = 17.2
            // samples; the check below expects 75, which is 1.25 × 60.
            const qint32 sample = qint32(50000 + 20000 * std::sin(2 * M_PI * 1.25 * i / 21.5));
            QByteArray record(5, 0);
            record[0] = 1;
            // The sample follows the leading 1 least significant byte first: for example, 50000
            // (0xC350) gives 01 50 C3 00 00.
            for (int b = 0; b < 4; ++b)
                record[1 + b] = char(quint32(sample) >> (8 * b));
            receive(BLEUUIDOrskHeartRate, record);
            QByteArray frame(20, 0);
            frame[0] = frame[19] = char(0xFF);
            receive(BLEUUIDOrskHeartRate, frame);
        }
    }
};

TEST_F(OrskHeartRateTest, StreamOfTheBandGivesItsRateAndCommand11StartsAfresh)
{
    addBand();
    ASSERT_TRUE(link());
    control->sendDeviceCommand(BLECommandHeartRateOn, QVariant());
    feed(600);
    EXPECT_NEAR(control->heartRateManager()->heartRate().toFloat(), 75.0, 2.6);
    // Turning the estimate off clears both the rate the manager reports and the estimator's shared
    // sample count.
    control->sendDeviceCommand(BLECommandHeartRateOff, QVariant());
    EXPECT_EQ(control->heartRateManager()->heartRate().toFloat(), 0.0f);
    EXPECT_EQ(HeartRateEstimator::heartRateSampleCount(), 0);
}
