#pragma once

#include <QString>
#include <QVariantMap>

// One local notification of the phone's alarms: no alert text and no badge, only a sound
// and one user-info entry that tells its kind.
struct AlarmLocalNotification
{
    double fireDate = 0;  // seconds since 1970
    QString soundName;    // a package sound, for example "stop.mp3"
    QVariantMap userInfo;
    quint64 identifier = 0; // given by the scheduler
};
