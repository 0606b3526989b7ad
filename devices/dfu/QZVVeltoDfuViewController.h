#pragma once

#include "band/QZVBLEDeviceInfo.h"
#include "band/device/QZVBLEDeviceManagerConnectDelegate.h"
#include "devices/dfu/QZVDfuFileOperationVeltoDelegate.h"
#include "devices/dfu/VeltoDfuState.h"
#include "platform/net/URLConnectionDelegate.h"
#include "shell/base/BaseViewController.h"
#include "shell/views/QZVSpinIconViewDelegate.h"

#include <QByteArray>
#include <QPointer>

#include <memory>

class BOOnceTimer;
class DfuScreenViews;
class QZVBLEDeviceManager;
class QZVDfuFileOperationVelto;

// The Velto firmware update: reads the image packaged with the application and, on the
// user's tap, writes it to the linked band in 120-byte packets, one every 0.035 s after the
// previous packet's progress report, linking first when the phone is idle. One round button
// moves the update on; its icon, arrows and the text below follow the state. While in sight
// it is the device manager's only connect delegate, the phone does not lock and the
// reconnection rules rest.
//
// Refused before anything is written, with the failure state: a missing or empty image, an
// image of more packets than the 16-bit header counts, a linked band outside the Velto
// family or one whose link cannot carry a whole packet in one write.
class QZVVeltoDfuViewController : public BaseViewController,
                                  public QZVBLEDeviceManagerConnectDelegate,
                                  public QZVDfuFileOperationVeltoDelegate,
                                  public QZVSpinIconViewDelegate,
                                  public URLConnectionDelegate
{
    Q_OBJECT
public:
    static constexpr quint64 packetSize = 120;
    static constexpr double writeFileDelay = 0.035;
    static constexpr double spinDelay = 0.5;
    // A packet (header and chunk) in its Velto request frame, written without response.
    static constexpr int packetWriteLength = 29 + 6 + 120;
    // The packet count field holds 16 bits.
    static constexpr quint64 mostPackets = 0xFFFF;

    QZVVeltoDfuViewController();
    ~QZVVeltoDfuViewController() override;

    // The package resource "image" of type "bin"; tests point it elsewhere.
    static QString imageResourcePath();
    static void setImageResourcePath(const QString &path);

    qint64 dfuState() const { return m_dfuState; }
    void setDfuState(qint64 state);
    const QByteArray &dfuData() const { return m_dfuData; }
    const QZVBLEDeviceInfoPtr &currentDeviceInfo() const { return m_currentDeviceInfo; }
    QZVDfuFileOperationVelto *fileOperation() const { return m_fileOperation.get(); }
    BOOnceTimer *writeFileTimer() const { return m_writeFileTimer.get(); }
    DfuScreenViews *views() const { return m_views.get(); }
    quint64 fileCurrentLength() const { return m_fileCurrentLength; }
    void setFileCurrentLength(quint64 length);
    quint64 fileSumLength() const { return m_fileSumLength; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void exitButtonTap();
    void roundButtonTap();

    // QZVBLEDeviceManagerConnectDelegate.
    void deviceManagerStateDidUpdate(BleCentral *central) override;
    void deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    // QZVDfuFileOperationVeltoDelegate.
    void dfuFileOperationTransferPercentage(double fraction) override;
    void dfuFileOperationAllPacketsTranferred() override;
    // QZVSpinIconViewDelegate.
    void spinIconViewSpinAnimationWillStart(QZVSpinIconView *view) override;
    void spinIconViewSpinAnimationDidComplete(QZVSpinIconView *view) override;
    // URLConnectionDelegate: a download handing the image to this screen.
    void connectionDidReceiveResponse(URLConnection *connection, const URLResponse &response) override;
    void connectionDidReceiveData(URLConnection *connection, const QByteArray &data) override;
    void connectionDidFinishLoading(URLConnection *connection) override;
    void connectionDidFailWithError(URLConnection *connection, const URLConnectionError &error) override;

private:
    void localDataInitialize();
    void subviewsLoad();
    void spinViewAnimate();
    void startDownload();
    void cancelDownload();
    void downloadComplete();
    void downloadFailed();
    void clearDownloadMarkValues();
    void startDfu();
    void cancelDfu();
    void startSendingFile();
    void writeNextPacket();
    void completeSendingFile();
    void dfuCompleteToExit();
    bool isLinkFitForUpdate() const;

    qint64 m_dfuState = VeltoDfuStateNone;
    QZVBLEDeviceManager *m_deviceManager = nullptr;
    QZVBLEDeviceInfoPtr m_currentDeviceInfo;
    std::unique_ptr<QZVDfuFileOperationVelto> m_fileOperation;
    std::unique_ptr<BOOnceTimer> m_writeFileTimer;
    std::unique_ptr<BOOnceTimer> m_spinTimer;
    QByteArray m_dfuData;
    quint64 m_fileCurrentLength = 0;
    quint64 m_fileSumLength = 0;
    QPointer<URLConnection> m_downloadConnection;
    std::unique_ptr<DfuScreenViews> m_views;
};
