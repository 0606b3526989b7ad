/*
 * Runs the Orsk firmware update screen. On load it sets up the device record, the file sender and
 * the shared views. While the screen is shown it holds the device manager's connect and DFU
 * callbacks and keeps the phone awake, and it gives them up when the screen leaves. Each state
 * number picks a row of a table that sets the icon, arrows and text, and setDfuState applies that
 * row to the views. A completed download shows a spinner after a short delay. When the spin ends,
 * the state moves to upgrade ready without a redraw.
 */
#include "QZVOrskDfuViewController.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/QZVBLEDeviceInfoOrskAssistor.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "platform/Localization.h"
#include "platform/app/Application.h"
#include "platform/net/URLConnection.h"
#include "platform/ui/AlertView.h"
#include "devices/dfu/DfuScreenViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/categories/Hex.h"
#include "shell/views/QZVSpinIconView.h"
#include "store/helpers/BOOnceTimer.h"

#include <QDebug>

#include <cmath>

namespace {

constexpr qint64 accentColour = 0xF47427;
// Seconds from entering the download-complete state until m_spinDelayTimer calls spinViewAnimate.
constexpr double spinDelay = 0.5;

// What each state shows: the text key, the icon (none hides it) and the arrows.
using Arrows = DfuScreenViews::Arrows;
struct StateLook {
    const char *name;
    const char *textKey;
    const char *iconName;
    Arrows arrows;
};
// Row i serves state value i, because lookOf uses the state as a direct index, so the rows must
// stay in the order of the state numbers.
const StateLook stateLooks[] = {
    {"BLEDfuStateNone", "me_dfu_pressToDownloadFirmware", "me_dfuDownArrow", Arrows::None},
    {"BLEDfuStateDownloading", "me_dfu_downloadingStart", nullptr, Arrows::Download},
    {"BLEDfuStateDownloadComplete", "me_dfu_downloadComplete", "me_dfuCheck", Arrows::None},
    {"BLEDfuStateDownloadFailed", "me_dfu_downloadFailed", "me_dfuRefresh", Arrows::None},
    {"BLEDfuStateUpgradeReady", "me_dfu_downloadComplete", "me_dfuUpArrow1", Arrows::None},
    {"BLEDfuStateUpgradePreparing", "me_dfu_upgradePreparing", nullptr, Arrows::Upgrade},
    {"BLEDfuStateUpgradePrepareComplete", "me_dfu_upgradePrepareComplete", "me_dfuUpArrow1", Arrows::None},
    {"BLEDfuStateUpgrading", "me_dfu_upgradingStart", nullptr, Arrows::Upgrade},
    {"BLEDfuStateUpgradeComplete", "me_dfu_upgradeComplete", "me_dfuCheck", Arrows::None},
    {"BLEDfuStateUpgradeFailed", "me_dfu_upgradeFailed", "me_dfuRefresh", Arrows::None},
};

const StateLook *lookOf(qint64 state)
{
    // Any value outside the table, such as the -1 set by dfuStateInitialize, gives null, and
    // callers then show no icon, no arrows and empty text.
    return state >= 0 && state < qint64(std::size(stateLooks)) ? &stateLooks[state] : nullptr;
}

} // namespace

// Both timers call back into this object. They are owned here, so they go away with it. One spins
// the icon after spinDelay seconds, and the other reports a silent loader after
// loaderAnswerTimeout seconds.
QZVOrskDfuViewController::QZVOrskDfuViewController()
    : m_spinDelayTimer(std::make_unique<BOOnceTimer>(
          QStringLiteral("dfuSpinDelay"), [this](const QVariant &) { spinViewAnimate(); }, QVariant(), spinDelay))
    , m_loaderAnswerTimer(std::make_unique<BOOnceTimer>(
          QStringLiteral("dfuLoaderAnswer"), [this](const QVariant &) { loaderSilent(); }, QVariant(),
          loaderAnswerTimeout))
{
}

QZVOrskDfuViewController::~QZVOrskDfuViewController() = default;

QString QZVOrskDfuViewController::dfuStateStringWithState(qint64 state)
{
    const StateLook *look = lookOf(state);
    // The -1 that dfuStateInitialize sets logs through this fallback name on the first transition.
    return look ? QString::fromLatin1(look->name) : QStringLiteral("BLEDfuStateUnkown");
}

void QZVOrskDfuViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(accentColour));
    localDataInitialize();
    subviewsLoad();
}

