/*
 * Checks that band names listed in QZV_SIMULATED_BANDS become advertising bands registered with
 * the shared simulated radio, with identifiers that follow from the name alone. It also checks
 * that tests run on the simulation backend and that its switch is removed from the command-line
 * arguments.
 */
#include "peers/SimulatedBandCatalogue.h"
#include "platform/ble/BleBackend.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "support/QtPrinters.h"
#include "support/TestWorld.h"

class SimulatedBandCatalogueTest : public TestWorld
{
};

TEST_F(SimulatedBandCatalogueTest, BandsListedInTheEnvironmentAdvertiseUnderStableIdentifiers)
{
    // The trailing semicolon leaves an empty entry that yields no band, so two names give exactly
    // two bands.
    qputenv("QZV_SIMULATED_BANDS", "K-Loop;Velto 1;");
    const QList<SimulatedBand *> bands = SimulatedBandCatalogue::addBandsFromEnvironment();
    // Unset at once so the variable cannot add bands in later tests.
    qunsetenv("QZV_SIMULATED_BANDS");
    ASSERT_EQ(bands.size(), 2);
    EXPECT_EQ(bands.at(0)->name(), QStringLiteral("K-Loop"));
    EXPECT_EQ(bands.at(1)->name(), QStringLiteral("Velto 1"));
    EXPECT_TRUE(bands.at(0)->isAdvertising());
    EXPECT_EQ(SimulatedRadio::instance().bands(), bands);
    // The same name gives the same identifier on every run; different names differ.
    EXPECT_EQ(bands.at(0)->identifier(), SimulatedBandCatalogue::identifierForName(QStringLiteral("K-Loop")));
    EXPECT_NE(bands.at(0)->identifier(), bands.at(1)->identifier());
}

TEST_F(SimulatedBandCatalogueTest, TestsAlwaysRunOnTheSimulatedRadio)
{
    EXPECT_EQ(BleBackend::kind(), BleBackend::Kind::Simulation);
    // Only "--ble-simulation" is removed; the remaining arguments keep their order, including one
    // that has no value after it.
    EXPECT_EQ(BleBackend::configureFromArguments({QStringLiteral("qzvband"), QStringLiteral("--ble-simulation"), QStringLiteral("--data-dir")}),
              (QStringList{QStringLiteral("qzvband"), QStringLiteral("--data-dir")}));
}
