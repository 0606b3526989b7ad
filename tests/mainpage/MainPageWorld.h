#pragma once

#include "shell/TabBarTestWorld.h"

#include "mainpage/MainPageScreens.h"
#include "mainpage/QZVMainPageTableView.h"
#include "mainpage/QZVMainViewController.h"
#include "mainpage/calendar/QZVMainPageTitleView.h"
#include "platform/Localization.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "shell/notice/BONoticeBar.h"
#include "store/helpers/LocalCalendar.h"

// The tab bar on the window with the main page as the first tab's root.
class MainPageWorld : public TabBarTestWorld
{
protected:
    QZVMainViewController *openMainPage()
    {
        MainPageScreens::registerScreens();
        showTabs();
        screen = dynamic_cast<QZVMainViewController *>(tab(0)->viewControllers().first());
        settle();
        return screen;
    }

    QList<qint64> pageDays() const
    {
        QList<qint64> days;
        for (QZVMainPageTableView *page : screen->tableViews())
            days << page->dateTimeStamp();
        return days;
    }
    static QList<qint64> daysAround(qint64 day)
    {
        return {LocalCalendar::dayStartAddingDays(day, -1), day, LocalCalendar::dayStartAddingDays(day, 1)};
    }
    static qint64 dayOf(int year, int month, int day) { return qint64(localTime(year, month, day)); }
    QString title() const { return screen->titleView()->titleText(); }
    // Pages the pager holds side by side (2 at today, else 3).
    int pagesWide() const
    {
        return qRound(screen->scrollView()->contentSize().width() / screen->scrollView()->bounds().width());
    }
    // A swipe that settles on page 0 (back), 1 or 2 (forward).
    void settleOnPage(int index)
    {
        ui::ScrollView *pager = screen->scrollView();
        pager->setContentOffset(QPointF(index * pager->bounds().width(), 0));
        screen->scrollViewDidEndDecelerating(pager);
        settle();
    }
    // A point of the navigation bar between the sleep button and the title, where no item lies.
    QPointF bareBarPoint() const
    {
        const QRectF sleep = screen->sleepPatternButton()->convertRectToView(screen->sleepPatternButton()->bounds(), nullptr);
        const QRectF title = screen->titleView()->convertRectToView(screen->titleView()->bounds(), nullptr);
        return QPointF((sleep.right() + title.left()) / 2, title.center().y());
    }
    static QString lastNotice() { return BONoticeBar::defaultBar()->noticeText(); }
    static QString lastAlertMessage()
    {
        const QList<ui::AlertView *> alerts = ui::AlertView::visibleAlertViews();
        return alerts.isEmpty() ? QString() : alerts.last()->message();
    }
    static void clearNotice() { BONoticeBar::defaultBar()->setNoticeText(QString()); }
    static QString text(const char *key) { return LocalizedString(QLatin1String(key)); }

    QZVMainViewController *screen = nullptr;
};
