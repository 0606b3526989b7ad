/*
 * Registers the sleep, weight and mood screens and factories with the shell. Named registry
 * entries map a text argument to a stored record: storedRecord looks the key up in the data center
 * and checks its kind. storedNight re-reads that record's day of sleep pattern records to get the
 * night in the form the sleep pages use. The weight and mood editors get the record, or none for a
 * new entry.
 */
#include "SleepScreens.h"

#include "feeling/QZVHeartFeelingViewController.h"
#include "monitor/QZVSleepMonitorViewController.h"
#include "monitor/QZVSleepShareViewController.h"
#include "pattern/QZVSleepPatternViewController.h"
#include "pattern/SleepNightParser.h"
#include "weight/QZVWeightViewController.h"

#include "shell/screens/ScreenArguments.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QDebug>

namespace SleepScreens {

namespace {

// The stored record of that key and kind; none for no key, an unknown one or another kind.
std::optional<QZVMainPageRecordedInfo> storedRecord(const QString &infoKey, qint64 infoType)
{
    // An empty key means a new entry and returns without the warning below.
    if (infoKey.isEmpty())
        return std::nullopt;
    auto record = QZVDataCenter::defaultCenter()->gpsInfoWithInfoKey(infoKey);
    // A record stored under the key but of another kind is treated like an unknown key.
    if (record && record->infoType == infoType)
        return record;
    qWarning("sleep: no stored record of type %lld under \"%s\", opening a new one", infoType, qPrintable(infoKey));
    return std::nullopt;
}

// The stored night of that key as the sleep pages read it (its start on its own day, its
// length in seconds); none for no key, an unknown one or another kind.
std::optional<QZVMainPageRecordedInfo> storedNight(const QString &infoKey)
{
    const auto record = storedRecord(infoKey, QZVRecordTypeSleep);
    if (!record)
        return std::nullopt;
    // The record's timeDate picks the day to read. The night is the entry of that day with the
    // same key, and a key missing from that day gives none.
    for (const QZVMainPageRecordedInfo &night : QZVDataCenter::defaultCenter()->sleepPatternRecordInfosWithTimeStamp(double(record->timeDate)))
        if (night.infoKey == infoKey)
            return night;
    return std::nullopt;
}

QZVSleepMonitorViewController *nightMonitor(const QString &infoKey)
{
    auto *monitor = new QZVSleepMonitorViewController;
    // Without a stored night the monitor is returned bare, with no record and no bars.
    if (const auto night = storedNight(infoKey)) {
        monitor->setRecordInfo(&*night);
        monitor->setBarChartViewArr(SleepNightParser::barChartViewInfoWithRecord(*night));
    }
    return monitor;
}

ui::ViewController *weightEditor(const QZVMainPageRecordedInfo *record)
{
    auto *screen = new QZVWeightViewController;
    screen->setWeightInfo(record);
    return screen;
}

ui::ViewController *feelingEditor(const QZVMainPageRecordedInfo *record)
{
    auto *screen = new QZVHeartFeelingViewController;
    screen->setFeelingInfo(record);
    return screen;
}

} // namespace

void registerScreens()
{
    // The shell's record editor slots get the same factories the named screens below use.
    ShellScreens::setRecordEditorFactory(ShellScreens::Slot::WeightEditor, weightEditor);
    ShellScreens::setRecordEditorFactory(ShellScreens::Slot::FeelingEditor, feelingEditor);
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    // Each entry takes a name, an argument pattern, a description and a factory from the argument
    // text. An empty or unmatched key opens the weight editor on a new record.
    registry->add(QStringLiteral("weight-record"), QStringLiteral("[=KEY]"),
                  QStringLiteral("The weight entry: a new weight, or the stored one with that record key"),
                  [](const QString &argument) {
                      const auto record = storedRecord(argument, QZVRecordTypeWeight);
                      // The pointer is into the local optional and is handed to the editor before
                      // the lambda returns.
                      return weightEditor(record ? &*record : nullptr);
                  });
    registry->add(QStringLiteral("mood-record"), QStringLiteral("[=KEY]"),
                  QStringLiteral("The mood diary entry: a new note, or the stored one with that record key"),
                  [](const QString &argument) {
                      const auto record = storedRecord(argument, QZVRecordTypeFeeling);
                      return feelingEditor(record ? &*record : nullptr);
                  });
    ShellScreens::setSleepPatternFactory([](QZVSleepPatternViewControllerDelegate *delegate, qint64 dateBeginningMainPage) {
        return new QZVSleepPatternViewController(delegate, dateBeginningMainPage);
    });
    ScreenRegistry::sharedRegistry()->add(
        QStringLiteral("sleep"), QStringLiteral("[=DAY]"),
        QStringLiteral("The sleep pages of a day (yyyy-MM-dd; today without one), synced by pulling a page down"),
        [](const QString &argument) { return new QZVSleepPatternViewController(nullptr, ScreenArguments::dayOrToday(argument, "sleep")); });
    registry->add(QStringLiteral("sleep-monitor"), QStringLiteral("=KEY"),
                  QStringLiteral("The night monitor of the stored sleep record with that key"),
                  [](const QString &argument) { return nightMonitor(argument); });
    registry->add(QStringLiteral("sleep-share"), QStringLiteral("=KEY"),
                  QStringLiteral("The share card of the stored sleep record with that key, with the monitor's figures"),
                  [](const QString &argument) -> ui::ViewController * {
                      // The monitor is built only for its shareCard result and is deleted when the
                      // lambda returns.
                      std::unique_ptr<QZVSleepMonitorViewController> monitor(nightMonitor(argument));
                      return monitor->shareCard();
                  });
}

} // namespace SleepScreens
