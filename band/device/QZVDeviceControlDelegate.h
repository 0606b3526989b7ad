#pragma once

#include "band/device/QZVDeviceControlParseDelegate.h"

// What the dispatch (QZVDeviceControl) passes on to the device manager: the family
// controls' reports, under the same names and with the same arguments. Every method is
// optional; main thread only.
class QZVDeviceControlDelegate : public QZVDeviceControlParseDelegate
{
};
