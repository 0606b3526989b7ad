/*
 * Reads the firmware image packaged with the application, checks its size, and writes it to the
 * linked band in packets through QZVDfuFileOperationVelto. The pace comes from the write timer:
 * each progress report from the file operation starts it, and its expiry writes the next packet.
 * setDfuState draws each state from the look table. A spin animation then turns the
 * download-complete look into the upgrade-ready state. Device manager callbacks drive the link and
 * any failure. The URL connection callbacks fill the same image buffer. viewDidLoad must build the
 * timers and views before viewDidAppear starts reading the image.
 */
#include "QZVVeltoDfuViewController.h"

#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "devices/dfu/DfuScreenViews.h"
#include "devices/dfu/QZVDfuFileOperationVelto.h"
#include "platform/Localization.h"
#include "platform/Resources.h"
#include "platform/app/Application.h"
#include "platform/ble/BleCentral.h"
#include "platform/ble/BlePeripheral.h"
#include "platform/net/URLConnection.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/charts/BOCircleGaugeView.h"
#include "shell/views/QZVSpinIconView.h"
#include "store/helpers/BOOnceTimer.h"

#include <QDebug>
#include <QFile>

namespace {

using VeltoDfuArrows = DfuScreenViews::Arrows;

// Background of the whole screen, set once in viewDidLoad.
constexpr QRgb veltoDfuBackgroundColour = qRgb(244, 116, 39);
// Central state value that counts as powered on; any other value shows the Bluetooth notice.
constexpr qint64 veltoDfuCentralPoweredOn = 5;

// Look of one state. An empty icon name goes with states that show arrows instead of an icon.
struct VeltoDfuStateLook {
    const char *iconName;
    VeltoDfuArrows arrows;
    const char *infoText;
};

// What each state shows, by state number.
const VeltoDfuStateLook veltoDfuStateLooks[] = {
    {"me_dfuDownArrow", VeltoDfuArrows::None, "点击下载最新固件"},
    {"", VeltoDfuArrows::Download, "正在下载最新固件...0%"},
    {"me_dfuCheck", VeltoDfuArrows::None, "固件下载完成，点击开始更新"},
    {"me_dfuRefresh", VeltoDfuArrows::None, "固件下载失败，请重试"},
    {"me_dfuUpArrow1", VeltoDfuArrows::None, "固件下载完成，点击开始更新"},
    {"", VeltoDfuArrows::Upgrade, "固件更新准备中..."},
    {"", VeltoDfuArrows::Upgrade, "正在更新固件...0%"},
    {"me_dfuCheck", VeltoDfuArrows::None, "更新固件完成"},
    {"me_dfuRefresh", VeltoDfuArrows::None, "更新失败，请点击重试"},
};

// A function-local static, so one path is shared by every instance; empty means the packaged
// resource.
QString &imagePathSetting()
{
    static QString path;
    return path;
}

} // namespace

QZVVeltoDfuViewController::QZVVeltoDfuViewController() = default;

QZVVeltoDfuViewController::~QZVVeltoDfuViewController() = default;

QString QZVVeltoDfuViewController::imageResourcePath()
{
    // An empty setting falls back to data/image.bin in the application's resources.
    return imagePathSetting().isEmpty() ? Resources::path(QStringLiteral("data/image.bin")) : imagePathSetting();
}

void QZVVeltoDfuViewController::setImageResourcePath(const QString &path)
{
    imagePathSetting() = path;
}

void QZVVeltoDfuViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(veltoDfuBackgroundColour));
    localDataInitialize();
    subviewsLoad();
}

// The band linked when the screen loads is remembered; startDfu links that band when the phone is
// idle. The write timer calls writeNextPacket 0.035 s after each start, and the spin timer spins
// 0.5 s after the download completes. Both lambdas capture this, which is safe because the
// controller owns both timers.
void QZVVeltoDfuViewController::localDataInitialize()
{
    m_dfuState = VeltoDfuStateNone;
    m_deviceManager = QZVBLEDeviceManager::sharedManager();
    m_currentDeviceInfo = m_deviceManager->activeDevice();
    m_fileOperation = std::make_unique<QZVDfuFileOperationVelto>();
    m_fileOperation->setDelegate(this);
    m_fileOperation->setDeviceManager(m_deviceManager);
    m_fileOperation->setPacketSize(packetSize);
    m_writeFileTimer = std::make_unique<BOOnceTimer>(
        QStringLiteral("writeFileTimer"), [this](const QVariant &) { writeNextPacket(); }, QVariant(), writeFileDelay);
    m_spinTimer = std::make_unique<BOOnceTimer>(
        QStringLiteral("spinViewTimer"), [this](const QVariant &) { spinViewAnimate(); }, QVariant(), spinDelay);
}

