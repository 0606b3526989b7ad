/*
 * Checks how QZVDeviceControl picks one of two family controls from the band's device name, sends
 * commands and received data only to the current one, copies the loader flags on link setup, holds
 * the data-center sync lock during a step fetch, and relays the control's reports to its own
 * delegate. The fixture gives dispatch ownership of two ScriptedFamilyControls and keeps raw
 * pointers to them. The Velto control answers through the phone and the Orsk control does not.
 * DispatchRecorder turns each delegate call into one line of text, so every test can compare the
 * whole sequence.
 */
#include "ScriptedFamilyControl.h"
#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/device/BLECommand.h"
#include "band/device/QZVDeviceControl.h"
#include "band/device/QZVDeviceControlDelegate.h"
#include "store/datacenter/QZVDataCenter.h"
#include "support/QtPrinters.h"
#include "support/TestWorld.h"

namespace {

// The device manager's side of the dispatch, one line per report.
class DispatchRecorder : public QZVDeviceControlDelegate
{
public:
    // Holds one line per delegate call, in the order the calls arrive. Tests compare the complete
    // list, so an extra or missing report makes them fail.
    QStringList events;

    void deviceControlParseStepCountInfoComplete(bool complete) override
    {
        // Records the sync-lock state at the moment of the report. A stage shows "locked 1". The
        // completion shows "locked 0", which proves dispatch releases the lock before it tells the
        // delegate.
        events << QStringLiteral("steps %1 locked %2").arg(complete).arg(QZVDataCenter::defaultCenter()->deviceSynchronizeLocked());
    }
    void deviceControlParseBatteryInfoComplete(quint64 battery) override { events << QStringLiteral("battery %1").arg(battery); }
    void deviceControlParseFirmwareRevisionInfoComplete(const QString &firmware, qint64 version) override
    {
        events << QStringLiteral("firmware %1 %2").arg(firmware).arg(version);
    }
    // Hex keeps the byte values comparable as text. The reply "U100101" is decoded from hex by the
    // control and comes back here as "dfu 100101".
    void deviceControlReceivedValueForDfu(const QByteArray &value) override { events << "dfu " + value.toHex(); }
    void deviceControlReceivedValueForDfuVersion(const QByteArray &value) override { events << "dfuVersion " + value.toHex(); }
    void deviceControlCameraDeviceOpen() override { events << "cameraOpen"; }
    void deviceControlCameraDeviceTakePhoto() override { events << "takePhoto"; }
    void deviceControlCameraDeviceClose() override { events << "cameraClose"; }
};

// The record has a name and a UUID but no peripheral, so the scripted control records commands and
// never writes them to a band.
QZVBLEDeviceInfoPtr band(const QString &name, const QString &uuid = QStringLiteral("uuid-1"))
{
    auto info = std::make_shared<QZVBLEDeviceInfo>();
    info->setDeviceName(name);
    info->setDeviceUUID(uuid);
    return info;
}

} // namespace

class QZVDeviceControlTest : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        dispatch = std::make_unique<QZVDeviceControl>();
        // Velto answers through the phone and Orsk does not, so isNeedPeripheralManager shows
        // which family is current.
        auto veltoControl = std::make_unique<ScriptedFamilyControl>(BLEDeviceControlTypeVelto, true);
        auto orskControl = std::make_unique<ScriptedFamilyControl>(BLEDeviceControlTypeOrsk, false);
        // The pointers are taken before the move, because after it dispatch owns the controls.
        velto = veltoControl.get();
        orsk = orskControl.get();
        dispatch->setControlVelto(std::move(veltoControl));
        dispatch->setControlOrsk(std::move(orskControl));
        dispatch->setDelegate(&recorder);
    }

    bool locked() const { return QZVDataCenter::defaultCenter()->deviceSynchronizeLocked(); }

    std::unique_ptr<QZVDeviceControl> dispatch;
    ScriptedFamilyControl *velto = nullptr;
    ScriptedFamilyControl *orsk = nullptr;
    DispatchRecorder recorder;
};

