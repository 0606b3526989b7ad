/*
 * Turns every report from the central, peripheral and peripheral-server delegates into one short
 * text line in events. A test can then compare the whole sequence and drain it with take.
 * Discovered peripherals are kept by name, and connecting makes the recorder the peripheral's
 * delegate so its service and characteristic reports reach the same log. Server write requests are
 * kept whole besides their logged hex values.
 */
#pragma once

#include "platform/ble/BleCentral.h"
#include "platform/ble/BleCentralDelegate.h"
#include "platform/ble/BleCharacteristic.h"
#include "platform/ble/BlePeripheral.h"
#include "platform/ble/BlePeripheralDelegate.h"
#include "platform/ble/BlePeripheralServer.h"
#include "platform/ble/BlePeripheralServerDelegate.h"
#include "platform/ble/BleService.h"

#include "support/QtPrinters.h"

#include <QMap>
#include <QStringList>

// Writes every report of the phone's Bluetooth roles as one short line, so a test can
// compare the whole sequence at once. Peripherals are named by their advertised name.
class BleEventRecorder : public BleCentralDelegate, public BlePeripheralDelegate, public BlePeripheralServerDelegate
{
public:
    QStringList events;
    // A later discovery with the same name replaces the earlier entry.
    QMap<QString, BlePeripheralPtr> peripherals; // by name, as discovered
    QList<BleATTRequest> writeRequests;

    // Returns the lines and empties the log, so each check sees only the events since the last
    // take.
    QStringList take()
    {
        QStringList taken = events;
        events.clear();
        return taken;
    }

    void bleCentralDidUpdateState(BleCentral *central) override
    {
        events << QStringLiteral("state %1").arg(int(central->state()));
    }
    void bleCentralDidDiscover(BleCentral *, const BlePeripheralPtr &peripheral, const BleAdvertisementData &advertisement, int) override
    {
        peripherals.insert(peripheral->name(), peripheral);
        // The line uses the advertised local name, while the map key uses the peripheral's own
        // name.
        events << QStringLiteral("discover %1").arg(advertisement.localName);
    }
    void bleCentralDidConnect(BleCentral *, const BlePeripheralPtr &peripheral) override
    {
        // Without this the peripheral's later reports would not be recorded.
        peripheral->setDelegate(this);
        events << QStringLiteral("connect %1").arg(peripheral->name());
    }
    void bleCentralDidFailToConnect(BleCentral *, const BlePeripheralPtr &peripheral, const std::optional<BleError> &) override
    {
        events << QStringLiteral("fail %1").arg(peripheral->name());
    }
    void bleCentralDidDisconnect(BleCentral *, const BlePeripheralPtr &peripheral, const std::optional<BleError> &error) override
    {
        // " error" is appended only when an error came with the report.
        events << QStringLiteral("disconnect %1%2").arg(peripheral->name(), error ? QStringLiteral(" error") : QString());
    }

    void blePeripheralDidDiscoverServices(const BlePeripheralPtr &peripheral, const std::optional<BleError> &error) override
    {
        QStringList uuids;
        for (const auto &service : peripheral->services())
            uuids << service->uuid().toString();
        // On error the service list is dropped and only "services error" is logged.
        events << (error ? QStringLiteral("services error") : QStringLiteral("services %1").arg(uuids.join(QLatin1Char(','))));
    }
    void blePeripheralDidDiscoverCharacteristics(const BlePeripheralPtr &, const BleServicePtr &service, const std::optional<BleError> &error) override
    {
        QStringList uuids;
        for (const auto &characteristic : service->characteristics())
            uuids << characteristic->uuid().toString();
        // Either "characteristics <service> error" or the service followed by its comma-joined
        // characteristics; with none, the line ends in a space.
        events << QStringLiteral("characteristics %1%2").arg(service->uuid().toString(),
                                                             error ? QStringLiteral(" error") : QStringLiteral(" ") + uuids.join(QLatin1Char(',')));
    }
    void blePeripheralDidUpdateValue(const BlePeripheralPtr &, const BleCharacteristicPtr &characteristic, const std::optional<BleError> &error) override
    {
        events << QStringLiteral("value %1 %2").arg(characteristic->uuid().toString(),
                                                    error ? QStringLiteral("error") : QString::fromLatin1(characteristic->value().toHex()));
    }
    void blePeripheralDidWriteValue(const BlePeripheralPtr &, const BleCharacteristicPtr &characteristic, const std::optional<BleError> &error) override
    {
        events << QStringLiteral("written %1%2").arg(characteristic->uuid().toString(), error ? QStringLiteral(" error") : QString());
    }
    void blePeripheralDidUpdateNotificationState(const BlePeripheralPtr &, const BleCharacteristicPtr &characteristic, const std::optional<BleError> &error) override
    {
        events << QStringLiteral("notifying %1 %2").arg(characteristic->uuid().toString(),
                                                        error ? QStringLiteral("error") : characteristic->isNotifying() ? QStringLiteral("on") : QStringLiteral("off"));
    }

    void bleServerDidUpdateState(BlePeripheralServer *server) override
    {
        events << QStringLiteral("server state %1").arg(int(server->state()));
    }
    void bleServerDidAddService(BlePeripheralServer *, const BleServicePtr &service, const std::optional<BleError> &error) override
    {
        events << QStringLiteral("added %1%2").arg(service->uuid().toString(), error ? QStringLiteral(" error") : QString());
    }
    void bleServerDidStartAdvertising(BlePeripheralServer *, const std::optional<BleError> &error) override
    {
        events << (error ? QStringLiteral("advertising error") : QStringLiteral("advertising"));
    }
    void bleServerDidReceiveWriteRequests(BlePeripheralServer *, const QList<BleATTRequest> &requests) override
    {
        // The values of one call are logged together, comma-joined, and the requests are appended
        // in arrival order.
        QStringList values;
        for (const auto &request : requests)
            values << QString::fromLatin1(request.value.toHex());
        writeRequests += requests;
        events << QStringLiteral("writes %1").arg(values.join(QLatin1Char(',')));
    }
};