void QZVVeltoDfuViewController::subviewsLoad()
{
    // The texts passed in are the exit label, the title, the advice under it and the download
    // text.
    m_views = std::make_unique<DfuScreenViews>(
        view(), DfuScreenViews::Texts{QStringLiteral("  退出  "), QStringLiteral("固件升级"),
                                      QStringLiteral("请确保网络畅通，且您的智能设备务必保持电源开启，不要远离您的手机，"
                                                     "以保持蓝牙稳定连接"),
                                      QStringLiteral("正在下载..")});
    m_views->exitButton()->addTarget(ui::TouchUpInside, [this] { exitButtonTap(); }, this);
    m_views->roundButton()->addTarget(ui::TouchUpInside, [this] { roundButtonTap(); }, this);
    m_views->spinView()->setDelegate(this);
}

void QZVVeltoDfuViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (ui::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
    // These three settings are undone in viewWillDisappear, so each appearance must be paired with
    // a disappearance.
    m_deviceManager->setConnectDelegate(this);
    Application::sharedApplication()->setIdleTimerDisabled(true);
    QZVBLERetrieveConnectManager::sharedManager()->setIsInDFUStatus(true);
}

void QZVVeltoDfuViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // The image is read again on every appearance; startDownload discards any earlier bytes first.
    startDownload();
}

void QZVVeltoDfuViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // No packet goes out once the screen has gone and the reconnection rules are back.
    m_writeFileTimer->onceTimerCancel();
    m_deviceManager->setConnectDelegate(nullptr);
    Application::sharedApplication()->setIdleTimerDisabled(false);
    QZVBLERetrieveConnectManager::sharedManager()->setIsInDFUStatus(false);
}

void QZVVeltoDfuViewController::setDfuState(qint64 state)
{
    // Repeating the current state draws nothing. Values outside the None to UpgradeFailed range
    // are dropped, because the state indexes the look table.
    if (state == m_dfuState || state < VeltoDfuStateNone || state > VeltoDfuStateUpgradeFailed)
        return;
    view(); // the state shows on the screen's views
    m_dfuState = state;
    const VeltoDfuStateLook &look = veltoDfuStateLooks[state];
    m_views->show(QString::fromLatin1(look.iconName), look.arrows, QString::fromUtf8(look.infoText));
    // Download complete shows the spin view in place of the icon. 0.5 s later it spins, and
    // spinIconViewSpinAnimationDidComplete moves the state on to UpgradeReady.
    if (state == VeltoDfuStateDownloadComplete) {
        m_views->spinView()->setHidden(false);
        m_views->normalIcon()->setHidden(true);
        m_spinTimer->onceTimerStart();
    }
}

void QZVVeltoDfuViewController::exitButtonTap()
{
    qDebug("exitButtonTap");
    popBackEventWillHappen();
}

void QZVVeltoDfuViewController::roundButtonTap()
{
    qDebug("roundButtonTap");
    // Taps during downloading, preparing or upgrading, and before the spin ends, do nothing.
    // Downloading is shown first even though the synchronous read below replaces it at once.
    switch (m_dfuState) {
    case VeltoDfuStateNone:
    case VeltoDfuStateDownloadFailed:
        setDfuState(VeltoDfuStateDownloading);
        startDownload();
        break;
    case VeltoDfuStateUpgradeReady:
    case VeltoDfuStateUpgradeFailed:
        setDfuState(VeltoDfuStateUpgradePreparing);
        startDfu();
        break;
    case VeltoDfuStateUpgradeComplete:
        dfuCompleteToExit();
        break;
    default:
        break;
    }
}

// ---- the image

void QZVVeltoDfuViewController::startDownload()
{
    qDebug("startDownload");
    clearDownloadMarkValues();
    QFile file(imageResourcePath());
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Velto firmware: the package holds no image (%s)", qPrintable(file.errorString()));
        setDfuState(VeltoDfuStateDownloadFailed);
        return;
    }
    m_dfuData = file.readAll();
    // The packet count is rounded up: 1000 bytes give (1000 + 119) / 120 = 9 packets, eight of 120
    // and one of 40. At most 0xFFFF packets fit, which is 7,864,200 bytes.
    const quint64 packets = (quint64(m_dfuData.size()) + packetSize - 1) / packetSize;
    if (m_dfuData.isEmpty() || packets > mostPackets) {
        qWarning("Velto firmware: an image of %lld bytes cannot be sent (1 to %llu packets of %llu bytes)",
                 qint64(m_dfuData.size()), mostPackets, packetSize);
        // The bytes are dropped so a rejected image can never reach startSendingFile.
        m_dfuData.clear();
        setDfuState(VeltoDfuStateDownloadFailed);
        return;
    }
    setDfuState(VeltoDfuStateDownloadComplete);
}

