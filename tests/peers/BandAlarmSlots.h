#pragma once

#include <QString>
#include <QStringList>

// The three alarm clocks a band keeps: each alarm text the phone sends ("HHmm|" then the
// alarm's index, smart flag and state, ...) replaces the alarm of its index.
class BandAlarmSlots
{
public:
    // Keeps the text under the index it names; a text without an index 0 to 2 is ignored
    // (with a log line).
    void take(const QString &text);
    // The text at the index; empty while none was set there.
    QString at(int index) const { return m_alarms.value(index); }

private:
    QStringList m_alarms{QString(), QString(), QString()};
};