TEST_F(QZVDeviceControlTest, ChoosesTheFamilyControlOfTheBand)
{
    // Before any device info is set, no control is current and no peripheral manager is needed.
    EXPECT_EQ(dispatch->currentDeviceControl(), nullptr);
    EXPECT_FALSE(dispatch->isNeedPeripheralManager());

    const QZVBLEDeviceInfoPtr first = band(QStringLiteral("Velto 1"));
    dispatch->setDeviceInfo(first);
    EXPECT_EQ(dispatch->currentDeviceControl(), velto);
    EXPECT_TRUE(dispatch->isNeedPeripheralManager());
    EXPECT_EQ(velto->deviceInfo(), first);

    // The very same record again changes nothing; another record of the family keeps the
    // control and hands it the new record.
    dispatch->setDeviceInfo(first);
    // A count of 1 shows that the repeated identical pointer was never forwarded.
    EXPECT_EQ(velto->deviceInfoHandIns, 1);
    // "N7" does not contain the family name, yet it selects Velto, so the family is not a simple
    // prefix match on the name.
    const QZVBLEDeviceInfoPtr second = band(QStringLiteral("N7"), QStringLiteral("uuid-2"));
    dispatch->setDeviceInfo(second);
    EXPECT_EQ(dispatch->currentDeviceControl(), velto);
    EXPECT_EQ(velto->deviceInfoHandIns, 2);
    EXPECT_EQ(velto->deviceInfo(), second);

    dispatch->setDeviceInfo(band(QStringLiteral("Orsk 2")));
    EXPECT_EQ(dispatch->currentDeviceControl(), orsk);
    EXPECT_FALSE(dispatch->isNeedPeripheralManager());

    // An unknown model and no band leave no control: commands are dropped.
    for (const QZVBLEDeviceInfoPtr &none : {band(QStringLiteral("Mystery")), QZVBLEDeviceInfoPtr()}) {
        // Making Velto current first shows that an unknown model or a null record clears an
        // existing control, rather than only starting from none.
        dispatch->setDeviceInfo(band(QStringLiteral("Velto 3")));
        dispatch->setDeviceInfo(none);
        EXPECT_EQ(dispatch->currentDeviceControl(), nullptr);
        EXPECT_FALSE(dispatch->isNeedPeripheralManager());
    }
    // Emptied so that the checks below can only see the SyncTime command if it leaks through.
    velto->commands.clear();
    orsk->commands.clear();
    dispatch->sendDeviceCommand(BLECommandSyncTime);
    EXPECT_TRUE(velto->commands.isEmpty());
    EXPECT_TRUE(orsk->commands.isEmpty());
}

TEST_F(QZVDeviceControlTest, ForwardsCommandsAndDataOnlyToTheCurrentControl)
{
    dispatch->setDeviceInfo(band(QStringLiteral("Orsk 1")));
    // A text argument and a byte argument both end up after the command number in the recorded
    // line.
    dispatch->sendDeviceCommand(BLECommandAlarmClock, QStringLiteral("0600|000|0|0000000|"));
    dispatch->sendDeviceCommand(BLECommandDfuWritePacket, QByteArray("pkt"));
    dispatch->parseReceivedDate(QByteArray("B50"));
    EXPECT_EQ(orsk->commands, (QStringList{"7 0600|000|0|0000000|", "14 pkt"}));
    EXPECT_EQ(orsk->receivedData, QList<QByteArray>{QByteArray("B50")});
    EXPECT_TRUE(velto->commands.isEmpty());
    EXPECT_TRUE(velto->receivedData.isEmpty());
    // The scripted control returns an invalid QVariant, and dispatch passes it on unchanged.
    EXPECT_FALSE(dispatch->inquireDeviceStatusWithCommand(BLECommandReadBattery).isValid());
}

TEST_F(QZVDeviceControlTest, LinkSetupCopiesTheLoaderFlags)
{
    dispatch->setDeviceInfo(band(QStringLiteral("Orsk 1")));
    orsk->bandInLoader = true;
    dispatch->sendDeviceCommand(BLECommandSyncTime);
    EXPECT_FALSE(dispatch->isInDfuMode()); // copied only after command 1
    dispatch->sendDeviceCommand(BLECommandLinkSetup);
    EXPECT_TRUE(dispatch->isInDfuMode());
    EXPECT_TRUE(dispatch->isOrskDfuVersionExist());

    // With no control, link setup resets the dispatcher's copies of both flags to false instead of
    // keeping the old values.
    dispatch->setDeviceInfo(QZVBLEDeviceInfoPtr());
    dispatch->sendDeviceCommand(BLECommandLinkSetup);
    EXPECT_FALSE(dispatch->isInDfuMode());
    EXPECT_FALSE(dispatch->isOrskDfuVersionExist());
}