void QZVVeltoDfuViewController::cancelDownload()
{
    qDebug("cancelDownload");
    // The state changes only when a download is running; the counters are cleared either way.
    if (m_downloadConnection) {
        m_downloadConnection->cancel();
        m_downloadConnection = nullptr;
        setDfuState(VeltoDfuStateDownloadFailed);
    }
    clearDownloadMarkValues();
}

void QZVVeltoDfuViewController::downloadComplete()
{
    m_downloadConnection = nullptr;
    setDfuState(VeltoDfuStateDownloadComplete);
}

void QZVVeltoDfuViewController::downloadFailed()
{
    m_downloadConnection = nullptr;
    clearDownloadMarkValues();
    setDfuState(VeltoDfuStateDownloadFailed);
}

void QZVVeltoDfuViewController::clearDownloadMarkValues()
{
    m_dfuData.clear();
    m_fileCurrentLength = 0;
    m_fileSumLength = 0;
}

void QZVVeltoDfuViewController::setFileCurrentLength(quint64 length)
{
    m_fileCurrentLength = length;
    view(); // the ring
    // The fraction is clamped to 1 and is 0 while the total is unknown; for example, 30 of 120
    // bytes fill a quarter of the ring.
    const double fraction = m_fileSumLength == 0 ? 0 : qMin(1.0, double(m_fileCurrentLength) / double(m_fileSumLength));
    m_views->percentCircleView()->setValue(fraction, true);
}

void QZVVeltoDfuViewController::connectionDidReceiveResponse(URLConnection *, const URLResponse &response)
{
    // An unannounced length counts as none: the ring stays empty.
    m_fileSumLength = quint64(qMax<qint64>(0, response.expectedContentLength));
    // A new response starts the buffer over, so bytes from an earlier response are not mixed in.
    m_dfuData = QByteArray();
    qDebug("connectionDidReceiveResponse:%lld", qint64(m_fileSumLength));
}

void QZVVeltoDfuViewController::connectionDidReceiveData(URLConnection *, const QByteArray &data)
{
    setFileCurrentLength(m_fileCurrentLength + quint64(data.size()));
    m_dfuData.append(data);
    qDebug("connectionDidReceiveData:%lld", qint64(data.size()));
}

void QZVVeltoDfuViewController::connectionDidFinishLoading(URLConnection *)
{
    qDebug("connectionDidFinishLoading");
    downloadComplete();
}

void QZVVeltoDfuViewController::connectionDidFailWithError(URLConnection *, const URLConnectionError &error)
{
    qDebug("connectionDidFailWithError:%s", qPrintable(error.localizedDescription));
    downloadFailed();
}

// ---- the flip

void QZVVeltoDfuViewController::spinViewAnimate()
{
    m_views->spinView()->spin();
}

void QZVVeltoDfuViewController::spinIconViewSpinAnimationWillStart(QZVSpinIconView *)
{
    // The up arrow is set before the flip, so the icon shown afterwards matches the UpgradeReady
    // look in the table.
    m_views->normalIcon()->setImage(ui::Image::named(QStringLiteral("me_dfuUpArrow1")));
}

void QZVVeltoDfuViewController::spinIconViewSpinAnimationDidComplete(QZVSpinIconView *)
{
    m_views->normalIcon()->setHidden(false);
    m_views->spinView()->setHidden(true);
    // The display already shows the ready state.
    m_dfuState = VeltoDfuStateUpgradeReady;
}

// ---- the update

void QZVVeltoDfuViewController::startDfu()
{
    // Any other manager state means a link is already under way; its success callback continues
    // while the state is still UpgradePreparing.
    switch (m_deviceManager->deviceManagerState()) {
    case BLEDeviceManagerStateConnected:
        startSendingFile();
        break;
    case BLEDeviceManagerStateIdle:
        if (!m_currentDeviceInfo) {
            qWarning("Velto firmware: no band was linked when the screen opened; nothing to update");
            setDfuState(VeltoDfuStateUpgradeFailed);
            break;
        }
        m_deviceManager->connectDevice(m_currentDeviceInfo);
        break;
    default:
        break; // the link under way goes on in deviceManagerConnectDeviceSucceed
    }
}

