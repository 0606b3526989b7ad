#include "DeviceNotice.h"

#include <QDebug>

namespace DeviceNotice {

void show(const QString &text)
{
    // Until the notice bar of the screen layer is in, the notice goes to the console.
    qInfo("notice: %s", qPrintable(text));
}

} // namespace DeviceNotice
