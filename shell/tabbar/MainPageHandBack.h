#pragma once

#include <QtGlobal>

// What a record editor hands back to the main page before it closes: the day to show and
// that the page must reload. The main page acts on both in its next viewWillAppear and
// clears the flag. The main page is the root of the tab bar's first navigation controller.
class MainPageHandBack
{
public:
    virtual ~MainPageHandBack() = default;

    virtual qint64 selectedDateBeginningTimeStamp() const = 0; // a day's 00:00
    virtual void setSelectedDateBeginningTimeStamp(qint64 timeStamp) = 0;
    virtual bool isReloadData() const = 0;
    virtual void setIsReloadData(bool reload) = 0;

    // The first tab's root screen of the key window's tab bar when it takes a hand-back;
    // nullptr without a tab bar or when that screen takes none.
    static MainPageHandBack *firstTabRoot();
};
