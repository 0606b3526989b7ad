#pragma once

#include "QZVSportTypeInfo.h"

#include <QList>

#include <memory>

// The shared sport catalogue: the 34 kinds a user can log as a workout, in the order the
// sport chooser lists them (Walk first, then by type number). Built once, with the names
// in the user's language at that moment, and never changed afterwards.
class QZVSportTypeCenter
{
public:
    static QZVSportTypeCenter *defaultCenter();

    QZVSportTypeCenter();

    const QList<std::shared_ptr<QZVSportTypeInfo>> &sportTypeInfos() const { return m_sportTypeInfos; }

    void sportTypeInfosInitialize();

private:
    QList<std::shared_ptr<QZVSportTypeInfo>> m_sportTypeInfos;
};
