/*
 * Lists the Me page's widget kinds with fixed values 0 to 13, plus two tables, picture names and
 * title keys, that are read by a kind's value. Each table's order must therefore follow the enum's
 * order.
 */
#pragma once

#include <array>

// The kinds of widget on the Me page; a widget button's tag is its kind.
enum QZVMeWidgetTag {
    QZVMeWidgetTagDeviceManager = 0,
    QZVMeWidgetTagDataCenter = 1,
    QZVMeWidgetTagSportTarget = 2,
    QZVMeWidgetTagHelp = 3,
    QZVMeWidgetTagDrinkRemind = 4,
    QZVMeWidgetTagSedentaryRemind = 5,
    QZVMeWidgetTagSmartAlarmclock = 6,
    QZVMeWidgetTagFirmwareUpdate = 7,
    QZVMeWidgetTagPhoneStepCount = 8,
    QZVMeWidgetTagWeChatRank = 9,
    QZVMeWidgetTagCamera = 10,
    QZVMeWidgetTagConnectToHealth = 11,
    QZVMeWidgetTagFindPhone = 12,
    QZVMeWidgetTagAntiLost = 13,
};

// Must equal the number of kinds because it sizes both tables: a table with fewer names gets null
// pointers at its end, and one with more fails to compile.
inline constexpr int QZVMeWidgetTagCount = 14;

// Each kind's picture and title key, indexed by tag.
inline constexpr std::array<const char *, QZVMeWidgetTagCount> QZVMeWidgetImageNames = {
    "me_deviceManager",   "me_dataCenter", "me_sportTaget",      "me_help",   "me_drinkRemind",
    "me_remindAlert",     "me_smartAlarmclock", "me_DFU",        "me_phoneStepCount", "me_wechatRank",
    "me_camera",          "me_connectToHealth", "me_findPhone",  "me_antiLost",
};
inline constexpr std::array<const char *, QZVMeWidgetTagCount> QZVMeWidgetTitleKeys = {
    "my_device",  "data_center",   "motion_goal",     "help",         "drink_remind",
    "me_sedentary", "brain_alarm", "dfu",             "me_stepCount", "WeChatRanking",
    "me_camera",  "connectToHealth", "me_findPhone",  "antiLost",
};
