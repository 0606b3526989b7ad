#pragma once

#include "shell/base/BaseViewController.h"

class QZVMainPageTableView;

// A developer's view of one day page on a plain screen, opened by name ("day-page" with an
// optional "yyyy-MM-dd" day), until the main page shows the pages in its first tab.
class DayPageScreen : public BaseViewController
{
    Q_OBJECT
public:
    // A day's 00:00; 0 for today.
    explicit DayPageScreen(qint64 dayStart = 0);

    void viewDidLoad() override;
    QZVMainPageTableView *page() const { return m_page; }

    // The day of a "yyyy-MM-dd" text; today's for an empty or unreadable one.
    static qint64 dayStartWithArgument(const QString &argument);

private:
    qint64 m_dayStart;
    QZVMainPageTableView *m_page = nullptr;
};
