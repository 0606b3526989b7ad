/*
 * Tests what the device manager does toward a band: building the sedentary reminder text and
 * sending it, sending smart alarms on link, routing band replies to screen delegates, and opening
 * the remote camera. Camera tests install a CameraPresenter whose screens answer the band as they
 * open. Band replies are injected with bandSays, which writes to the phone's alert characteristic
 * as a Velto band does. Parameterised suites cover reminder records and the cases in which the
 * camera request is refused.
 */
#include "DeviceManagerWorld.h"
#include "band/device/BLECommand.h"
#include "band/device/QZVBLECameraPresenter.h"
#include "peers/ScriptedBand.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/ui/View.h" // completes the notice bar's view type
#include "shell/notice/BONoticeBar.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "support/LogCapture.h"
#include "platform/Localization.h"
#include "support/QtPrinters.h"
#include "store/datacenter/QZVDataCenter.h"

using QZVBLEDeviceManagerActionsTest = DeviceManagerWorld;

namespace {

// Stands in for the remote camera screen and its presentation.
class CameraScreen : public QZVBLEDeviceManagerCameraDelegate
{
public:
    explicit CameraScreen(QStringList &log) : m_log(log) {}
    // Opening the screen logs "camera: open" and answers the band with the camera-open result and
    // 255, which the Velto control records as "9 255".
    void deviceManagerCameraDeviceOpen() override
    {
        m_log << "camera: open";
        // The screen answers the band as it opens.
        QZVBLEDeviceManager::sharedManager()->sendDeviceCommand(BLECommandCameraOpenResult, 255);
    }

private:
    QStringList &m_log;
};

class CameraPresenter : public QZVBLECameraPresenter
{
public:
    explicit CameraPresenter(QStringList &log) : m_log(log) {}
    bool hasCamera = true;
    // Presented screens are owned here, so the pointer returned to the manager stays valid while
    // tests compare it with camerViewController.
    std::vector<std::unique_ptr<CameraScreen>> presented;

    // hasCamera stands for whether the phone offers a camera source; one refusal case sets it
    // false.
    bool isCameraSourceTypeAvailable() const override { return hasCamera; }
    QZVBLEDeviceManagerCameraDelegate *presentCameraController() override
    {
        m_log << "presenter: present";
        presented.push_back(std::make_unique<CameraScreen>(m_log));
        return presented.back().get();
    }

private:
    QStringList &m_log;
};

void bandSays(SimulatedBand *band, const QByteArray &reply)
{
    band->writeToPhone(ScriptedBand::alertService, ScriptedBand::alertLevel, reply);
}

} // namespace

struct SedentaryCase {
    QVariantList record;
    const char *text;
};

class SedentaryText : public DeviceManagerWorld, public ::testing::WithParamInterface<SedentaryCase>
{
};

TEST_P(SedentaryText, FromTheStoredReminder)
{
    // The text is two times, a count and a flag, each followed by "|".
    EXPECT_EQ(QZVBLEDeviceManager::remindAlertCommandString(GetParam().record), QString::fromLatin1(GetParam().text));
}

void PrintTo(const SedentaryCase &c, std::ostream *out)
{
    *out << c.text;
}

// Traced from the cases: the two times are seconds after midnight shown as HHMM (32400 → 0900,
// 72000 → 2000). The third field is the first value divided by 1800 and rounded down (5400 → 3,
// 1799 → 0, 7200.9 → 4). Fractions of a second drop (30600.7 → 0830), and an empty record gives
// all zeros.
INSTANTIATE_TEST_SUITE_P(
    Reminders, SedentaryText,
    ::testing::Values(SedentaryCase{{3600, 32400, 72000, true}, "0900|2000|2|1|"},
                      SedentaryCase{{5400, 32400, 72000, true}, "0900|2000|3|1|"},
                      SedentaryCase{{1799, 32400, 72000, false}, "0900|2000|0|0|"},
                      SedentaryCase{{7200.9, 30600.7, 86399, 1}, "0830|2359|4|1|"},
                      SedentaryCase{{}, "0000|0000|0|0|"}));

// The band is told the clock times the user chose, also on Berlin's change days, when
// midnight plus 32400 s is 10:00 (short day) or 08:00 (long day); numbers no clock holds
// count as 0.
TEST_F(QZVBLEDeviceManagerActionsTest, SedentaryTextKeepsItsClockTimesOnChangeDays)
{
    setTimeZone("Europe/Berlin");
    const double tooLarge = 1e30;
    // 97200 runs past one day and reads as 0300, and 3600 * 4 reads as 0400. NaN and values beyond
    // any day give 0000 and a count of 0, while the flag still reads 1.
    const QList<SedentaryCase> cases{
        {{3600, 32400, 72000, true}, "0900|2000|2|1|"},
        {{1800, 5400, 86399, true}, "0130|2359|1|1|"},
        {{1800, 97200, 3600 * 4, true}, "0300|0400|1|1|"},
        {{qQNaN(), tooLarge, -tooLarge, true}, "0000|0000|0|1|"},
    };
    // Each month uses its change day at noon as "now": 27 March for the short day and 30 October
    // for the long one.
    for (const int month : {3, 10}) {
        Clock::setFixed(localTime(2016, month, month == 3 ? 27 : 30, 12));
        for (const SedentaryCase &c : cases) {
            SCOPED_TRACE(testing::Message() << month << " " << c.text);
            EXPECT_EQ(QZVBLEDeviceManager::remindAlertCommandString(c.record), QString::fromLatin1(c.text));
        }
    }
}

