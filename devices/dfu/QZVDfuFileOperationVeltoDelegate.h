#pragma once

// Hears the Velto packetiser's progress. Every method is optional.
class QZVDfuFileOperationVeltoDelegate
{
public:
    virtual ~QZVDfuFileOperationVeltoDelegate() = default;
    // The packetiser's fraction of the image, 0 to 1.
    virtual void dfuFileOperationTransferPercentage(double) {}
    // The last packet was handed to the band link.
    virtual void dfuFileOperationAllPacketsTranferred() {}
};
