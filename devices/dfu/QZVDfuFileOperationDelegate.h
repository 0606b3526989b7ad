#pragma once

// Hears the Orsk packetiser's progress. Every method is optional.
class QZVDfuFileOperationDelegate
{
public:
    virtual ~QZVDfuFileOperationDelegate() = default;
    // The fraction of the image handed to the band link, 0 to 1.
    virtual void dfuFileOperationTransferPercentage(double) {}
    // The last packet was handed to the band link.
    virtual void dfuFileOperationAllPacketsTranferred() {}
};
