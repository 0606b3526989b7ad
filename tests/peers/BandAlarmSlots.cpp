#include "BandAlarmSlots.h"

#include <QDebug>

namespace {

// The index is the first character after the time and its separator.
constexpr int indexPosition = 5;

} // namespace

void BandAlarmSlots::take(const QString &text)
{
    const int index = text.size() > indexPosition ? text.at(indexPosition).digitValue() : -1;
    if (index < 0 || index > 2) {
        qWarning("simulated band: alarm text without an index ignored: \"%s\"", qPrintable(text));
        return;
    }
    m_alarms[index] = text;
}
