/*
 * Implements DataCentreWorld's helpers: writing step-total and sport records straight to the
 * default data centre's database, setting the profile's body figures, showing the screen over the
 * root and going back. Both record writers build on recordOfDay, which gives each record a new
 * key, the day start as its date and 10:00 that day as its start time.
 */
#include "DataCentreWorld.h"

#include "datacentre/QZVDataCenterViewController.h"
#include "shell/base/BaseNavigationController.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVMainPageRecordedInfo.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/profile/QZVUserInfo.h"

namespace {

QZVMainPageRecordedInfo recordOfDay(qint64 type, double dayStart)
{
    QZVMainPageRecordedInfo r;
    // A new key per call keeps each record apart, even for records on the same day.
    r.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
    r.infoType = type;
    r.timeDate = qint64(dayStart);
    // 10 × 3600 seconds after the day start by the local calendar, i.e. 10:00.
    r.timeStart = LocalCalendar::clockTimeOnDay(qint64(dayStart), 10 * 3600);
    return r;
}

} // namespace

void DataCentreWorld::storeDayTotal(double dayStart, qint64 steps, double calorie, bool deleted)
{
    QZVMainPageRecordedInfo r = recordOfDay(QZVRecordTypeStepStatistics, dayStart);
    r.statistics = QZVRecordStatisticsAllSources;
    r.stepCount = steps;
    r.calorie = calorie;
    // A deleted record is still stored, but with the deleted flag, which the screen's figures
    // leave out.
    r.infoStatusFlag = deleted ? QZVRecordStatusFlagDeleted : QZVRecordStatusFlagAdded;
    QZVDataCenter::defaultCenter()->saveRecordInfoToDataBaseDirectly(&r);
}

void DataCentreWorld::storeSport(double dayStart, double calorie)
{
    QZVMainPageRecordedInfo r = recordOfDay(QZVRecordTypeSport, dayStart);
    r.sportType = 2;
    // The sport's calories add to that day's calorie figure.
    r.calorie = calorie;
    QZVDataCenter::defaultCenter()->saveRecordInfoToDataBaseDirectly(&r);
}

void DataCentreWorld::setBody(qint64 height, qint64 weight, qint64 weightNew, qint64 sex, qint64 birthYear)
{
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    profile->setHeight(height);
    profile->setWeight(weight);
    // The new weight holds tenths of a kilogram: weight 60 and weightNew 2 read 60.2 kg.
    profile->setWeightNew(weightNew);
    profile->setSex(sex);
    profile->setBirthYear(birthYear);
}

QZVDataCenterViewController *DataCentreWorld::showDataCentre()
{
    auto *screen = new QZVDataCenterViewController;
    showOverRoot(screen);
    return screen;
}

void DataCentreWorld::goBack()
{
    // Pops without animation, then settles so the returning screen has reappeared before tests
    // read it.
    navigation->popViewController(false);
    settle();
}