TEST_F(QZVDeviceControlTest, FetchHoldsTheSyncLockUntilItCompletes)
{
    dispatch->setDeviceInfo(band(QStringLiteral("Velto 1")));
    // The fetch takes the lock and reaches Velto with no argument, so it is recorded as the bare
    // command number.
    dispatch->sendDeviceCommand(BLECommandFetchSteps);
    EXPECT_TRUE(locked());
    EXPECT_EQ(velto->commands, QStringList{"4"});

    // A stage report (false) leaves the lock held, and only the completion (true) releases it.
    dispatch->deviceControlParseStepCountInfoComplete(false);
    dispatch->deviceControlParseStepCountInfoComplete(true);
    EXPECT_EQ(recorder.events, (QStringList{"steps 0 locked 1", "steps 1 locked 0"}));
    EXPECT_FALSE(locked());
}

TEST_F(QZVDeviceControlTest, FetchWithoutFamilyControlLeavesNoLock)
{
    // An unknown model leaves no control, so the fetch is dropped before the lock is taken.
    dispatch->setDeviceInfo(band(QStringLiteral("Mystery")));
    dispatch->sendDeviceCommand(BLECommandFetchSteps);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(velto->commands.isEmpty());
    EXPECT_TRUE(orsk->commands.isEmpty());
}

TEST_F(QZVDeviceControlTest, SilentFetchReleasesTheLockAfterItsTimeOut)
{
    dispatch->setDeviceInfo(band(QStringLiteral("Velto 1")));
    dispatch->sendDeviceCommand(BLECommandFetchSteps);
    // If the progress report did not restart the time-out, the lock would already have expired at
    // syncSilenceTimeout, well before the check at 20 + syncSilenceTimeout - 1.
    advance(20);
    dispatch->deviceControlParseStepCountInfoComplete(false); // progress restarts the time-out
    advance(QZVDeviceControl::syncSilenceTimeout - 1);
    EXPECT_TRUE(locked());
    advance(1.5);
    EXPECT_FALSE(locked());

    // Ended from outside (link lost): released at once.
    dispatch->sendDeviceCommand(BLECommandFetchSteps);
    dispatch->releaseDeviceSynchronizeLock();
    EXPECT_FALSE(locked());
}

TEST_F(QZVDeviceControlTest, RelaysEveryReportUnchanged)
{
    dispatch->setDeviceInfo(band(QStringLiteral("Velto 1")));
    // The replies go straight into Velto and bypass dispatch, so each report travels from the
    // control through dispatch as parse delegate to the recorder. "FABC_DEF_12" splits at its last
    // underscore into "ABC_DEF" and 12.
    for (const char *reply : {"B101", "FABC_DEF_12", "U100101", "V0800", "C", "P", "X"})
        velto->parseReceivedDate(QByteArray(reply));
    EXPECT_EQ(recorder.events, (QStringList{"battery 101", "firmware ABC_DEF 12", "dfu 100101", "dfuVersion 0800",
                                            "cameraOpen", "takePhoto", "cameraClose"}));

    // Without a delegate the reports are dropped.
    dispatch->setDelegate(nullptr);
    // "S1" would normally release the lock and report completion. With no delegate nothing is
    // recorded, so the count stays at 7.
    velto->parseReceivedDate(QByteArray("B5"));
    velto->parseReceivedDate(QByteArray("S1"));
    EXPECT_EQ(recorder.events.size(), 7);
}

TEST_F(QZVDeviceControlTest, ReplacingTheCurrentControlLeavesNoneCurrent)
{
    dispatch->setDeviceInfo(band(QStringLiteral("Velto 1")));
    auto replacement = std::make_unique<ScriptedFamilyControl>(BLEDeviceControlTypeVelto, true);
    ScriptedFamilyControl *fresh = replacement.get();
    // Replacing the current family control leaves none current until the next setDeviceInfo. The
    // new control is wired at once with dispatch as its parse delegate, and "RX05" then selects
    // it.
    dispatch->setControlVelto(std::move(replacement));
    EXPECT_EQ(dispatch->currentDeviceControl(), nullptr);
    EXPECT_EQ(fresh->parseDelegate(), dispatch.get());
    dispatch->setDeviceInfo(band(QStringLiteral("RX05")));
    EXPECT_EQ(dispatch->currentDeviceControl(), fresh);
}
