/*
 * Sets up the sleep pager tests. Opening a day shows the tab bar, creates the sleep screen through
 * ShellScreens with a SleepPatternListener as its delegate, pushes it onto the selected tab's
 * navigation controller and settles. The listener records each reported day and counts completed
 * device syncs, so tests can wait for a sync. The other helpers read the three pages' days, build
 * the expected days around a given day, and read or clear the default notice bar's text.
 */
#pragma once

#include "shell/TabBarTestWorld.h"

#include "platform/Localization.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/notice/BONoticeBar.h"
#include "shell/screens/QZVSleepPatternViewControllerDelegate.h"
#include "shell/tabbar/ShellScreens.h"
#include "sleep/pattern/QZVMainSleepTableView.h"
#include "sleep/pattern/QZVSleepPatternViewController.h"
#include "store/helpers/LocalCalendar.h"

#include <QObject>

// The main page as the sleep screen's delegate.
class SleepPatternListener : public QObject, public QZVSleepPatternViewControllerDelegate
{
public:
    void sleepPatternViewControllerElementChange(ui::ViewController *controller, qint64 dateBeginning) override
    {
        Q_UNUSED(controller);
        days << dateBeginning;
    }
    void sleepPatternViewControllerSynchronizeDeviceInfoComplete(ui::ViewController *controller) override
    {
        Q_UNUSED(controller);
        ++syncs;
    }
    QList<qint64> days;
    int syncs = 0;
};

// The tab bar on the window with the sleep screen pushed as the main page pushes it.
class SleepPagerWorld : public TabBarTestWorld
{
protected:
    QZVSleepPatternViewController *open(qint64 day)
    {
        showTabs();
        // The dynamic_cast gives nullptr if the created screen is of another class. The line below
        // takes the selected tab to be a BaseNavigationController.
        screen = dynamic_cast<QZVSleepPatternViewController *>(ShellScreens::createSleepPattern(&listener, day));
        static_cast<BaseNavigationController *>(selectedTab())->pushViewControllerWithBottomBar(screen, false);
        settle();
        return screen;
    }

    // The days of the three pages, left to right.
    QList<qint64> pageDays() const
    {
        QList<qint64> days;
        for (QZVMainSleepTableView *page : screen->tableViews())
            days << page->dateTimeStamp();
        return days;
    }
    static QList<qint64> daysAround(qint64 day)
    {
        return {LocalCalendar::dayStartAddingDays(day, -1), day, LocalCalendar::dayStartAddingDays(day, 1)};
    }
    static QString lastNotice() { return BONoticeBar::defaultBar()->noticeText(); }
    static void clearNotice() { BONoticeBar::defaultBar()->setNoticeText(QString()); }
    static QString text(const char *key) { return LocalizedString(QLatin1String(key)); }
    // This is a point 160 to the right of the scroll view's content offset and 300 down, converted
    // with no target view.
    QPointF pageMiddle() const { return screen->scrollView()->convertPointToView(QPointF(screen->scrollView()->contentOffset().x() + 160, 300), nullptr); }

    SleepPatternListener listener;
    QZVSleepPatternViewController *screen = nullptr;
};
