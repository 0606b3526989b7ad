/*
 * Holds one sport kind and finds a kind by its type number in the shared catalogue.
 */
#include "QZVSportTypeInfo.h"

#include "QZVSportTypeCenter.h"

QZVSportTypeInfo::QZVSportTypeInfo(qint64 type, const QString &sportName, const QString &sportIconName, qint64 sportCalorie)
    : m_type(type)
    , m_sportName(sportName)
    , m_sportIconName(sportIconName)
    , m_sportCalorie(sportCalorie)
{
}

QList<std::shared_ptr<QZVSportTypeInfo>> QZVSportTypeInfo::allSportTypeInfos()
{
    return QZVSportTypeCenter::defaultCenter()->sportTypeInfos();
}

std::shared_ptr<QZVSportTypeInfo> QZVSportTypeInfo::sportTypeInfoWithSportType(qint64 sportType)
{
    // Band step segments carry type 0: shown with the running icon, no name, factor 1.
    if (sportType == 0)
        return std::make_shared<QZVSportTypeInfo>(0, QString(""), QStringLiteral("mainPage_sportIconRun"), 1);
    // A linear search over the catalogue; an unknown type gives nullptr, which callers such as
    // favouriteSportsInfoFix test as false.
    for (const auto &info : QZVSportTypeCenter::defaultCenter()->sportTypeInfos()) {
        if (info->type() == sportType)
            return info;
    }
    return nullptr;
}

QString QZVSportTypeInfo::description() const
{
    // For type 1 this gives "<1,", the localised name, then ",mainPage_sportIconRun>"; the calorie
    // factor is not shown.
    return QStringLiteral("<%1,%2,%3>").arg(m_type).arg(m_sportName, m_sportIconName);
}