void QZVOrskDfuViewController::localDataInitialize()
{
    m_dfuState = BLEDfuStateNone;
    m_deviceManager = QZVBLEDeviceManager::sharedManager();
    // The band being linked, else the paired current band (the link may be down).
    m_currentDeviceInfo = m_deviceManager->activeDevice();
    if (!m_currentDeviceInfo)
        m_currentDeviceInfo = QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo();
    // Sends 20-byte packets and asks for a receipt every 10 packets, with no index appended to the
    // packet data.
    m_fileOperation.setDelegate(this);
    m_fileOperation.setDeviceManager(m_deviceManager);
    m_fileOperation.setPacketSize(packetSize);
    m_fileOperation.setPacketNotificationInterval(packetNotificationInterval);
    m_fileOperation.setIsPacketDataAppendIndexInfo(false);
    // The band advertises as "DfuTarg" from its loader; its record keeps its own name.
    if (m_currentDeviceInfo)
        QZVBLEDeviceInfoOrskAssistor::sharedAssistor()->appendOrskDeviceInfo(m_currentDeviceInfo);
}

void QZVOrskDfuViewController::subviewsLoad()
{
    // The look both firmware update screens share.
    m_views = std::make_unique<DfuScreenViews>(
        view(),
        DfuScreenViews::Texts{LocalizedString("me_dfu_exitButtonTitle"), LocalizedString("me_dfu_title"),
                              LocalizedString("me_dfu_durationAttention"), QStringLiteral(" ")});
    m_views->exitButton()->addTarget(ui::TouchUpInside, [this] { exitButtonTap(); }, this);
    m_views->roundButton()->addTarget(ui::TouchUpInside, [this] { roundButtonTap(); }, this);
    m_views->spinView()->setDelegate(this);
}

ui::Button *QZVOrskDfuViewController::exitButton() const
{
    return m_views ? m_views->exitButton() : nullptr;
}

ui::Label *QZVOrskDfuViewController::titleLabel() const
{
    return m_views ? m_views->titleLabel() : nullptr;
}

ui::Label *QZVOrskDfuViewController::noteLabel() const
{
    return m_views ? m_views->noteLabel() : nullptr;
}

ui::Button *QZVOrskDfuViewController::roundButton() const
{
    return m_views ? m_views->roundButton() : nullptr;
}

BOCircleGaugeView *QZVOrskDfuViewController::percentCircleView() const
{
    return m_views ? m_views->percentCircleView() : nullptr;
}

ui::Label *QZVOrskDfuViewController::infoLabel() const
{
    return m_views ? m_views->infoLabel() : nullptr;
}

ui::ImageView *QZVOrskDfuViewController::normalIcon() const
{
    return m_views ? m_views->normalIcon() : nullptr;
}

ui::ImageView *QZVOrskDfuViewController::downloadAnimateIcon() const
{
    return m_views ? m_views->downloadAnimateIcon() : nullptr;
}

ui::ImageView *QZVOrskDfuViewController::upgradeAnimateIcon() const
{
    return m_views ? m_views->upgradeAnimateIcon() : nullptr;
}

QZVSpinIconView *QZVOrskDfuViewController::spinView() const
{
    return m_views ? m_views->spinView() : nullptr;
}

void QZVOrskDfuViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Kept as a QPointer, so a stack that has since gone reads as null, and viewWillDisappear then
    // restores nothing.
    m_navigation = navigationController();
    if (m_navigation) {
        m_navigationBarWasHidden = m_navigation->navigationBarHidden();
        m_navigation->setNavigationBarHidden(true, animated);
    }
    // Takes both callbacks every time the screen appears. viewWillDisappear releases each one only
    // if this screen still holds it.
    m_deviceManager->setConnectDelegate(this);
    m_deviceManager->setDfuDelegate(this);
    Application::sharedApplication()->setIdleTimerDisabled(true);
    QZVBLERetrieveConnectManager::sharedManager()->setIsInDFUStatus(true);
    // Resets to the first state on every appearance, even after a finished or failed update.
    dfuStateInitialize();
    orskDfuTips();
}

void QZVOrskDfuViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // Runs while this screen is still the delegate, before the callbacks are released below.
    leaveUnfinishedWork();
    // Another screen that took the callback meanwhile keeps it.
    if (m_deviceManager->connectDelegate() == this)
        m_deviceManager->setConnectDelegate(nullptr);
    if (m_deviceManager->dfuDelegate() == this)
        m_deviceManager->setDfuDelegate(nullptr);
    Application::sharedApplication()->setIdleTimerDisabled(false);
    QZVBLERetrieveConnectManager::sharedManager()->setIsInDFUStatus(false);
    // The screen below gets its navigation bar back as it was.
    if (m_navigation)
        m_navigation->setNavigationBarHidden(m_navigationBarWasHidden, animated);
}

// A download or an exchange left half done would go on with nobody to hear it: both end.
void QZVOrskDfuViewController::leaveUnfinishedWork()
{
    // No spin starts on a screen that has already left.
    m_spinDelayTimer->onceTimerCancel();
    // cancelDownload drops both connections and marks the download as failed.
    if (m_downloadHexConnection || m_downloadDatConnection)
        cancelDownload();
    if (m_dfuState == BLEDfuStateUpgradePreparing || m_dfuState == BLEDfuStateUpgrading) {
        qInfo("QZVOrskDfuViewController: left during the update; the exchange ends");
        cancelDfu();
    }
}

