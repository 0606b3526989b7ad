/*
 * Implements the test world used by the alarm tests. A logging sound player stands in for the
 * phone's audio, and pending notifications are turned into short comparable lines. SetUp installs
 * a fresh test platform, registers the reconnection manager and shows a key window. TearDown
 * unhooks the shared delegates before the base teardown, then deletes the window and clears the
 * platform. Band helpers make a simulated band the current paired device, and advanceUntil polls a
 * condition while the clock moves.
 */
#include "RetrieveConnectWorld.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/QZVBLEPeripheralManager.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/velto/QZVDeviceControlVelto.h"
#include "peers/SimulatedOrskBand.h"
#include "peers/SimulatedVeltoBand.h"
#include "platform/Clock.h"
#include "platform/app/Application.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/ui/Window.h"
#include "shell/notice/BONoticeBar.h"

namespace {

// Plays only when the platform allows it and the loop count is -1, meaning endless.
class TestSoundPlayer : public AlarmSoundPlayer
{
public:
    TestSoundPlayer(QString name, TestAlarmPlatform *platform) : m_name(std::move(name)), m_platform(platform) {}
    void setNumberOfLoops(int loops) override { m_loops = loops; }
    void setVolume(double) override {}
    bool prepareToPlay() override { return true; }
    bool play() override
    {
        // Traced: with the default loop count 0, play fails even when soundsPlay is true, so
        // setNumberOfLoops(-1) must come first.
        m_playing = m_platform->soundsPlay && m_loops == -1;
        m_platform->soundLog << (m_playing ? "play " : "failed ") + m_name;
        return m_playing;
    }
    void stop() override
    {
        m_playing = false;
        m_platform->soundLog << "stop " + m_name;
    }
    bool isPlaying() const override { return m_playing; }

private:
    QString m_name;
    // A raw pointer: the platform must outlive every player it makes.
    TestAlarmPlatform *m_platform;
    int m_loops = 0;
    bool m_playing = false;
};

} // namespace

// Type and error are ignored and a player is always returned, so a sound is never missing here.
std::unique_ptr<AlarmSoundPlayer> TestAlarmPlatform::makeSoundPlayer(const QString &name, const QString &, QString *)
{
    return std::make_unique<TestSoundPlayer>(name, this);
}

QStringList TestAlarmPlatform::pending()
{
    QStringList lines;
    for (const LocalNotification &n : Application::sharedApplication()->scheduledLocalNotifications())
        lines << QStringLiteral("%1 %2 %3").arg(n.fireDate - Clock::now()).arg(n.soundName, n.userInfo.keys().join(','));
    return lines;
}

void RetrieveConnectWorld::SetUp()
{
    TestWorld::SetUp();
    // Each test gets its own platform, made current before the reconnection manager is registered.
    platform = std::make_shared<TestAlarmPlatform>();
    RetrieveConnectPlatform::setCurrent(platform);
    QZVBLERetrieveConnectManager::registerSharedInstance();
    window = new ui::Window();
    window->makeKeyAndVisible();
}

void RetrieveConnectWorld::TearDown()
{
    // The shared delegate links are cleared first, then the base teardown runs; the window and the
    // current platform go last.
    QZVBLEDeviceManager::setSharedRetrieveConnectDelegate({});
    QZVBLEPeripheralManager::setSharedPrepareDelegate({});
    QZVDeviceControlVelto::setSharedRetrieveConnectManager({});
    TestWorld::TearDown();
    delete window;
    RetrieveConnectPlatform::setCurrent(nullptr);
}

template <typename Band>
Band *RetrieveConnectWorld::addCurrentBand(const QString &name)
{
    // The template is defined here, so only the SimulatedOrskBand form instantiated below can be
    // used from other files.
    Band *band = SimulatedRadio::instance().addBand<Band>(name);
    makeCurrent(band);
    return band;
}
template SimulatedOrskBand *RetrieveConnectWorld::addCurrentBand<SimulatedOrskBand>(const QString &);

void RetrieveConnectWorld::makeCurrent(SimulatedBand *band)
{
    // Only the name and identifier go into the device record; nothing is linked.
    auto record = std::make_shared<QZVBLEDeviceInfo>();
    record->setDeviceName(band->name());
    record->setDeviceUUID(band->identifier());
    QZVBLEDeviceInfoAssistor::sharedAssistor()->setCurrentDeviceInfo(record);
}

void RetrieveConnectWorld::startBandLink()
{
    deviceManager = QZVBLEDeviceManager::sharedManager();
    retrieve = QZVBLERetrieveConnectManager::sharedManager();
}

bool RetrieveConnectWorld::advanceUntil(const std::function<bool()> &done, double limit, double step)
{
    // The condition is checked before each step and once more after the limit. For example, a
    // limit of 5 with a step of 0.1 polls about 50 times.
    for (double waited = 0; waited < limit; waited += step) {
        if (done())
            return true;
        advance(step);
    }
    return done();
}

bool RetrieveConnectWorld::isLinked() const
{
    // Linked means the device manager reports the connected state.
    return deviceManager->deviceManagerState() == BLEDeviceManagerStateConnected;
}

QString RetrieveConnectWorld::lastNotice() const
{
    return BONoticeBar::defaultBar()->noticeText();
}