TEST_F(QZVBLEDeviceManagerActionsTest, SedentaryReminderGoesToTheLinkedBandOnly)
{
    // With no automatic fetch, the Velto control's commands after linking hold only what the test
    // sends.
    reconnect.syncOnLink = false;
    SimulatedBand *band = addBand(QStringLiteral("Velto 1"));
    const QZVBLEDeviceInfoPtr record = pairedRecord(band);
    // Stored reminders are keyed by band identifier under remindAlertMarkKey. This one yields
    // "0900|2000|2|1|".
    UserDefaults::standard().setObject(QVariantMap{{band->identifier(), QVariantList{3600, 32400, 72000, true}}},
                                       QStringLiteral("remindAlertMarkKey"));
    {
        LogCapture capture;
        // The record has no peripheral yet, so nothing is sent and the manager logs that instead.
        manager->remindAlertStateSetWithDeviceInfo(record);
        EXPECT_TRUE(capture.contains(QStringLiteral("No Peripheral To Set Remind Alert!")));
    }
    ASSERT_TRUE(link(band));
    // Clears the setup commands so only the reminder commands below are compared.
    velto->commands.clear();
    manager->remindAlertStateSetWithDeviceInfo(record);
    // A band without a stored reminder gets the empty one.
    auto unknown = std::make_shared<QZVBLEDeviceInfo>();
    unknown->setDeviceUUID(QStringLiteral("someone-else"));
    manager->remindAlertStateSetWithDeviceInfo(unknown);
    // Command 6 carries the reminder text. Both commands go to the linked Velto band; the second
    // carries the empty reminder because its identifier has no stored entry.
    EXPECT_EQ(velto->commands, (QStringList{"6 0900|2000|2|1|", "6 0000|0000|0|0|"}));

    // The sedentary screen saves through the data centre, which hands the band on.
    velto->commands.clear();
    // Saving through the data centre ends in the same command 6.
    QZVDataCenter::defaultCenter()->remindAlertInfoSaveWithDeviceInfo(record);
    EXPECT_EQ(velto->commands, (QStringList{"6 0900|2000|2|1|"}));
}

TEST_F(QZVBLEDeviceManagerActionsTest, PassedOnceAlarmsAreSwitchedOffBeforeTheAlarmsAreSent)
{
    reconnect.syncOnLink = false;
    // The week began on Monday 9 May; it is now Tuesday 10 May 12:00.
    storeAlarms({"0,07:00,1,0,0,1,0,0,0,0,0,0", "1,07:00,1,0,1,1,1,1,1,1,1,1", "2,13:00,1,0,0,0,1,0,0,0,0,0"},
                localTime(2016, 5, 9));
    SimulatedBand *band = addBand(QStringLiteral("Orsk 1"));
    ASSERT_TRUE(link(band));
    // Command 1 comes first, then one command 7 per alarm in stored order.
    EXPECT_EQ(orsk->commands, (QStringList{"1", "7 0700|000|0|1000000|", "7 0700|101|1|1111111|",
                                           "7 1300|201|0|0100000|"}));
    const QVariantList stored = UserDefaults::standard().arrayForKey(QStringLiteral("smartAlarmClockDetailKey"));
    // The switched-off value is written back to the stored record as well; the other two records
    // stay unchanged.
    EXPECT_EQ(stored.value(0).toString(), QStringLiteral("0,07:00,0,0,0,1,0,0,0,0,0,0"));
    EXPECT_EQ(stored.value(1).toString(), QStringLiteral("1,07:00,1,0,1,1,1,1,1,1,1,1"));
    EXPECT_EQ(stored.value(2).toString(), QStringLiteral("2,13:00,1,0,0,0,1,0,0,0,0,0"));
}

TEST_F(QZVBLEDeviceManagerActionsTest, MalformedStoredAlarmIsNotSent)
{
    reconnect.syncOnLink = false;
    LogCapture capture;
    // The middle record has three fields and a one-digit hour. It is skipped and logged in quotes,
    // and its neighbours are still sent with their own indexes, 0 and 2.
    storeAlarms({"0,06:00,0,0,0,0,0,0,0,0,0,0", "1,6:00,1", "2,06:00,0,0,0,0,0,0,0,0,0,0"}, localTime(2016, 5, 9));
    SimulatedBand *band = addBand(QStringLiteral("Orsk 1"));
    ASSERT_TRUE(link(band));
    EXPECT_EQ(orsk->commands, (QStringList{"1", "7 0600|000|0|0000000|", "7 0600|200|0|0000000|"}));
    EXPECT_TRUE(capture.contains(QStringLiteral("\"1,6:00,1\"")));
}