void QZVVeltoDfuViewController::cancelDfu()
{
    switch (m_dfuState) {
    // Failed is set even when cancelDownload found no running download.
    case VeltoDfuStateDownloading:
        cancelDownload();
        setDfuState(VeltoDfuStateDownloadFailed);
        break;
    case VeltoDfuStateUpgradePreparing:
    case VeltoDfuStateUpgrading:
        // Stopping the write timer stops the chain of packets, because each packet is written only
        // when the timer expires.
        m_writeFileTimer->onceTimerCancel();
        setDfuState(VeltoDfuStateUpgradeFailed);
        break;
    default:
        // Ready, complete and failed states are left as they are, so a disconnect after completion
        // keeps Complete.
        break;
    }
}

bool QZVVeltoDfuViewController::isLinkFitForUpdate() const
{
    const QZVBLEDeviceInfoPtr &band = m_deviceManager->activeDevice();
    // The family is judged from the band's name.
    if (!band || QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(band->deviceName()) != BLEDeviceControlTypeVelto) {
        qWarning("Velto firmware: the linked band %s is not of the Velto family",
                 band ? qPrintable(band->deviceName()) : "(none)");
        return false;
    }
    // A band without a peripheral counts as carrying 0 bytes. A write must hold 29 + 6 + 120 = 155
    // bytes.
    const int writeLimit = band->peripheral() ? band->peripheral()->maximumWriteValueLength(BleWriteType::WithoutResponse) : 0;
    if (writeLimit < packetWriteLength) {
        qWarning("Velto firmware: the link carries %d bytes a write, a packet needs %d", writeLimit, packetWriteLength);
        return false;
    }
    return true;
}

void QZVVeltoDfuViewController::startSendingFile()
{
    if (!isLinkFitForUpdate() || m_dfuData.isEmpty()) {
        setDfuState(VeltoDfuStateUpgradeFailed);
        return;
    }
    // Only the first packet is written here; its progress report starts the timer that writes the
    // next one.
    setDfuState(VeltoDfuStateUpgrading);
    m_fileOperation->setDfuData(m_dfuData);
    m_fileOperation->writeNextPacket();
}

void QZVVeltoDfuViewController::writeNextPacket()
{
    m_fileOperation->writeNextPacket();
}

void QZVVeltoDfuViewController::dfuFileOperationTransferPercentage(double fraction)
{
    // The percentage is truncated, so 0.257 shows 25%. Starting the timer here is what paces the
    // following packet, 0.035 s later.
    m_views->infoLabel()->setText(QStringLiteral("正在更新固件...%1%").arg(int(fraction * 100)));
    m_writeFileTimer->onceTimerStart();
}

void QZVVeltoDfuViewController::dfuFileOperationAllPacketsTranferred()
{
    qDebug("dfuFileOperationAllPacketsTranferred");
    // Completion means every packet was written; the band gives no confirmation here.
    completeSendingFile();
}

void QZVVeltoDfuViewController::completeSendingFile()
{
    setDfuState(VeltoDfuStateUpgradeComplete);
}

void QZVVeltoDfuViewController::dfuCompleteToExit()
{
    popBackEventWillHappen();
}

// ---- the band link

void QZVVeltoDfuViewController::deviceManagerStateDidUpdate(BleCentral *central)
{
    if (qint64(central->state()) == veltoDfuCentralPoweredOn)
        return;
    setNoticeText(LocalizedString(QStringLiteral("bluetooth_can't_use")));
    // Only a transfer under way fails; a download has nothing to do with the radio.
    if (m_dfuState == VeltoDfuStateUpgradePreparing || m_dfuState == VeltoDfuStateUpgrading)
        cancelDfu();
}

void QZVVeltoDfuViewController::deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    // A link that completes in any other state, for example after a failure, starts no transfer.
    if (m_dfuState != VeltoDfuStateUpgradePreparing)
        return;
    m_currentDeviceInfo = deviceInfo;
    startSendingFile();
}

void QZVVeltoDfuViewController::deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &)
{
    setDfuState(VeltoDfuStateUpgradeFailed);
}

void QZVVeltoDfuViewController::deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &)
{
    // cancelDfu only acts while downloading, preparing or upgrading; the notice is shown in every
    // state.
    cancelDfu();
    setNoticeText(QStringLiteral("设备断连"));
}
