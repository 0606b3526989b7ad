#pragma once

#include <QtGlobal>

// How an image of `length` bytes cuts into packets of `packetSize` bytes: the number of
// packets (the last one may be short) and the bytes in the last one. Nothing for an empty
// image or a packet size of 0.
struct DfuPacketCount {
    quint64 numberOfPackets = 0;
    quint64 bytesInLastPacket = 0;

    static DfuPacketCount of(quint64 length, quint64 packetSize)
    {
        DfuPacketCount count;
        if (length == 0 || packetSize == 0)
            return count;
        count.numberOfPackets = (length + packetSize - 1) / packetSize;
        count.bytesInLastPacket = length % packetSize == 0 ? packetSize : length % packetSize;
        return count;
    }
};
