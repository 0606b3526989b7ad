/*
 * Tests the simulated Orsk band: the catalogue gives Orsk model names this band type with a week
 * of history, and each stream numbers its records, caps their count and marks an empty stream.
 */
#include "peers/SimulatedBandCatalogue.h"
#include "peers/SimulatedOrskBand.h"
#include "support/QtPrinters.h"
#include "support/TestWorld.h"

class SimulatedOrskBandTest : public TestWorld
{
};

TEST_F(SimulatedOrskBandTest, SimulationRunsGetOrskBandsWithAWeekOfHistoryForOrskModelNames)
{
    const QList<SimulatedBand *> bands =
        SimulatedBandCatalogue::addBands({QStringLiteral("K-Loop"), QStringLiteral("KIRO"), QStringLiteral("Velto 1")});
    ASSERT_EQ(bands.size(), 3);
    // Only the first two names are Orsk models; the third must get another band type.
    for (int i = 0; i < 2; ++i) {
        auto *orsk = qobject_cast<SimulatedOrskBand *>(bands.at(i));
        ASSERT_TRUE(orsk) << bands.at(i)->name().toStdString();
        EXPECT_EQ(orsk->history().dayTotals.size(), 7);
        EXPECT_EQ(orsk->history().nights.size(), 7);
        EXPECT_EQ(orsk->advertisedServiceUuids(), QList<BleUuid>{BleUuid(0x1817)});
    }
    EXPECT_FALSE(qobject_cast<SimulatedOrskBand *>(bands.at(2)));
}

TEST_F(SimulatedOrskBandTest, StreamsNumberTheirRecordsAndMarkAnEmptyStream)
{
    SimulatedOrskBand band(QStringLiteral("Orsk 2"));
    // An empty step stream is one 14-byte record whose first byte is 0xFF, followed by zeros.
    EXPECT_EQ(band.stepSegmentValues(), QList<QByteArray>{QByteArray::fromHex("ff000000000000000000000000")
                                                          + QByteArray(1, '\0')});
    EXPECT_EQ(band.sleepValues().size(), 2); // one empty record in two halves
    EXPECT_EQ(quint8(band.sleepValues().first().at(0)), 0xFF);

    SimulatedOrskBand::History history;
    for (int i = 0; i < 300; ++i)
        history.dayTotals.append({SimulatedOrskBand::recordEpoch() + 86400 * i, quint32(i + 1)});
    band.setHistory(history);
    // At most 255 records, numbered 0 to 254, the newest kept.
    const QList<QByteArray> totals = band.stepStatisticsValues();
    ASSERT_EQ(totals.size(), SimulatedOrskBand::mostRecordsPerStream);
    // The newest record is index 0xfe of 0xfe with 300 (0x12c) steps; its time counts seconds from
    // `recordEpoch`, 86400 × 299 here.
    EXPECT_EQ(totals.last().toHex(), QByteArray("fefe" "0000012c") + QByteArray::number(86400 * 299, 16).rightJustified(8, '0'));
}
