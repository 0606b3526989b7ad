#pragma once

#include "band/QZVBLEDeviceInfo.h"
#include "band/device/QZVBLEDeviceManagerConnectDelegate.h"
#include "band/device/QZVBLEDeviceManagerDfuDelegate.h"
#include "devices/dfu/BLEDfuState.h"
#include "devices/dfu/QZVDfuFileOperation.h"
#include "devices/dfu/QZVDfuFileOperationDelegate.h"
#include "platform/net/URLConnectionDelegate.h"
#include "shell/base/BaseViewController.h"
#include "shell/views/QZVSpinIconViewDelegate.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <memory>

class BOCircleGaugeView;
class DfuScreenViews;
class BOOnceTimer;
class QZVBLEDeviceManager;
class QZVSpinIconView;
class URLConnection;
namespace ui {
class Button;
class NavigationController;
class ImageView;
class Label;
class ScrollView;
class View;
}

// The Orsk firmware update: downloads the init packet and the image (an Intel HEX text is
// converted), makes the band restart into its loader, links the loader again and runs the
// legacy DFU exchange with packet receipts, validation and activation. One round button
// drives it; its meaning, the icon in it, the ring around it and the text under it follow
// the state. While it is shown it alone hears the band, the reconnection manager rests and
// the phone does not dim. Leaving it ends downloads and the exchange; a band left in its
// loader is updated by the next opening.
class QZVOrskDfuViewController : public BaseViewController,
                                 public QZVBLEDeviceManagerConnectDelegate,
                                 public QZVBLEDeviceManagerDfuDelegate,
                                 public QZVDfuFileOperationDelegate,
                                 public QZVSpinIconViewDelegate,
                                 public URLConnectionDelegate
{
    Q_OBJECT
public:
    // Packets of 20 bytes, a receipt every 10 packets.
    static constexpr quint64 packetSize = 20;
    static constexpr quint64 packetNotificationInterval = 10;
    // Seconds the exchange waits for the loader before it gives up.
    static constexpr double loaderAnswerTimeout = 10.0;
    // Seconds a cancelled exchange leaves the reset to reach the band before the link drops.
    static constexpr double resetDeliveryTime = 0.5;

    // The last control-point notification.
    struct DfuResponse {
        quint8 responseCode = 0;
        quint8 requestedCode = 0;
        quint8 responseStatus = 0;
    };

    QZVOrskDfuViewController();
    ~QZVOrskDfuViewController() override;

    QString mainFileUrlString() const { return m_mainFileUrlString; }
    void setMainFileUrlString(const QString &url) { m_mainFileUrlString = url; }
    QString datFileUrlString() const { return m_datFileUrlString; }
    void setDatFileUrlString(const QString &url) { m_datFileUrlString = url; }

    qint64 dfuState() const { return m_dfuState; }
    void setDfuState(qint64 state);
    static QString dfuStateStringWithState(qint64 state);
    static QString responseErrorMessage(qint64 status);

    const QByteArray &dfuData() const { return m_dfuData; }
    const QByteArray &dfuMetaData() const { return m_dfuMetaData; }
    quint64 fileCurrentLength() const { return m_fileCurrentLength; }
    quint64 fileSumLength() const { return m_fileSumLength; }
    bool isOrskDfuVersionExist() const { return m_isOrskDfuVersionExist; }
    const QZVBLEDeviceInfoPtr &currentDeviceInfo() const { return m_currentDeviceInfo; }
    const QZVDfuFileOperation &fileOperation() const { return m_fileOperation; }
    DfuResponse dfuResponse() const { return m_dfuResponse; }

    // The shared views' parts; none before the views load.
    ui::Button *exitButton() const;
    ui::Label *titleLabel() const;
    ui::Label *noteLabel() const;
    ui::Button *roundButton() const;
    BOCircleGaugeView *percentCircleView() const;
    ui::Label *infoLabel() const;
    ui::ImageView *normalIcon() const;
    ui::ImageView *downloadAnimateIcon() const;
    ui::ImageView *upgradeAnimateIcon() const;
    QZVSpinIconView *spinView() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void exitButtonTap();
    void roundButtonTap();

    // The exchange with the band.
    void startDfu();
    void cancelDfu();

    // QZVBLEDeviceManagerConnectDelegate.
    void deviceManagerStateDidUpdate(BleCentral *central) override;
    void deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    // QZVBLEDeviceManagerDfuDelegate.
    void deviceManagerReceivedValueForDfu(const QByteArray &value) override;
    void deviceManagerReceivedValueForDfuVersion(const QByteArray &value) override;
    // QZVDfuFileOperationDelegate.
    void dfuFileOperationTransferPercentage(double fraction) override;
    void dfuFileOperationAllPacketsTranferred() override;
    // QZVSpinIconViewDelegate.
    void spinIconViewSpinAnimationWillStart(QZVSpinIconView *view) override;
    void spinIconViewSpinAnimationDidComplete(QZVSpinIconView *view) override;
    // URLConnectionDelegate.
    void connectionDidReceiveResponse(URLConnection *connection, const URLResponse &response) override;
    void connectionDidReceiveData(URLConnection *connection, const QByteArray &data) override;
    void connectionDidFinishLoading(URLConnection *connection) override;
    void connectionDidFailWithError(URLConnection *connection, const URLConnectionError &error) override;

private:
    // The screen (building, states, downloads).
    void localDataInitialize();
    void subviewsLoad();
    void orskDfuTips();
    void dfuStateInitialize();
    void setFileCurrentLength(quint64 length);
    void spinViewAnimate();
    void clearDownloadMarkValues();
    void startDownload();
    void startToDownloadDatFile();
    void startToDownloadHexFile();
    void cancelDownload();
    void downloadComplete();
    void downloadFailed();
    void dfuCompleteToExit();
    void showProgressText(const char *key, double fraction);

    // The exchange.
    void openDfuMode();
    void connectDevice();
    void loaderLinked(const QZVBLEDeviceInfoPtr &deviceInfo);
    void restartBlueToothAlertShow();
    void performDfu();
    void performDfuOld();
    void sendInitFile();
    void startSendingFile();
    void processDFUResponse(const QByteArray &value);
    void setDFUResponseStruct(const QByteArray &value);
    void processRequestedCode();
    void processStartDFUResponseStatus();
    void processInitPacketResponseStatus();
    void processReceiveFirmwareResponseStatus();
    void processValidateFirmwareResponseStatus();
    void processPacketNotification();
    void sendCommand(qint64 command);
    void awaitLoader();
    void loaderSilent();
    void leaveUnfinishedWork();

    QString m_mainFileUrlString;
    QString m_datFileUrlString;

    std::unique_ptr<DfuScreenViews> m_views;
    std::unique_ptr<URLConnection> m_downloadHexConnection;
    std::unique_ptr<URLConnection> m_downloadDatConnection;
    QByteArray m_dfuData;
    QByteArray m_dfuMetaData;
    quint64 m_fileCurrentLength = 0;
    quint64 m_fileSumLength = 0;
    QZVBLEDeviceManager *m_deviceManager = nullptr;
    QZVBLEDeviceInfoPtr m_currentDeviceInfo;
    qint64 m_dfuState = BLEDfuStateNone;
    QZVDfuFileOperation m_fileOperation;
    bool m_isOrskDfuVersionExist = false;
    DfuResponse m_dfuResponse;

    QByteArray m_lastNotification;
    // The old form of the start is tried once per update.
    bool m_oldStartTried = false;
    // The stack the screen was shown on (a popped screen has none any more) and its bar.
    QPointer<ui::NavigationController> m_navigation;
    bool m_navigationBarWasHidden = false;
    std::unique_ptr<BOOnceTimer> m_spinDelayTimer;
    std::unique_ptr<BOOnceTimer> m_loaderAnswerTimer;
};
