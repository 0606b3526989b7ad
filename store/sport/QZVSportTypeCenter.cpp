/*
 * Builds the sport catalogue once, when the shared centre is first made, from a fixed table of
 * type number, localisation key and calorie factor. Each kind becomes a shared QZVSportTypeInfo
 * named by LocalizedString of its key, with the icon "mainPage_sportIcon" plus the key, so type 1
 * gets "mainPage_sportIconRun". Lookups by type hand out these same objects.
 */
#include "QZVSportTypeCenter.h"

#include "platform/Localization.h"
#include "platform/Singletons.h"

namespace {

struct SportKind {
    qint64 type;
    const char *key; // the localisation key of the name and the icon suffix
    qint64 calorieFactor;
};

constexpr SportKind catalogue[] = {
    {9, "Walk", 4},          {1, "Run", 9},           {2, "Cycling", 8},        {3, "Football", 8},
    {4, "Basketball", 6},    {5, "MountainClimbing", 8}, {6, "Badminton", 5},   {7, "StairClimbing", 6},
    {8, "Dancing", 5},       {10, "Swimming", 11},    {11, "RopeSkipping", 11}, {12, "Volleyball", 6},
    {13, "TableTennis", 4},  {14, "BodyMechanics", 7}, {15, "Rollerblading", 13}, {16, "Boxing", 10},
    {17, "Tennis", 8},       {18, "Golf", 1},         {19, "Baseball", 5},      {20, "Skiing", 6},
    {21, "VeneerSkiing", 1}, {22, "Yoga", 4},         {23, "Boating", 3},       {24, "Bowling", 3},
    {25, "Dart", 3},         {26, "Diving", 3},       {27, "Gateball", 3},      {28, "Surfing", 3},
    {29, "Squash", 13},      {30, "Rugby", 9},        {31, "Fencing", 6},       {32, "Cricket", 5},
    {33, "Curling", 4},      {34, "FlyingDisc", 3},
};

} // namespace

QZVSportTypeCenter *QZVSportTypeCenter::defaultCenter()
{
    return SingletonHolder<QZVSportTypeCenter>::instance();
}

QZVSportTypeCenter::QZVSportTypeCenter()
{
    sportTypeInfosInitialize();
}

void QZVSportTypeCenter::sportTypeInfosInitialize()
{
    QList<std::shared_ptr<QZVSportTypeInfo>> infos;
    infos.reserve(std::size(catalogue));
    for (const SportKind &kind : catalogue) {
        const QString key = QLatin1String(kind.key);
        infos.append(std::make_shared<QZVSportTypeInfo>(kind.type, LocalizedString(key),
                                                        QStringLiteral("mainPage_sportIcon") + key, kind.calorieFactor));
    }
    // The list is built aside and assigned whole, so calling this again replaces every entry, with
    // names in the language of that moment.
    m_sportTypeInfos = infos;
}
