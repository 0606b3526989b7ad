#include "SportScreens.h"

#include "mainpage/QZVMainViewController.h"
#include "shell/base/BaseViewController.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"
#include "sport/choose/QZVSportChooseViewController.h"
#include "sport/choose/QZVSportChooseViewControllerDelegate.h"
#include "sport/gps/QZVGPSSportTableViewCell.h"
#include "sport/gps/QZVGPSSportViewController.h"
#include "sport/pad/QZVSportTypePad.h"
#include "sport/pad/QZVSportTypePadDelegate.h"
#include "sport/phonesteps/QZVStepCountRecordViewController.h"
#include "sport/plans/QZVBodyBuildingDetailViewController.h"
#include "sport/plans/QZVBodybulidingPlanViewController.h"
#include "sport/record/QZVSportViewController.h"
#include "sport/target/QZVSportTargetEditController.h"
#include "sport/target/QZVSportTargetEditControllerDelegate.h"
#include "platform/CheckedNumber.h"
#include "platform/Localization.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/profile/QZVUserInfo.h"
#include "store/sport/QZVSportTypeInfo.h"

#include <QDebug>
#include <QStringList>

namespace {

// A new workout, or with a record key the stored workout of that key opened as the main
// page's row opens it (a new one when no GPS record has the key).
ui::ViewController *gpsScreen(const QString &infoKey)
{
    if (!infoKey.isEmpty()) {
        const auto record = QZVDataCenter::defaultCenter()->gpsInfoWithInfoKey(infoKey);
        if (record && record->infoType == QZVRecordTypeGPSSport)
            return QZVMainViewController::gpsRecordScreen(infoKey);
        qWarning("gps: no stored GPS workout under \"%s\", opening a new one", qPrintable(infoKey));
    }
    return new QZVGPSSportViewController;
}

ui::ViewController *gpsSportDisplay(const QZVMainPageRecordedInfo &record)
{
    auto *screen = new QZVGPSSportViewController;
    screen->setGPSSportInfo(record);
    return screen;
}

ui::ViewController *sportEditor(const QZVMainPageRecordedInfo *record)
{
    auto *screen = new QZVSportViewController;
    screen->setSportInfo(record);
    return screen;
}

// A new sport record, or the stored sport record of that key (a new one when there is none).
ui::ViewController *sportRecordScreen(const QString &infoKey)
{
    if (!infoKey.isEmpty()) {
        const auto record = QZVDataCenter::defaultCenter()->gpsInfoWithInfoKey(infoKey);
        if (record && record->infoType == QZVRecordTypeSport)
            return sportEditor(&*record);
        qWarning("sport: no stored sport record under \"%s\", opening a new one", qPrintable(infoKey));
    }
    return sportEditor(nullptr);
}

// Logs what the favourites chooser reports, for trying it out on its own.
class FavouritesLog : public QObject, public QZVSportChooseViewControllerDelegate
{
public:
    using QObject::QObject;
    void sportChooseViewControllerSportDidChoose(const QList<std::shared_ptr<QZVSportTypeInfo>> &sports) override
    {
        QStringList types;
        for (const auto &sport : sports)
            types.append(QString::number(sport->type()));
        qInfo("sport: favourites chosen: [%s]", qPrintable(types.join(QLatin1Char(','))));
    }
};

ui::ViewController *favouritesScreen(const QString &)
{
    auto *screen = new QZVSportChooseViewController;
    screen->setIsToChooseFavoriteSport(true);
    QVariantList favourites;
    const QString stored = QZVUserInfo::sharedUserInfo()->favouriteSports().toString();
    for (const QString &item : stored.split(QLatin1Char(','), Qt::SkipEmptyParts))
        favourites.append(item.trimmed());
    screen->setCurrentSelectedSports(favourites);
    screen->setDelegate(new FavouritesLog(screen));
    return screen;
}

// The sport type pad on a plain screen, logging each tapped kind; no screen of the
// application uses the pad, so this is where it can be tried.
class SportPadScreen : public BaseViewController, public QZVSportTypePadDelegate
{
public:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        // The pad stands in for the sport chooser's list, so it carries the chooser's title.
        setTitleText(LocalizedString(QStringLiteral("chose_sport")));
        auto *pad = new QZVSportTypePad;
        pad->setDelegate(this);
        view()->addSubview(pad);
    }
    void sportTypePadSelectedSportTypeInfo(const QZVSportTypeInfo &sport) override
    {
        qInfo("sport: pad tapped %lld %s", sport.type(), qPrintable(sport.sportName()));
    }
};

// Logs the target the editor reports, for trying the editor out on its own.
class SportTargetLog : public QObject, public QZVSportTargetEditControllerDelegate
{
public:
    using QObject::QObject;
    void sportTargetEditComplete(qint64 sportTarget) override
    {
        qInfo("sport: step target reported: %lld", qlonglong(sportTarget));
    }
};

ui::ViewController *stepTargetScreen(const QString &)
{
    auto *screen = new QZVSportTargetEditController;
    screen->setOriginalSportTarget(
        CheckedNumber::toInteger(QZVUserInfo::sharedUserInfo()->sportStepTarget(), "profile step target"));
    screen->setDelegate(new SportTargetLog(screen));
    return screen;
}

// The plan numbered by the argument in list order (0 to 4; the first when unreadable).
ui::ViewController *fitnessPlanScreen(const QString &argument)
{
    const auto &plans = QZVBodybulidingPlanViewController::plans();
    const qint64 index = CheckedNumber::toInteger(argument, "fitness plan number", 0, plans.size() - 1).value_or(0);
    auto *screen = new QZVBodyBuildingDetailViewController;
    screen->setTitleString(LocalizedString(QLatin1String(plans.at(index).titleKey)));
    return screen;
}

} // namespace

namespace SportScreens {

void registerScreens()
{
    ShellScreens::setRecordEditorFactory(ShellScreens::Slot::SportEditor, sportEditor);
    ShellScreens::setGPSSportDisplayFactory(gpsSportDisplay);
    ShellScreens::setGPSSportCellFactory([] { return new QZVGPSSportTableViewCell; });
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    registry->add(QStringLiteral("gps"), QStringLiteral("[=KEY]"),
                  QStringLiteral("a new GPS workout, or the stored GPS workout of record KEY"), gpsScreen);
    registry->add(QStringLiteral("sport-record"), QStringLiteral("[=KEY]"),
                  QStringLiteral("the manual sport entry: a new sport, or the stored sport record KEY"),
                  sportRecordScreen);
    registry->add(QStringLiteral("sport-favourites"), QString(),
                  QStringLiteral("the sport chooser in favourites mode with the profile's favourites, logging the choice"),
                  favouritesScreen);
    registry->add(QStringLiteral("sport-pad"), QString(),
                  QStringLiteral("the sport type pad on a plain screen, logging each tapped kind"),
                  [](const QString &) { return new SportPadScreen; });
    registry->add(QStringLiteral("step-target"), QString(),
                  QStringLiteral("the step target editor with the profile's target, logging the reported target"),
                  stepTargetScreen);
    registry->add(QStringLiteral("phone-steps"), QString(), QStringLiteral("the phone's own step counting switch"),
                  [](const QString &) { return new QZVStepCountRecordViewController; });
    registry->add(QStringLiteral("fitness-plans"), QString(), QStringLiteral("the five fitness plans"),
                  [](const QString &) { return new QZVBodybulidingPlanViewController; });
    registry->add(QStringLiteral("fitness-plan"), QStringLiteral("=N"),
                  QStringLiteral("fitness plan N of the list (0 to 4), week by week"), fitnessPlanScreen);
}

} // namespace SportScreens
