#pragma once

#include <QList>
#include <QString>

#include <memory>

// One sport kind: its type number (`QZVSportType`, the `sportType` of a record), its name
// in the user's language, its icon among the application's images and its calorie factor.
// The class functions look kinds up in the shared catalogue (QZVSportTypeCenter).
class QZVSportTypeInfo
{
public:
    QZVSportTypeInfo() = default;
    QZVSportTypeInfo(qint64 type, const QString &sportName, const QString &sportIconName, qint64 sportCalorie);

    qint64 type() const { return m_type; }
    void setType(qint64 value) { m_type = value; }
    const QString &sportName() const { return m_sportName; }
    void setSportName(const QString &value) { m_sportName = value; }
    const QString &sportIconName() const { return m_sportIconName; }
    void setSportIconName(const QString &value) { m_sportIconName = value; }
    qint64 sportCalorie() const { return m_sportCalorie; }
    void setSportCalorie(qint64 value) { m_sportCalorie = value; }

    // The catalogue's kinds in catalogue order; a new list of the shared kinds.
    static QList<std::shared_ptr<QZVSportTypeInfo>> allSportTypeInfos();

    // Type 0 gives a new kind that stands for no particular sport; another type the shared
    // kind of the catalogue, or null when the catalogue has no such kind.
    static std::shared_ptr<QZVSportTypeInfo> sportTypeInfoWithSportType(qint64 sportType);

    // Kinds are the same when their type numbers are.
    bool isEqual(const QZVSportTypeInfo &other) const { return m_type == other.m_type; }
    bool operator==(const QZVSportTypeInfo &other) const { return isEqual(other); }

    // "<type,name,icon>"
    QString description() const;

private:
    qint64 m_type = 0;
    QString m_sportName;
    QString m_sportIconName;
    qint64 m_sportCalorie = 0;
};
