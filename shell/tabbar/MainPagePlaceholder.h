#pragma once

#include "shell/tabbar/MainPageHandBack.h"
#include "shell/tabbar/PlaceholderScreen.h"

namespace ui {
class Label;
}

// The first tab's root until the main page is built. It takes the editors' hand-back like
// the main page: on the next appearance after a reload request it shows the handed day
// ("yyyy-MM-dd") below its title and clears the request.
class MainPagePlaceholder : public PlaceholderScreen, public MainPageHandBack
{
    Q_OBJECT
public:
    MainPagePlaceholder();

    qint64 selectedDateBeginningTimeStamp() const override { return m_selectedDateBeginningTimeStamp; }
    void setSelectedDateBeginningTimeStamp(qint64 timeStamp) override { m_selectedDateBeginningTimeStamp = timeStamp; }
    bool isReloadData() const override { return m_isReloadData; }
    void setIsReloadData(bool reload) override { m_isReloadData = reload; }

    // The day shown below the title; empty until a hand-back arrived.
    QString shownDayText() const;

    void viewWillAppear(bool animated) override;

protected:
    void viewDidLoad() override;

private:
    qint64 m_selectedDateBeginningTimeStamp = 0;
    bool m_isReloadData = false;
    ui::Label *m_dayLabel = nullptr;
};
