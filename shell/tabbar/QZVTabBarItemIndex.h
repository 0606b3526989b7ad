#pragma once

// The root tab bar's items, numbered like the tab controllers behind them.
enum QZVTabBarItemIndex : unsigned {
    QZVTabBarItemMainPage = 0,
    QZVTabBarItemRanking = 1,
    QZVTabBarItemDiscover = 2,
    QZVTabBarItemMe = 3,
};

// The quick-add cards, from the top of the sheet down.
enum QZVSheetItem : qint64 {
    QZVSheetItemHeartRate = 0,
    QZVSheetItemWeight = 1,
    QZVSheetItemFeeling = 2,
    QZVSheetItemGPS = 3,
    QZVSheetItemSport = 4,
};
