#pragma once

#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "band/retrieve/RetrieveConnectPlatform.h"
#include "support/TestWorld.h"

#include <QStringList>

#include <memory>

class SimulatedBand;
class QZVBLEDeviceManager;
namespace ui {
class Window;
}

// The phone as the reconnection manager sees it in a test: sounds that play or fail on
// demand and say so in a log, and life-cycle events sent by the test.
class TestAlarmPlatform : public RetrieveConnectPlatform
{
public:
    bool soundsPlay = true;
    QStringList soundLog; // "play searchPhone", "stop antiLost", ...
    ApplicationStateHandlers handlers;

    void observeApplicationState(QObject *, ApplicationStateHandlers h) override { handlers = std::move(h); }
    std::unique_ptr<AlarmSoundPlayer> makeSoundPlayer(const QString &name, const QString &type, QString *error) override;
    // The pending notifications as "offset sound kind" lines, offsets in seconds from now.
    static QStringList pending();
};

// A fresh reconnection manager registered with a fresh device manager on the simulated
// radio, a key window to cover, and the test platform above.
class RetrieveConnectWorld : public TestWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a band and makes it the current paired band (not linked).
    template <typename Band>
    Band *addCurrentBand(const QString &name);
    void makeCurrent(SimulatedBand *band);
    // Creates the device manager (and through it the reconnection manager).
    void startBandLink();
    // Advances in steps of `step` until `done` holds or `limit` seconds have passed.
    bool advanceUntil(const std::function<bool()> &done, double limit, double step = 0.5);
    bool isLinked() const;
    QString lastNotice() const;

    std::shared_ptr<TestAlarmPlatform> platform;
    ui::Window *window = nullptr;
    QZVBLEDeviceManager *deviceManager = nullptr;
    QZVBLERetrieveConnectManager *retrieve = nullptr;
};
