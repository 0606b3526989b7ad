#pragma once

#include "BleTypes.h"

#include <QByteArray>

// One read or write of a remote client to a characteristic the phone serves. The server's
// owner answers it through BlePeripheralServer::respondToRequest.
struct BleATTRequest {
    quint64 requestId = 0;
    QString centralIdentifier; // the client that sent it
    BleUuid serviceUuid;
    BleUuid characteristicUuid;
    QByteArray value; // written bytes, or the answer of a read
    int offset = 0;
};
