#pragma once

#include <QString>

// The band link's one way to show a short notice to the user (an already localised text).
namespace DeviceNotice {

void show(const QString &text);

} // namespace DeviceNotice
