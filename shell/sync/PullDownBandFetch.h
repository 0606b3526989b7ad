#pragma once

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class BaseViewController;
class BleCentral;
class BOOnceTimer;
class QZVBLEDeviceManager;

// The band fetch that pulling a day page down starts, and the wait for it: the HUD over the
// screen, the two time-outs (the band's first report, the whole fetch) and the notices of the
// band link while the screen shows. The screen forwards the device manager's calls here and
// keeps what is its own: the commands it sends, what it does before asking the band and what
// it reloads when the records are in.
class PullDownBandFetch
{
public:
    static constexpr double requestStepCountTimeout = 3.0; // the band's first report
    static constexpr double maxTimeout = 30.0;             // the whole fetch

    PullDownBandFetch(BaseViewController *screen, QZVBLEDeviceManager *deviceManager);
    ~PullDownBandFetch();
    PullDownBandFetch(const PullDownBandFetch &) = delete;
    PullDownBandFetch &operator=(const PullDownBandFetch &) = delete;

    // While the cloud sync runs only its notice shows. Else `beforeAsking` runs, then a linked
    // band is sent `commands` under the HUD with both time-outs running; a band still linking,
    // or none, gives its notice.
    void headerRefreshEvent(const QList<qint64> &commands, const std::function<void()> &beforeAsking = {});
    // New time-outs for the band linked now (none for the Orsk family); the old pair goes.
    void timoutTimerRefresh();
    // The screen goes out of sight: no time-out fires over another screen and its HUD goes.
    void cancelWait();

    // The band's report. True when the records are all in: the screen reloads then.
    bool deviceManagerRequireStepInfoComplete(bool complete);
    void deviceManagerStateDidUpdate(BleCentral *central);
    void deviceManagerConnectDeviceSucceed();
    void deviceManagerConnectDeviceFailed();
    void deviceManagerDidDisconnectDevice();

private:
    void cancelTimers();
    void endWait();
    void requestStepCountTimeoutTimerEvent();
    void maxTimeoutTimerEvent();
    void notice(const char *key);

    QPointer<BaseViewController> m_screen;
    QZVBLEDeviceManager *m_deviceManager = nullptr;
    std::unique_ptr<BOOnceTimer> m_requestStepCountTimeoutTimer;
    std::unique_ptr<BOOnceTimer> m_maxTimeoutTimer;
    bool m_waitingForBand = false;
};