void QZVOrskDfuViewController::orskDfuTips()
{
    // Shown on every appearance of the screen.
    auto *alert = new ui::AlertView(LocalizedString("gps_notify"), LocalizedString("me_dfu_upgradeTips"), nullptr,
                                    LocalizedString("ok"));
    alert->show();
}

void QZVOrskDfuViewController::dfuStateInitialize()
{
    // setDfuState ignores a state equal to the current one. Setting -1 first makes BLEDfuStateNone
    // count as a change, so its look is redrawn even when the screen reappears in None.
    m_dfuState = -1;
    setDfuState(BLEDfuStateNone);
    m_isOrskDfuVersionExist = false;
    m_dfuMetaData.clear();
}

void QZVOrskDfuViewController::exitButtonTap()
{
    popBackEventWillHappen();
}

void QZVOrskDfuViewController::roundButtonTap()
{
    switch (m_dfuState) {
    case BLEDfuStateNone:
    case BLEDfuStateDownloadFailed:
        // startDownload sets the same state again. That second call returns early because the
        // state already matches.
        setDfuState(BLEDfuStateDownloading);
        startDownload();
        break;
    case BLEDfuStateUpgradeReady:
        setDfuState(BLEDfuStateUpgradePreparing);
        startDfu();
        break;
    case BLEDfuStateUpgradePrepareComplete:
        // Any central state other than 5 only shows a notice. The state stays at prepare-complete,
        // so a later tap tries again.
        if (m_deviceManager->centralState() != 5) {
            setNoticeText(LocalizedString("bluetooth_can't_use"));
            break;
        }
        startDfu();
        break;
    case BLEDfuStateUpgradeComplete:
        dfuCompleteToExit();
        break;
    case BLEDfuStateUpgradeFailed:
        // Retries the exchange straight from the failed state, without passing through the
        // preparing state here.
        startDfu();
        break;
    default:
        break; // busy: downloading, spinning, preparing or upgrading
    }
}

void QZVOrskDfuViewController::dfuCompleteToExit()
{
    popBackEventWillHappen();
}

void QZVOrskDfuViewController::setDfuState(qint64 state)
{
    // A repeated state is a no-op: no log line and no redraw.
    if (state == m_dfuState)
        return;
    if (!m_views)
        view(); // the state shows on the screen's views
    qDebug("setDfuState: %s -> %s", qPrintable(dfuStateStringWithState(m_dfuState)),
           qPrintable(dfuStateStringWithState(state)));
    m_dfuState = state;
    // The loader answer timer runs only during upgrading, so every other state stops it.
    if (state != BLEDfuStateUpgrading)
        m_loaderAnswerTimer->onceTimerCancel();
    const StateLook *look = lookOf(state);
    m_views->show(look && look->iconName ? QString::fromLatin1(look->iconName) : QString(),
                  look ? look->arrows : Arrows::None, look ? LocalizedString(look->textKey) : QString());
    // The spinner replaces the normal icon. After spinDelay seconds the timer spins it, and the
    // spin delegate callbacks later swap the two views back.
    if (state == BLEDfuStateDownloadComplete) {
        m_views->spinView()->setHidden(false);
        m_views->normalIcon()->setHidden(true);
        m_spinDelayTimer->onceTimerStart();
    }
}

void QZVOrskDfuViewController::spinViewAnimate()
{
    m_views->spinView()->spin();
}

void QZVOrskDfuViewController::spinIconViewSpinAnimationWillStart(QZVSpinIconView *)
{
    // The normal icon takes the up arrow before the spin, so that arrow is what appears when the
    // spinner hides.
    m_views->normalIcon()->setImage(ui::Image::named(QStringLiteral("me_dfuUpArrow1")));
}

// Swaps the views back in any state, but the state advances only if it is still download-complete.
void QZVOrskDfuViewController::spinIconViewSpinAnimationDidComplete(QZVSpinIconView *)
{
    m_views->normalIcon()->setHidden(false);
    m_views->spinView()->setHidden(true);
    // The display already shows the ready row: the up arrow and "download complete".
    if (m_dfuState == BLEDfuStateDownloadComplete)
        m_dfuState = BLEDfuStateUpgradeReady;
}

void QZVOrskDfuViewController::showProgressText(const char *key, double fraction)
{
    // The fraction is clamped to 0..1 and floored. For example, 0.4567 shows 45%, 1.3 shows 100%,
    // and NaN or infinity shows 0%. With an unknown download length, the fraction comes from the
    // largest quint64 value, so it stays near 0.
    const int percent = std::isfinite(fraction) ? int(std::floor(qBound(0.0, fraction, 1.0) * 100)) : 0;
    m_views->infoLabel()->setText(QStringLiteral("%1...%2%").arg(LocalizedString(key)).arg(percent));
}
