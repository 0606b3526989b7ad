#pragma once

#include "platform/ble/BleTypes.h"

#include <QByteArray>

// The GATT database of a simulated band, as the band's firmware declares it.
struct SimulatedCharacteristic {
    BleUuid uuid;
    quint32 properties = 0;
    QByteArray value;
    bool subscribed = false; // the linked phone asked for notifications
};

struct SimulatedService {
    BleUuid uuid;
    bool primary = true;
    QList<SimulatedCharacteristic> characteristics;
};