TEST_F(QZVBLEDeviceManagerActionsTest, BandResultsReachTheirObservers)
{
    reconnect.syncOnLink = false;
    SimulatedBand *band = addBand(QStringLiteral("Velto 1"));
    ASSERT_TRUE(link(band));
    // Drops the link reports so only the reply reports are compared.
    take();
    // The leading letter picks the observer: B battery, F firmware, U and V the two DFU reports, P
    // take photo, X camera close. The DFU values are logged in hex.
    for (const char *reply : {"B101", "FV1_HALDO_210", "U100101", "V0800", "P", "X"})
        bandSays(band, reply);
    advance(1);
    // The firmware reply is split into text and number: "V1_HALDO" and 210.
    EXPECT_EQ(take(), (QStringList{"screen: battery 101", "screen: firmware V1_HALDO 210", "screen: dfu 100101",
                                   "screen: dfuVersion 0800", "screen: takePhoto", "screen: cameraClose"}));

    // Observers that are not set hear nothing.
    manager->setBatteryDelegate(nullptr);
    manager->setCameraDelegate(nullptr);
    for (const char *reply : {"B50", "P", "X"})
        bandSays(band, reply);
    advance(1);
    // With the battery and camera delegates cleared, those replies produce no line from any other
    // delegate either.
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(QZVBLEDeviceManagerActionsTest, CameraRequestOpensOneCameraScreen)
{
    reconnect.syncOnLink = false;
    // The presenter shares the fixture log, so presentation and opening appear in sequence with
    // the manager's reports.
    auto presenter = std::make_shared<CameraPresenter>(log);
    QZVBLEDeviceManager::setCameraPresenter(presenter);
    SimulatedBand *band = addBand(QStringLiteral("Velto 1"));
    ASSERT_TRUE(link(band));
    take();
    velto->commands.clear();

    // "C" is the band's camera request; the manager asks the presenter for a screen and tells that
    // screen to open.
    bandSays(band, "C");
    advance(0.5);
    EXPECT_EQ(take(), (QStringList{"presenter: present", "camera: open"}));
    ASSERT_EQ(presenter->presented.size(), 1u);
    // The manager keeps the presented screen as its camera view controller.
    EXPECT_EQ(manager->camerViewController(), presenter->presented.front().get());

    // While the screen is open a further request is answered without a second screen.
    bandSays(band, "C");
    advance(0.5);
    EXPECT_TRUE(take().isEmpty());
    // The second request adds a second "9 255" with no new open line, so the band is answered each
    // time.
    EXPECT_EQ(velto->commands, (QStringList{"9 255", "9 255"}));

    // The screen cleared itself when it went away: the next request opens a new one.
    manager->setCamerViewController(nullptr);
    bandSays(band, "C");
    advance(0.5);
    EXPECT_EQ(presenter->presented.size(), 2u);
}

struct CameraRefusal {
    const char *band;
    bool presenter;
    bool phoneHasCamera;
    const char *notice;
};

class CameraRefused : public DeviceManagerWorld, public ::testing::WithParamInterface<CameraRefusal>
{
};

TEST_P(CameraRefused, ShowsANoticeAndAnswersNothing)
{
    const CameraRefusal &c = GetParam();
    reconnect.syncOnLink = false;
    // The presenter is created in every case, even when it is not installed, so presented.empty()
    // can be checked.
    auto presenter = std::make_shared<CameraPresenter>(log);
    presenter->hasCamera = c.phoneHasCamera;
    if (c.presenter)
        QZVBLEDeviceManager::setCameraPresenter(presenter);
    SimulatedBand *band = addBand(QString::fromLatin1(c.band));
    ASSERT_TRUE(link(band));
    velto->commands.clear();
    take();

    bandSays(band, "C");
    advance(0.5);
    // Velto 3 is refused with its own notice even though the phone has a camera. Velto 1 gets the
    // no-camera notice when the phone has no camera or when no presenter is installed.
    EXPECT_EQ(BONoticeBar::defaultBar()->noticeText(), LocalizedString(QString::fromLatin1(c.notice)));
    EXPECT_TRUE(presenter->presented.empty());
    // A refused request sends nothing back to the band and reports nothing to the observers.
    EXPECT_TRUE(velto->commands.isEmpty());
    EXPECT_TRUE(take().isEmpty());
}

void PrintTo(const CameraRefusal &c, std::ostream *out)
{
    *out << c.band << ' ' << c.notice;
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraRefused,
                         ::testing::Values(CameraRefusal{"Velto 3", true, true, "nonsupport_remote_camera"},
                                           CameraRefusal{"Velto 1", true, false, "the_device_does_not_support_camera"},
                                           CameraRefusal{"Velto 1", false, true, "the_device_does_not_support_camera"}));
