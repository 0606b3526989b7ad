#pragma once

#include "QZVMainSleepTableViewDelegate.h"

#include "band/device/QZVBLEDeviceManagerConnectDelegate.h"
#include "band/device/QZVBLEDeviceManagerPedometerDelegate.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "shell/base/BaseViewController.h"
#include "shell/sync/PullDownBandFetch.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace ui {
class Button;
class ScrollView;
}
class QZVBLEDeviceManager;
class QZVMainSleepTableView;
class QZVSleepPatternViewControllerDelegate;

// The sleep screen: three day pages side by side in a paging scroll view (the day before,
// the day shown, the day after), rotated as the user moves. Pulling a page down fetches the
// band's records and reloads the pages; a tap on a night opens it; the back button returns
// to the main page and tells it the day shown last.
class QZVSleepPatternViewController : public BaseViewController,
                                      public ui::ScrollViewDelegate,
                                      public QZVMainSleepTableViewDelegate,
                                      public QZVBLEDeviceManagerPedometerDelegate,
                                      public QZVBLEDeviceManagerConnectDelegate
{
    Q_OBJECT
public:
    static constexpr double requestStepCountTimeout = PullDownBandFetch::requestStepCountTimeout;
    static constexpr double maxTimeout = PullDownBandFetch::maxTimeout;

    QZVSleepPatternViewController(QZVSleepPatternViewControllerDelegate *delegate, qint64 dateBeginningMainPage);
    ~QZVSleepPatternViewController() override;

    QZVSleepPatternViewControllerDelegate *delegate() const;
    qint64 dateBeginningMainPage() const { return m_dateBeginningMainPage; }
    qint64 dateBeginningTimeStamp() const { return m_dateBeginningTimeStamp; }
    // Moves the pager to the day of `dateBeginning`.
    void setDateBeginningTimeStamp(qint64 dateBeginning);

    // The pages, left to right.
    const QList<QZVMainSleepTableView *> &tableViews() const { return m_tableViews; }
    ui::ScrollView *scrollView() const { return m_scrollView; }
    ui::Button *sleepPatternBackButton() const { return m_sleepPatternBackButton; }

    void sleepPatternBackButtonAction();
    void popBackEventWillHappen() override;
    // The pull on a page: ends its animation at once, then asks the band.
    void tableviewHeaderRereshing();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ui::ScrollViewDelegate.
    void scrollViewDidEndDecelerating(ui::ScrollView *scrollView) override;
    // QZVMainSleepTableViewDelegate.
    void tableViewCellDidSelectRowAtIndexPath(const ui::IndexPath &indexPath, const QZVMainPageRecordedInfo &recordInfo,
                                              const QStringList &barChartViewInfoArr) override;
    void headerViewArrowAction(bool previousDay) override;
    // The band link.
    void deviceManagerRequireStepInfoComplete(bool complete) override;
    void deviceManagerStateDidUpdate(BleCentral *central) override;
    void deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &deviceInfo) override;

private:
    void localDataInitialize();
    void navigationBarItemsLoad();
    void subviewsLoad();
    void scrollViewLoad();
    void tableViewsLoad();
    void layoutPages(bool isToday);
    void headerRereshEvent();
    void endRereshing();

    QZVSleepPatternViewControllerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject; // goes empty when a delegate that is a QObject goes
    bool m_delegateTracked = false;
    qint64 m_dateBeginningMainPage = 0;
    qint64 m_dateBeginningTimeStamp = 0;
    QList<QZVMainSleepTableView *> m_tableViews;
    ui::ScrollView *m_scrollView = nullptr; // built with the view, which owns it
    ui::Button *m_sleepPatternBackButton = nullptr;
    QZVBLEDeviceManager *m_deviceManager = nullptr;
    std::unique_ptr<PullDownBandFetch> m_bandFetch;
};
