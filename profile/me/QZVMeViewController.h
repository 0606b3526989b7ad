#pragma once

#include "band/device/QZVBLEDeviceManagerBatteryDelegate.h"
#include "band/device/QZVBLEDeviceManagerConnectDelegate.h"
#include "band/device/QZVBLEDeviceManagerDeviceInfoDelegate.h"
#include "platform/Scheduler.h"
#include "profile/me/QZVMeWidgetTag.h"
#include "shell/base/BaseViewController.h"

#include <QList>
#include <QMetaObject>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <memory>

namespace ui {
class AttributedString;
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
}
class BOOnceTimer;
class QZVBLEDeviceManager;

// The Me tab's root: the user's header (avatar, name, signature), the current band's panel
// with its link state and battery, a grid of widgets leading to the settings and tools, and
// a footer counting the days with the product. While on screen it hears the band link and
// refreshes the panel every second. The firmware widget asks the band for its firmware,
// the data server for the firmware that belongs to it, and opens the Orsk update when the
// server offers another version.
class QZVMeViewController : public BaseViewController,
                            public QZVBLEDeviceManagerConnectDelegate,
                            public QZVBLEDeviceManagerBatteryDelegate,
                            public QZVBLEDeviceManagerDeviceInfoDelegate
{
    Q_OBJECT
public:
    static constexpr double viewRefreshInterval = 1.0;
    static constexpr double requestDeviceInfoTimeout = 3.0;
    static constexpr double widgetGridTop = 242;
    static constexpr double widgetSide = 60;
    static constexpr int widgetColumns = 4;

    QZVMeViewController();
    ~QZVMeViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The widgets' tags in grid order: the health store's widget only where it is available.
    static QList<qint64> widgetTags();
    // The footer line for a day count: "<enjoy_us> N <day1>", the digits highlighted.
    static ui::AttributedString getDaysInKovraNumber(quint64 daysInKovraNumber);
    // The link the ranking request carries: the device QR link, "#" and the account, escaped.
    static QString wechatRankLink(const QString &userID);

    // Refreshers.
    void userAccountStateCheck();
    void readDeviceBatteryInfo();
    // From any thread: the panel is refreshed on the main thread.
    void deviceStatusInfoShow();
    void deviceStatusInfoShowEvent();

    // The 1 s refresh of the band panel.
    void startViewRefreshTimer();
    void cancelViewRefreshTimer() { viewRefreshTimerInvalidate(); }
    void viewRefreshTimerInvalidate();
    bool isViewRefreshTimerRunning() const;

    // User actions.
    void addDeviceButtonTap();
    void userNameTapAction();
    void avatarImageViewTapAction();
    void tapOnAddDeviceView();
    void tapOnArrowView();
    void widgetButtonClick(qint64 tag);
    void promptUserToConnectAppleHealth();
    void wechatRankRequest();
    void cameraOpen();
    // The two storyboard routes: "alarmclockSegue" (alarm list), "remindAlertSegue" (sedentary).
    void performSegueWithIdentifier(const QString &identifier);

    // Application state, heard only while visible.
    void didBecomeActiveNotification();
    void willResignActiveNotification();

    // Band link.
    void deviceManagerStateDidUpdate(BleCentral *central) override;
    void deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceBatteryInfoUpdated(quint64 battery) override;

    // Firmware check.
    void readFirmwareRevisionInfo();
    void requestDeviceInfoTimeoutEvent();
    void requestDeviceInfoTimeoutTimerInvalidate();
    void deviceManagerRequireDeviceFirmwareRevisionInfoComplete(const QString &firmware, qint64 firmwareVersion) override;
    void requestBinStateForDfu(const QString &firmware, qint64 version);
    void requestBinStateForDfuComplete(const QVariant &body);
    void startToDFU();
    void postUrlRequestFailed(quint64 messageCode, const DataServerRequestError &error) override;
    qint64 fwVersionValue() const { return m_fwVersionValue; }
    const QString &dfuFileUrlString() const { return m_dfuFileUrlString; }
    const QString &dfuDatFileUrlString() const { return m_dfuDatFileUrlString; }
    bool isFirmwareCheckPending() const { return m_firmwareCheck != FirmwareCheck::None; }
    BOOnceTimer *requestDeviceInfoTimeoutTimer() const { return m_requestDeviceInfoTimeoutTimer.get(); }

    // What the page shows.
    ui::ScrollView *scrollView() const { return m_scrollView; }
    ui::View *contentView() const { return m_contentView; }
    double contentHeightConstraint() const { return m_contentHeightConstraint; }
    ui::ImageView *avatarImageView() const { return m_avatarImageView; }
    ui::Label *userNameLabel() const { return m_userNameLabel; }
    ui::Label *userDescriptionLabel() const { return m_userDescriptionLabel; }
    ui::Label *myDeviceLabel() const { return m_myDeviceLabel; }
    ui::Label *littlePartsLabel() const { return m_littlePartsLabel; }
    ui::View *addDeviceView() const { return m_addDeviceView; }
    ui::ImageView *deviceImageView() const { return m_deviceImageView; }
    ui::Label *deviceNameLabel() const { return m_deviceNameLabel; }
    ui::Label *leftElectricLabel() const { return m_leftElectricLabel; }
    ui::ImageView *connectImageView() const { return m_connectImageView; }
    ui::View *arrowView() const { return m_arrowView; }
    ui::View *deviceAddButtonBaseView() const { return m_deviceAddButtonBaseView; }
    ui::Button *deviceAddButton() const { return m_deviceAddButton; }
    ui::ImageView *batteryIcon() const { return m_batteryIcon; }
    ui::View *widgetsView() const { return m_widgetsView; }
    const QList<ui::Button *> &widgetButtons() const { return m_widgetButtons; }
    const QList<ui::Label *> &widgetLabels() const { return m_widgetLabels; }
    ui::Label *aboutYouLabel() const { return m_aboutYouLabel; }
    ui::Label *daysInKOVRAlabel() const { return m_daysInKOVRAlabel; }
    quint64 daysInKovraNumber() const { return m_daysInKovraNumber; }
    const QZVBLEDeviceInfoPtr &currentDeviceInfo() const { return m_currentDeviceInfo; }

private:
    enum class FirmwareCheck { None, WaitingForBand, WaitingForServer };

    void localDataInitialize();
    void navigationBarItemsLoad();
    void subviewsLoad();
    void headerLoad();
    void bandPanelLoad();
    void deviceAddCoverLoad();
    void loadButtonsView();
    void setNibValues();
    void deviceBatteryViewFix();
    // The connection text, fitted to the room the panel keeps for it.
    void showElectricText(const QString &text);
    void daysInKovraRefresh();
    void pushScreen(ui::ViewController *screen);
    void pushRegisteredScreen(const char *name);
    bool isCurrentDevice(const QZVBLEDeviceInfoPtr &deviceInfo) const;
    void firmwareCheckFailed();

    QZVBLEDeviceManager *m_deviceManager = nullptr;
    QZVBLEDeviceInfoPtr m_currentDeviceInfo;
    std::unique_ptr<BOOnceTimer> m_requestDeviceInfoTimeoutTimer;
    Scheduler::TaskId m_viewRefreshTimer = 0;
    QList<QMetaObject::Connection> m_applicationObservers;
    bool m_isVisible = false;

    FirmwareCheck m_firmwareCheck = FirmwareCheck::None;
    qint64 m_fwVersionValue = 0;
    QString m_dfuFileUrlString;
    QString m_dfuDatFileUrlString;

    ui::ScrollView *m_scrollView = nullptr;
    ui::View *m_contentView = nullptr;
    double m_contentHeightConstraint = 0;
    ui::View *m_headerView = nullptr;
    ui::ImageView *m_avatarImageView = nullptr;
    ui::Label *m_userNameLabel = nullptr;
    ui::Label *m_userDescriptionLabel = nullptr;
    ui::Label *m_myDeviceLabel = nullptr;
    ui::Label *m_littlePartsLabel = nullptr;
    ui::View *m_addDeviceView = nullptr;
    ui::ImageView *m_deviceImageView = nullptr;
    ui::Label *m_deviceNameLabel = nullptr;
    ui::Label *m_leftElectricLabel = nullptr;
    QRectF m_leftElectricBox;
    ui::ImageView *m_connectImageView = nullptr;
    ui::View *m_arrowView = nullptr;
    ui::View *m_deviceAddButtonBaseView = nullptr;
    ui::Button *m_deviceAddButton = nullptr;
    ui::ImageView *m_batteryIcon = nullptr;
    ui::View *m_widgetsView = nullptr;
    QList<ui::Button *> m_widgetButtons;
    QList<ui::Label *> m_widgetLabels;
    ui::Label *m_aboutYouLabel = nullptr;
    ui::Label *m_daysInKOVRAlabel = nullptr;
    quint64 m_daysInKovraNumber = 0;
};
